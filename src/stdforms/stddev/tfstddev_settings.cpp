// TFStdDev: reading the form's FORMLAR row and applying it (ReadFormValues).
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/forms/captions.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/gridview.h"
#include "core/script/eventtable.h"
#include "platform/dialogs.h"
#include "stdforms/stddev/formrow.h"
#include "stdforms/stdformkeys.h"

#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

namespace {

// Opens the row into a new dataset; null when the query failed (its error has been reported).
std::unique_ptr<TDDSet> openRow(const QString &sql)
{
    // OpenNewQuery hands back a raw dataset that the unique_ptr owns at once, so an inactive one
    // is freed by the reset below.
    TDDSet *raw = nullptr;
    OpenNewQuery(sql, raw);
    std::unique_ptr<TDDSet> ds(raw);
    if (ds && !ds->Active())
        ds.reset();
    return ds;
}

// The main form of the program, when it is open.
QWidget *mainForm()
{
    return core::FindOpenForm(QStringLiteral("FMain"));
}

} // namespace

// Gives a null QVariant when there is no settings row, no such column, or the row is at Eof;
// callers turn that into an empty string or a missing number.
QVariant TFStdDev::settingsValue(const QString &column) const
{
    const core::Field *f = FormSettings ? FormSettings->FindField(column) : nullptr;
    return (f && !FormSettings->Eof()) ? f->Value() : QVariant();
}

void TFStdDev::ReadFormValues()
{
    const QString quoted = SqlQuote(objectName());
    // The new result replaces any earlier settings row.
    FormSettings = openRow(QStringLiteral("SELECT * FROM FORMLAR WHERE FORMADI=") + quoted);
    if (!FormSettings)
        return; // unreadable: the form keeps its design values
    // A form with no row gets one built from its current design values, which is then read back;
    // if it still cannot be read, the form keeps its design.
    if (FormSettings->Eof()) {
        stdforms::DefaultFormRow row;
        row.name = objectName();
        row.caption = windowTitle();
        row.maximised = windowState().testFlag(Qt::WindowMaximized);
        row.listRecordCount = ListRecordCount;
        row.listEditable = DBG->editing();
        // A form without DBD stores its detail as not editable.
        row.detailEditable = DBD && DBD->editing();
        TDDSet *list = listData();
        row.tableName = list->eTableName;
        row.filter = list->eFilter;
        row.columns = list->eColumns;
        row.order = list->eOrder;
        row.width = width();
        row.height = height();
        row.dateCaption = PStdT->windowTitle();
        RunSQL(stdforms::DefaultRowInsert(row));
        FormSettings = openRow(QStringLiteral("SELECT  * FROM FORMLAR WHERE FORMADI=") + quoted);
        if (!FormSettings || FormSettings->Eof())
            return;
    }
    // Window size and state come first; captions, limits and editing follow from the same row.
    applyWindowSettings();
    ListCaption = settingsValue(QStringLiteral("LBASLIK")).toString();
    CardCaption = settingsValue(QStringLiteral("KBASLIK")).toString();
    DetailCaption = settingsValue(QStringLiteral("DBASLIK")).toString();
    // MAXKAYIT falls back to ListRecordCount, and ListRefresh uses the resulting text as eTop only
    // while no filter applies.
    MaxRecords = stdforms::MaxRecordsText(settingsValue(QStringLiteral("MAXKAYIT")), ListRecordCount);
    // Only the whole number 1 enables editing and inserting; a null, non-numeric or other value
    // disables both.
    const bool listInPlace = stdforms::WholeNumber(settingsValue(QStringLiteral("LGIRIS"))) == 1;
    DBG->setEditing(listInPlace);
    DBG->setInserting(listInPlace);
    if (DBD) {
        const bool detailInPlace = stdforms::WholeNumber(settingsValue(QStringLiteral("DGIRIS"))) == 1;
        DBD->setEditing(detailInPlace);
        DBD->setInserting(detailInPlace);
    }
    applyDateField();
    TabField = settingsValue(QStringLiteral("TABALAN")).toString();
    // A missing or non-numeric TABGENISLIK gives width 0.
    TabWidth = int(stdforms::WholeNumber(settingsValue(QStringLiteral("TABGENISLIK"))).value_or(0));
    TabSql = settingsValue(QStringLiteral("TABSQL")).toString();
    TabValues = settingsValue(QStringLiteral("TABS")).toString();
    RequiredFields = settingsValue(QStringLiteral("ZORUNLUALAN")).toString();
    applyLabelCaptions();
    // Required flags are set only when the list is already active.
    applyRequiredFields();
    bindLabels();
}

