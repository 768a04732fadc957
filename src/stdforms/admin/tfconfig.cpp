// TFConfig: the parameter table, its masked password values and the EditConfig opener.
#include "stdforms/admin/tfconfig.h"

#include "core/dataset/ddset.h"
#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/login/passwordhash.h"
#include "core/script/eventtable.h"

#include <QLabel>
#include <QLayout>

using core::FieldKind;

namespace stdforms::admin {

// A value that is a password hash is masked; any other value, empty included, is shown exactly as
// stored.
QString ConfigValueText(const QString &stored)
{
    return core::IsPasswordHash(stored) ? QStringLiteral("******") : stored;
}

// Traced over a stored hash H: typing "******" keeps H, typing "abc" stores HashPassword("abc"),
// an empty text is stored empty, and a text that is already a hash is stored as typed. Over a
// stored value that is no hash, the typed text is always stored unchanged.
QString ConfigValueToStore(const QString &stored, const QString &typed)
{
    if (!core::IsPasswordHash(stored) || typed.isEmpty() || core::IsPasswordHash(typed))
        return typed;
    // The mask handed back is no new password.
    return typed == ConfigValueText(stored) ? stored : core::HashPassword(typed);
}

void InstallEditConfigOpener()
{
    // The opener gets the filter from its caller and returns false, opening nothing, when the
    // system password check fails.
    SetEditConfigOpener([](const QString &filter) {
        if (!CheckSystemPassword())
            return false;
        OpenForm(QStringLiteral("TFConfig"), nullptr, 0, filter, true);
        return true;
    });
}

} // namespace stdforms::admin

TFConfig::TFConfig(QWidget *parent)
    : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FConfig"));
    setWindowTitle(QStringLiteral("Konfigürasyon Tablosu"));
    // The list reads and writes the CONFIG table.
    tDBG->eTableName = QStringLiteral("CONFIG");
    buildFields();
    LDB = new QLabel(Panel2);
    LDB->setObjectName(QStringLiteral("LDB"));
    Panel2->layout()->addWidget(LDB);
    // A row added here belongs to this program, or no read would ever find it.
    script::setEvent(tDBG, QStringLiteral("OnNewRecord"), [this] {
        // ProgramCode is filled in before the user types, so the new row never needs it typed.
        tDBG->FieldByName(QStringLiteral("PROGNAME"))->setAsString(ProgramCode);
    });
}

void TFConfig::buildFields()
{
    // CONFIGID and PROGNAME stay hidden, so the list shows only section, key and value.
    tDBG->AddField(QStringLiteral("CONFIGID"), FieldKind::AutoInc)->Visible = false;
    tDBG->AddField(QStringLiteral("PROGNAME"), FieldKind::String, 200)->Visible = false;
    for (const char *name : {"SECTIONSTR", "KEYNAME", "VALUESTR"})
        tDBG->AddField(QString::fromLatin1(name), FieldKind::String, 200);
}

void TFConfig::FormCreate()
{
    TFStdDev::FormCreate();
    core::Field *value = tDBG->FieldByName(QStringLiteral("VALUESTR"));
    // The grid asks this for VALUESTR's text, which keeps a stored hash behind the mask. A null
    // value is passed on as an empty text.
    value->OnGetText = [](const core::Field &, const QVariant &v) {
        return stdforms::admin::ConfigValueText(v.isNull() ? QString() : v.toString());
    };
}

void TFConfig::FormShow()
{
    TFStdDev::FormShow();
    // Set on every show, so LDB names the database of whatever connection the list has at that
    // moment.
    LDB->setText(GetDatabaseName(listData()->Connection()));
}

void TFConfig::FormClose()
{
    TFStdDev::FormClose();
    // The base's close runs first. The cache is then emptied, so the next read fetches the edited
    // rows.
    ClearParamCache();
}

void TFConfig::tDBGBeforePost()
{
    TFStdDev::tDBGBeforePost();
    core::Field *value = tDBG->FieldByName(QStringLiteral("VALUESTR"));
    // OldValue is what the row held before this edit. A new row has no old value, and it goes
    // through as an empty text.
    const QString stored = value->OldValue().isNull() ? QString() : value->OldValue().toString();
    const QString typed = value->AsString();
    const QString kept = stdforms::admin::ConfigValueToStore(stored, typed);
    // The field is written only when the mask was turned back into the stored hash or a new
    // password into its hash.
    if (kept != typed)
        value->setAsString(kept);
}
