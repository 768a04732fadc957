// Forms defined in FORMLAR, and the collection of form captions in Users.Cfg.
#include "core/forms/formopen.h"

#include "core/dataset/ddset.h"
#include "core/forms/formhost.h"
#include "core/forms/formregistry.h"
#include "core/forms/rights.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/sql/typedsql.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/textfile.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Only modes 0 and 1 can pass, so with rights active, new-record (-1) and detail (2) openings are
// always refused.
bool definedFormRight(const QString &name, int mode)
{
    const QString group = FSDM ? FSDM->UserGroup : QString();
    if (mode == 0)
        return CanList(group, name);
    if (mode == 1)
        return CanRefresh(group, name) || CanSelect(group, name);
    return false;
}

struct DefinedForm {
    QString tableName, filter, columns, order;
};

bool readDefinition(const QString &name, DefinedForm &def)
{
    TDDSet q;
    // Uses FSDM without a null check, unlike definedFormRight.
    q.setConnection(FSDM->DB);
    q.CommandText = QStringLiteral("SELECT * FROM FORMLAR WHERE FORMADI=:FORMADI");
    q.setParamValue(QStringLiteral("FORMADI"), name);
    q.Open();
    // With no row the definition is left untouched and false is returned; when there are several
    // rows, only the first is read.
    if (q.Eof())
        return false;
    def.tableName = q.FieldByName(QStringLiteral("ETABLENAME"))->AsString();
    def.filter = q.FieldByName(QStringLiteral("EFILTER"))->AsString();
    def.columns = q.FieldByName(QStringLiteral("ECOLUMNS"))->AsString();
    def.order = q.FieldByName(QStringLiteral("EORDER"))->AsString();
    return true;
}

} // namespace

void OpenDefinedForm(const QString &name, int mode)
{
    // The object name is the name up to its first blank, for example "STOK Kartlar" gives "STOK";
    // the rights check and the FORMLAR lookup still use the full name.
    const int blank = name.indexOf(QLatin1Char(' '));
    DefinedFormName = blank < 0 ? name : name.left(blank);
    EnsureFormTabs();
    core::FormHost *host = core::CurrentFormHost();
    // An already open form is brought forward without checking rights or the mode.
    if (QWidget *open = core::FindOpenForm(DefinedFormName)) {
        host->ActivateForm(open);
        return;
    }
    if (RightsActive && !definedFormRight(name, mode)) {
        ShowInfo(name + QStringLiteral(" Adlı Formu Açma Yetkiniz Yok"));
        return;
    }
    DefinedForm def;
    const bool defined = readDefinition(name, def);
    // A stored filter is its designer's condition: it must stay one.
    if (defined)
        core::CheckTypedCondition(name + QStringLiteral(" formunun Filtresi"), def.filter,
                                  core::sqltok::dialectFor(SqlServerMode), core::ConditionWriter::Designer);
    if (!defined) {
        nvx::dialogs().message(nvx::MsgKind::Info,
                               QStringLiteral("Form Adını ") + name + QStringLiteral(" Olarak Tanımlamayı Unutmayınız!"));
        // An unknown name opens the FORMLAR list modally in mode 1 on that name, so with no such
        // row a new record is inserted for the user to define.
        OpenForm(QStringLiteral("TFFormList"), nullptr, 1, QStringLiteral("FORMADI=") + SqlQuote(name), true);
        return;
    }
    // Every defined form is a TFStdDev whose list dataset takes its table, filter, columns and
    // order from the FORMLAR row.
    QWidget *form = core::CreateFormByClass(QStringLiteral("TFStdDev"));
    auto *list = dynamic_cast<core::ListFormAccess *>(form);
    if (!list) {
        delete form;
        nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: TFStdDev"));
    }
    try {
        form->setObjectName(DefinedFormName);
        TDDSet *ds = list->ListDataSet();
        ds->eTableName = def.tableName;
        ds->eFilter = def.filter;
        ds->eColumns = def.columns;
        ds->eOrder = def.order;
        list->setOpenMode(qAbs(mode));
        list->setModalOpen(false);
        SelectedKeyValue.clear();
        // Only the new-record mode opens the dataset here: the stored filter is replaced by "1=0",
        // and a record is inserted into the empty set.
        if (mode == -1) {
            ds->eFilter = QStringLiteral("1=0");
            ds->Close();
            ds->CommandText.clear();
            ds->Open();
            ds->Insert();
        }
    } catch (...) {
        // An error before the form reaches the host deletes the form and propagates.
        delete form;
        throw;
    }
    RegisterFormName(form->windowTitle());
    host->AddFormTab(form, form->windowTitle());
}

void RegisterFormName(const QString &caption)
{
    if (!SaveFormNames)
        return;
    const QString path = nvx::programPath(QStringLiteral("Users.Cfg"));
    // An empty file is created first so that the read below always finds one.
    if (!QFile::exists(path))
        nvx::writeTextFile(path, QString());
    const nvx::TextFile file = nvx::readTextFile(path);
    // Lines may end in LF or CRLF; the empty last element left by a final line break is dropped.
    QStringList lines = file.text.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : std::as_const(lines))
        if (line.compare(caption, Qt::CaseInsensitive) == 0)
            return;
    lines << caption;
    // The whole file is written again with CRLF line endings, in the encoding it was read in.
    nvx::writeTextFile(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), file.encoding);
}