void TFStdDev::applyWindowSettings()
{
    // WSTATE 2 maximises the window and skips both the stored size and the placement over the main
    // image.
    if (stdforms::WholeNumber(settingsValue(QStringLiteral("WSTATE"))) == 2) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // A size that comes out as 0 or less keeps the current one, so a null WIDTH leaves width() as
    // it is.
    const int w = stdforms::AppliedSize(settingsValue(QStringLiteral("WIDTH")));
    const int h = stdforms::AppliedSize(settingsValue(QStringLiteral("HEIGHT")));
    resize(w > 0 ? w : width(), h > 0 ? h : height());
    // Placement over the main form's picture happens only when this Sistem parameter is "1"; its
    // default is "0".
    if (GetParam(stdforms::keys::SecSistem, stdforms::keys::KeyFormsOverMainImage, stdforms::keys::DefFormsOverMainImage)
        != QLatin1String("1"))
        return;
    QWidget *main = mainForm();
    QWidget *image = main ? main->findChild<QWidget *>(QStringLiteral("MainImage")) : nullptr;
    if (!image)
        return;
    QWidget *st = main->findChild<QWidget *>(QStringLiteral("ST"));
    // The ST widget's geometry is passed only when the main form has one.
    setGeometry(stdforms::FormRectOverMainImage(image->geometry(), st ? std::optional<QRect>(st->geometry()) : std::nullopt));
}

// A subclass names its date column in the date bar's caption; the row learns it once.
void TFStdDev::applyDateField()
{
    // The date bar's caption is written into TARIHALANI only when the row has no date column yet
    // and the list has a field of that name.
    const QString barCaption = PStdT->windowTitle();
    TDDSet *list = listData();
    if (settingsValue(QStringLiteral("TARIHALANI")).toString().isEmpty() && !barCaption.isEmpty()
        && list->FindField(barCaption)) {
        try {
            FormSettings->Edit();
            FormSettings->FieldByName(QStringLiteral("TARIHALANI"))->setAsString(barCaption);
            FormSettings->Post();
        } catch (...) {
            FormSettings->Cancel();
            nvx::guarded([] { throw; }); // shown (a silent refusal stays silent); the form goes on
        }
    }
    DateFieldName = settingsValue(QStringLiteral("TARIHALANI")).toString();
    // An empty TARIHALANI turns the date filter off and hides the bar, so ListRefresh adds no date
    // range.
    DateFilterOn = !DateFieldName.isEmpty();
    PStdT->setVisible(DateFilterOn);
}

void TFStdDev::applyLabelCaptions()
{
    // Each parsed entry names a component and its caption; names with no matching component are
    // skipped.
    for (const stdforms::LabelCaption &l : stdforms::ParseLabelCaptions(settingsValue(QStringLiteral("ETIKETLER")).toString()))
        if (QObject *component = core::findComponent(this, l.component))
            core::setCaption(component, l.caption);
}

void TFStdDev::applyRequiredFields()
{
    TDDSet *list = listData();
    if (!list->Active())
        return;
    for (int i = 0; i < list->FieldCount(); ++i) {
        core::Field *f = list->Fields(i);
        // Every field is set, to true or false, so a field dropped from ZORUNLUALAN loses an
        // earlier Required flag.
        f->Required = stdforms::IsRequiredField(RequiredFields, f->FieldName);
    }
}

// The labels of the form (not the texts of its bars and status line, nor the logo).
void TFStdDev::bindLabels()
{
    // Only named labels get the double-click rename; RARIDUVER and labels placed directly on a
    // toolbar or status bar are skipped.
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label == RARIDUVER || qobject_cast<QToolBar *>(label->parentWidget())
            || qobject_cast<QStatusBar *>(label->parentWidget()) || label->objectName().isEmpty())
            continue;
        bool inBar = false;
        // Walks up to the form, so a label nested at any depth inside a toolbar is skipped as
        // well.
        for (QWidget *w = label->parentWidget(); w && w != this; w = w->parentWidget())
            inBar = inBar || qobject_cast<QToolBar *>(w);
        if (inBar)
            continue;
        script::setEvent(label, QStringLiteral("OnDblClick"), [this, label] { RenameLabel(label); });
    }
}
