// TFDilCeviri: the caption translation table and the copy of a row's translations to all forms.
#include "stdforms/admin/tfdilceviri.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/dbcontrols/textedits.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>

using core::FieldKind;

namespace {

// Matches LANG1 to LANG5 in kFields. ADetayExecute reads this many language fields.
constexpr int kLanguages = 5;

// caption becomes both the field's DisplayLabel and the record page's label text. listed decides
// only whether the list grid shows the field.
struct FieldDef {
    const char *name;
    FieldKind kind;
    const char *caption;
    bool listed;
};

// This order is both the field order and the top-to-bottom order of the record page. LANGID,
// FORMNAME, LANG4 and LANG5 are hidden from the list but still get an edit there.
const FieldDef kFields[] = {
    {"LANGID", FieldKind::AutoInc, "LangID", false},  {"FORMNAME", FieldKind::String, "Form Name", false},
    {"COMPNAME", FieldKind::String, "Comp Name", true}, {"CAPTION", FieldKind::String, "Caption", true},
    {"LANG1", FieldKind::String, "English", true},    {"LANG2", FieldKind::String, "German", true},
    {"LANG3", FieldKind::String, "Russian", true},    {"LANG4", FieldKind::String, "Ek Dil 1", false},
    {"LANG5", FieldKind::String, "Ek Dil 2", false},
};

// For example, n = 3 gives "LANG3".
QString languageField(int n)
{
    return QStringLiteral("LANG") + QString::number(n);
}

} // namespace

namespace stdforms::admin {

// Position i of languages sets LANG(i+1), and an empty entry makes no statement. For example,
// caption "Kaydet" with {"Save", "", "Sichern"} gives two updates: LANG1 and LANG3. The count
// follows the list's size, not kLanguages.
QStringList TranslationCopyStatements(const QString &caption, const QStringList &languages)
{
    QStringList out;
    for (int i = 0; i < languages.size(); ++i)
        if (!languages.at(i).isEmpty())
            out << QStringLiteral("UPDATE LANGCAPT SET ") + languageField(i + 1) + QLatin1Char('=')
                       + SqlQuote(languages.at(i)) + QStringLiteral(" WHERE CAPTION=") + SqlQuote(caption);
    return out;
}

} // namespace stdforms::admin

TFDilCeviri::TFDilCeviri(QWidget *parent)
    : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FDilCeviri"));
    setWindowTitle(QStringLiteral("Dil Çeviri Tablosu"));
    tDBG->eTableName = QStringLiteral("LANGCAPT");
    tDBG->eOrder = QStringLiteral("COMPNAME");
    buildFields();
    buildRecordPage();
    TmAlanlarEkle1 = StdMenu->addAction(QStringLiteral("Tüm Alanları Ekle"));
    TmAlanlarEkle1->setObjectName(QStringLiteral("TmAlanlarEkle1"));
}

void TFDilCeviri::buildFields()
{
    for (const FieldDef &d : kFields) {
        // String fields get 255 characters. The auto-increment key gets size 0.
        core::Field *f = tDBG->AddField(QString::fromLatin1(d.name), d.kind, d.kind == FieldKind::String ? 255 : 0);
        f->DisplayLabel = QString::fromUtf8(d.caption);
        f->Visible = d.listed;
    }
}

void TFDilCeviri::buildRecordPage()
{
    // Each field takes a 28-pixel row starting at y = 14, so the ninth row sits at 14 + 8·28 =
    // 238. Each label is 4 pixels lower so its text lines up with its edit.
    int y = 14;
    for (const FieldDef &d : kFields) {
        const QString field = QString::fromLatin1(d.name);
        auto *label = new QLabel(QString::fromUtf8(d.caption), Panel3);
        label->setObjectName(QStringLiteral("L") + field);
        label->move(16, y + 4);
        auto *edit = new TcxDBTextEdit(Panel3);
        edit->setObjectName(QStringLiteral("E") + field);
        edit->DataBinding()->setDataSource(dsDBG);
        edit->DataBinding()->setDataField(field);
        edit->setGeometry(110, y, 400, 22);
        Labels << label;
        Edits << edit;
        y += 28;
    }
}

void TFDilCeviri::ADetayExecute()
{
    TDDSet *list = listData();
    // A closed or empty list has no current caption, so nothing is asked or run.
    if (!list->Active() || list->IsEmpty())
        return;
    // Translations just typed into the row are the ones to copy, and must outlive the reopening.
    list->CheckBrowseMode();
    const QString caption = list->FieldByName(QStringLiteral("CAPTION"))->AsString();
    if (!AskYesNo(QStringLiteral("Tüm Formlarda ") + caption + QStringLiteral("  Çevrilecektir. Onaylayınız")))
        return;
    QStringList languages;
    // All five languages are collected, empty ones included, because a language's position picks
    // its LANGn column.
    for (int n = 1; n <= kLanguages; ++n)
        languages << list->FieldByName(languageField(n))->AsString();
    // RunSQL reports a failing statement; the other languages still follow.
    for (const QString &sql : stdforms::admin::TranslationCopyStatements(caption, languages))
        RunSQL(sql);
    // Reopening rereads the rows the updates changed. Locate then puts the cursor back on a row
    // with the same caption.
    list->Close();
    list->Open();
    list->Locate(QStringLiteral("CAPTION"), caption);
}
