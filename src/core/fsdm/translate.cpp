// Translation of messages through LANG: untranslated sentences are collected there, and while
// one has no translation yet the user working in that language is asked for it.
#include "core/fsdm/messages.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "platform/dialogs.h"

namespace {

struct LangRow {
    bool found = false;
    QString translation;
};

// Reads the row and closes qLang again before any box is shown, so a message raised while
// the input box is open finds the dataset free.
LangRow lookUp(const QString &language, const QString &text)
{
    TDDSet *q = FSDM->qLang;
    q->Close();
    q->setConnection(FSDM->DB);
    q->CommandText = QStringLiteral("SELECT * FROM LANG WHERE LANG=:LANG AND SENTENCE=:SENTENCE");
    q->setParamValue(QStringLiteral("LANG"), language);
    q->setParamValue(QStringLiteral("SENTENCE"), text);
    LangRow row;
    try {
        q->Open();
        row.found = !q->Eof();
        if (row.found)
            row.translation = q->FieldByName(QStringLiteral("TRANSLATION"))->AsString();
    } catch (...) {
        q->Close();
        throw;
    }
    q->Close();
    return row;
}

QString translated(const QString &language, const QString &text)
{
    const LangRow row = lookUp(language, text);
    if (!row.found) {
        FSDM->DB->ExecSQL(QStringLiteral("INSERT INTO LANG VALUES (?,?,?)"), {language, text, text});
        return text;
    }
    if (row.translation != text)
        return row.translation;
    QString value = row.translation;
    if (!nvx::dialogs().inputText(QStringLiteral("Please Enter ") + language + QStringLiteral(" Translation :"), text,
                                  value)
        || value == text)
        return text;
    FSDM->DB->ExecSQL(QStringLiteral("UPDATE LANG SET TRANSLATION=? WHERE LANG=? AND SENTENCE=?"),
                      {value, language, text});
    return value;
}

} // namespace

QString Translate(const QString &text)
{
    const QString language = LanguageName;
    if (language.isEmpty() || language == QLatin1String("TURKISH") || !FSDM)
        return text;
    try {
        return translated(language, text);
    } catch (const nvx::Abort &) {
        throw;
    } catch (const core::DbError &e) {
        nvx::dialogs().message(nvx::MsgKind::Error, e.message());
    } catch (const std::exception &e) {
        nvx::dialogs().message(nvx::MsgKind::Error, QString::fromUtf8(e.what()));
    }
    return text;
}
