// TFStdAdo: reading the layout file (AlanlariOku), the set-up of each grid column and the value
// tabs of the list.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/quietstatus.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/dbgrid.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/ini.h"
#include "core/db/dbtypes.h"
#include "stdforms/stdado/filterstrip.h"
#include "stdforms/stdado/layoutfile.h"
#include "stdforms/stddev/formtexts.h"
#include "stdforms/stdformkeys.h"

#include <QCheckBox>
#include <QHash>

#include <algorithm>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>

namespace tnm = stdforms::keys::tnm;
using core::grid::DBGrid;
using core::grid::DBGridColumn;

namespace {

// Reads the layout file into the form and rebuilds the three grids from it. AlanlariOku creates
// the file from the list grid's columns when it is missing; otherwise it reads the general and
// caption keys, rebuilds the list, detail and record columns from their sections, and then builds
// the value tabs. Each column reader borrows its dataset's fields through withFields, makes a
// DBGridColumn from each stored caption and width, and passes it through SetupGridColumn, which
// adds a filter edit only for the list grid. Keys found missing get their defaults written back.
// Lines that cannot be read are gathered first and reported in one warning at the end.
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);

// A key's value; a missing key gets the default written back (with emptyIsMissing an empty
// value counts as missing too).
QString readKey(nvx::IniFile &ini, const QString &section, const QString &key, const QString &def,
                bool emptyIsMissing = false)
{
    // Presence is checked apart from the read, so a key that holds the default value is still told
    // from a missing one. For example, a missing KeyDateFilterOn reads as tnm::Off and is then
    // written into SecGenel.
    const bool present = ini.valueExists(section, key);
    QString value = ini.readString(section, key, def);
    if (present && !(emptyIsMissing && value.isEmpty()))
        return value;
    // With emptyIsMissing, an empty caption key is replaced by the default and rewritten, so an
    // empty caption in the file yields the form's own caption.
    value = def;
    ini.writeString(section, key, value);
    return value;
}

// Opens a closed dataset for its fields only ("1=0" reads no rows); returns whether it did.
bool openForFields(TDDSet *ds, QString &savedFilter)
{
    // An already open dataset is left as it is, and false tells closeAfterFields there is nothing
    // to undo.
    if (ds->Active())
        return false;
    savedFilter = ds->eFilter;
    // The real filter waits in savedFilter until closeAfterFields puts it back.
    ds->eFilter = QStringLiteral("1=0");
    try {
        ds->Open();
    } catch (...) {
        // A failed Open restores the filter itself, since the caller never receives opened == true
        // and so would not restore it.
        ds->eFilter = savedFilter;
        throw;
    }
    return true;
}

void closeAfterFields(TDDSet *ds, bool opened, const QString &savedFilter)
{
    // Only a dataset that openForFields opened is closed, so a dataset the caller had open stays
    // open.
    if (!opened)
        return;
    ds->Close();
    ds->eFilter = savedFilter;
}

// Runs fn with the dataset's fields at hand: a closed dataset without fields is opened for them
// and closed again.
template <typename Fn>
void withFields(TDDSet *ds, Fn &&fn)
{
    QString savedFilter;
    // Short-circuit evaluation means openForFields runs only when the dataset has no fields. A
    // closed dataset with fields of its own is used closed.
    const bool opened = ds->FieldCount() == 0 && openForFields(ds, savedFilter);
    try {
        fn();
    } catch (...) {
        // The error path also closes the dataset and restores its filter before the error goes on.
        closeAfterFields(ds, opened, savedFilter);
        throw;
    }
    closeAfterFields(ds, opened, savedFilter);
}

// The title caption of a shown column: its own, else its field's display label.
QString titleOf(const DBGridColumn &column, const TDDSet *ds)
{
    if (!column.TitleCaption.isEmpty())
        return column.TitleCaption;
    const core::Field *f = ds->FindField(column.FieldName);
    // A column whose field is not found falls back to its field name as title.
    return f ? f->DisplayName() : column.FieldName;
}

// A grid's section that holds nothing gets the grid's present columns, its dataset opened for
// their titles.
void seedColumnSection(nvx::IniFile &ini, const QString &section, DBGrid *grid, TDDSet *ds)
{
    // Any key in the section keeps it from being seeded, even a key naming no field.
    if (!ini.keys(section).isEmpty())
        return;
    // The dataset is closed again only if it was closed on entry.
    const bool wasOpen = ds->Active();
    ds->Open();
    for (const DBGridColumn &c : grid->currentColumns())
        ini.writeString(section, c.FieldName, stdforms::stdado::ColumnValueText(titleOf(c, ds), c.Width));
    if (!wasOpen)
        ds->Close();
}

// The column a key of the section stores for the field, in the title colour of its grid.
DBGridColumn storedColumn(const QString &stored, const core::Field *f, const QColor &titleColor)
{
    // Title font and colours are fixed here. Only the caption and width come from the stored
    // value.
    DBGridColumn c;
    c.FieldName = f->FieldName;
    c.TitleColor = titleColor;
    c.TitleFontColor = Qt::white;
    c.TitleFont = QFont(QStringLiteral("Arial"), 9);
    const auto value = stdforms::stdado::ParseColumnValue(stored);
    c.TitleCaption = value.caption;
    c.Width = value.width;
    return c;
}

// Lines of no ini shape, and column keys whose width is no number.
QList<nvx::IniFile::Line> unreadableLines(const nvx::IniFile &ini)
{
    // The lines that fit no ini shape come first, then every column entry whose value
    // ColumnValueReads rejects. Sorting by line number lets the warning list them in file order.
    QList<nvx::IniFile::Line> out = ini.badLines();
    for (const QString &section : {tnm::SecAlanlar, tnm::SecDetayAlanlar, tnm::SecRecordAlanlar})
        for (const nvx::IniFile::Entry &e : ini.entries(section))
            if (!stdforms::stdado::ColumnValueReads(e.value))
                out << e.line;
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.number < b.number; });
    return out;
}

// findChildren searches all descendants, not only direct children. The name is compared ignoring
// case.
bool hasComponentNamed(const QObject *root, const QString &name)
{
    for (const QObject *o : root->findChildren<QObject *>())
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool windowColoured(const DBGridColumn &column, const DBGrid *grid)
{
    // A column counts as window-coloured when it has no valid colour of its own or its colour
    // equals the grid's Base palette colour. Only such columns receive the lookup or calculated
    // colour, so any other colour already set is kept.
    return !column.Color.isValid() || column.Color == grid->palette().color(QPalette::Base);
}

} // namespace

void TFStdAdo::AlanlariOku()
{
    // The Tnm folder under the program path is created before the layout path is used.
    nvx::ensureDir(nvx::programPath(QStringLiteral("Tnm")));
    const QString path = layoutFilePath();
    // What reading writes back (defaults, seeded sections) reaches the file in one write.
    nvx::IniUpdate update(path);
    // A first run only writes the defaults and returns. The grids keep their designed columns, and
    // no other key is read until the next call.
    if (!QFileInfo::exists(path)) {
        writeDefaultLayout(path);
        update.commit();
        return;
    }
    nvx::IniFile ini(path);
    // Unreadable lines are taken from the file as loaded, before any default is written back.
    const QList<nvx::IniFile::Line> bad = unreadableLines(ini);
    // DateFilterOn is reset on each read, so a file switched to Off hides the checkbox. The date
    // field name and time flag keep their previous values unless the filter is On.
    DateFilterOn = false;
    if (readKey(ini, tnm::SecGenel, tnm::KeyDateFilterOn, tnm::Off) == tnm::On) {
        DateFilterOn = true;
        DateFieldName = readKey(ini, tnm::SecGenel, tnm::KeyDateFieldName, tnm::DefDateFieldName);
        DateFieldHasTime = readKey(ini, tnm::SecGenel, tnm::KeyDateHasTime, tnm::Off) == tnm::On;
    }
    cbTarihFiltreVar->setVisible(DateFilterOn);
    // Only the key names of the mandatory section are kept; their values are not used here.
    MandatoryFields = ini.keys(tnm::SecZorunlu);
    readListColumns(path);

    // RightsCaption is the default for all three captions, and for any caption key left empty.
    const QString caption = RightsCaption();
    ListCaption = readKey(ini, tnm::SecBaslik, tnm::KeyListCaption, caption, true);
    CardCaption = readKey(ini, tnm::SecBaslik, tnm::KeyCardCaption, caption, true);
    DetailCaption = readKey(ini, tnm::SecBaslik, tnm::KeyDetailCaption, caption, true);
    DBG->setReadOnly(readKey(ini, tnm::SecGenel, tnm::KeyListReadOnly, tnm::Off) == tnm::On);

    // The detail button is disabled when no descendant is named dbd, in any case. Detail columns
    // are read only when a detail dataset exists.
    if (!hasComponentNamed(this, QStringLiteral("dbd")))
        BtnDetay->setEnabled(false);
    else if (detailDataSet())
        readDetailColumns(path);
    // Record-grid columns need both the grid and its dataset.
    if (RDBD && recordGridDataSet())
        readRecordGridColumns(path);
    ReadTabSettings();
    update.commit();
    // The form shows what could be read; the rest is named once.
    if (!bad.isEmpty())
        nvx::dialogs().message(nvx::MsgKind::Warning, nvx::badLinesText(path, bad));
}

// No layout file yet: the default columns of the list go into it, and the mandatory fields.
void TFStdAdo::writeDefaultLayout(const QString &path)
{
    TDDSet *list = listDataSet();
    QString savedFilter;
    // Unlike withFields, the dataset is opened whenever it is closed, whatever its field count.
    const bool opened = openForFields(list, savedFilter);
    nvx::IniFile ini(path);
    const QList<DBGridColumn> columns = DBG->currentColumns();
    // A grid column naming no field of the list is left out of the file.
    for (const DBGridColumn &c : columns) {
        const core::Field *f = list->FindField(c.FieldName);
        if (!f)
            continue;
        // The caption stored is the field's display label and the width is the column's. Required
        // fields also go into the mandatory section, valued with the column's title.
        ini.writeString(tnm::SecAlanlar, f->FieldName, stdforms::stdado::ColumnValueText(f->DisplayName(), c.Width));
        if (f->Required)
            ini.writeString(tnm::SecZorunlu, f->FieldName, titleOf(c, list));
    }
    closeAfterFields(list, opened, savedFilter);
}

void TFStdAdo::readListColumns(const QString &path)
{
    nvx::IniFile ini(path);
    TDDSet *list = listDataSet();
    // Columns, filter position and column kinds are reset before the rebuild, because
    // setupListColumn adds to m_columnKinds and moves FilterLeft for each failing column.
    DBG->clearDbColumns();
    FilterLeft = stdforms::stdado::kFirstFilterLeft;
    m_columnKinds.clear();
    QList<DBGridColumn> columns;
    QFont bold = DBG->font();
    bold.setBold(true);
    withFields(list, [&] {
        // Columns follow the key order of the section, so the file's order becomes the grid's
        // order.
        for (const nvx::IniFile::Entry &e : ini.entries(tnm::SecAlanlar)) {
            core::Field *f = list->FindField(e.key);
            if (!f)
                continue; // a key naming no field stays in the file for a later table
            DBGridColumn c;
            c.FieldName = f->FieldName;
            c.TitleFont = bold;
            c.TitleColor = kMaroon;
            const auto value = stdforms::stdado::ParseColumnValue(e.value);
            c.TitleCaption = value.caption;
            c.Width = value.width;
            // The white title font is set after setup, so list titles stay white whatever colour
            // SetupGridColumn gave them.
            setupListColumn(c, f);
            c.TitleFontColor = Qt::white;
            columns << c;
        }
        // The columns are handed to the grid inside withFields, while the dataset's fields are
        // still at hand.
        DBG->setDbColumns(columns);
    });
}

void TFStdAdo::readDetailColumns(const QString &path)
{
    nvx::IniFile ini(path);
    TDDSet *detail = detailDataSet();
    // The detail grid's read-only flag comes from SecGenel, with Off written back when the key is
    // missing.
    DBD->setReadOnly(readKey(ini, tnm::SecGenel, tnm::KeyDetailReadOnly, tnm::Off) == tnm::On);
    withFields(detail, [&] {
        seedColumnSection(ini, tnm::SecDetayAlanlar, DBD, detail);
        QList<DBGridColumn> columns;
        for (const nvx::IniFile::Entry &e : ini.entries(tnm::SecDetayAlanlar)) {
            core::Field *f = detail->FindField(e.key);
            if (!f)
                continue;
            // Detail titles are navy, in Arial 9 with white text.
            DBGridColumn c = storedColumn(e.value, f, kNavy);
            SetupGridColumn(DBD, c, f);
            columns << c;
        }
        DBD->setDbColumns(columns);
    });
}

void TFStdAdo::readRecordGridColumns(const QString &path)
{
    nvx::IniFile ini(path);
    TDDSet *rds = recordGridDataSet();
    withFields(rds, [&] {
        seedColumnSection(ini, tnm::SecRecordAlanlar, RDBD, rds);
        const QList<nvx::IniFile::Entry> entries = ini.entries(tnm::SecRecordAlanlar);
        // The defaults are the section's first and second keys. QList::value returns an empty
        // Entry past the end, so a section with one key gives an empty AutoOpenColumn default.
        EditButtonColumn = readKey(ini, tnm::SecRecordParams, tnm::KeyEditButtonColumn, entries.value(0).key).toUpper();
        // Each value is written back upper-cased, the form that the comparison below uses.
        ini.writeString(tnm::SecRecordParams, tnm::KeyEditButtonColumn, EditButtonColumn);
        AutoOpenColumn = readKey(ini, tnm::SecRecordParams, tnm::KeyAutoOpenColumn, entries.value(1).key).toUpper();
        ini.writeString(tnm::SecRecordParams, tnm::KeyAutoOpenColumn, AutoOpenColumn);
        QList<DBGridColumn> columns;
        for (const nvx::IniFile::Entry &e : entries) {
            core::Field *f = rds->FindField(e.key);
            if (!f)
                continue;
            DBGridColumn c = storedColumn(e.value, f, kBlue);
            // Names are compared upper-cased, so the case of the stored key does not matter. Only
            // this one column gets the ellipsis button.
            if (f->FieldName.toUpper() == EditButtonColumn)
                c.ButtonStyle = core::grid::ColumnButtonStyle::Ellipsis;
            SetupGridColumn(RDBD, c, f);
            columns << c;
        }
        RDBD->setDbColumns(columns);
    });
}

// A list column whose set-up fails still gets an edit on the filter strip, a disabled one, and
// its message goes to the status line.
void TFStdAdo::setupListColumn(DBGridColumn &column, core::Field *field)
{
    // left is taken before setup, so a failed column's edit starts where that column's edit would
    // have started.
    const int left = FilterLeft;
    // The kind is stored under the upper-case field name before setup, so a column whose setup
    // fails still has one.
    m_columnKinds.insert(field->FieldName.toUpper(), stdforms::stdado::QueryColumnOf(*field));
    try {
        SetupGridColumn(DBG, column, field);
    } catch (const nvx::Abort &) {
        throw;
    } catch (const std::exception &e) {
        ShowStatus(core::errorText(e), 0);
        // For example, with left 10 and width 80, the disabled edit sits at 11 and FilterLeft
        // becomes 91 for the next column.
        stdforms::stdado::MakeFailedFilterEdit(PFilter, column.FieldName, left + 1, column.Width);
        FilterLeft = left + column.Width + 1;
    }
}

void TFStdAdo::SetupGridColumn(DBGrid *grid, DBGridColumn &column, core::Field *field)
{
    using core::FieldKind;
    // The mask is set on both the field and the column. Fields whose upper-case name contains
    // SAAT, and fields whose Tag is 9, keep their own mask.
    if ((field->DataType == FieldKind::DateTime || field->DataType == FieldKind::Date)
        && !field->FieldName.toUpper().contains(QLatin1String("SAAT")) && field->Tag != 9)
        field->EditMask = column.EditMask = QStringLiteral("!99/99/0000;1;_");
    // Numeric kinds get right-aligned titles, vertically centred.
    switch (field->DataType) {
    case FieldKind::SmallInt:
    case FieldKind::Integer:
    case FieldKind::Float:
    case FieldKind::Currency:
    case FieldKind::AutoInc:
        column.TitleAlignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    default:
        break;
    }
    // Only a boolean field that has no display values of its own gets these.
    if (field->DataType == FieldKind::Boolean && field->DisplayValues.isEmpty())
        field->DisplayValues = column.DisplayValues = QStringLiteral("Evet;Hayır");
    // A field that is not a data field gets a yellow title. A lookup field is checked before a
    // calculated one, and either one gets its colour only when windowColoured allows it.
    if (!field->isDataField())
        column.TitleFontColor = kYellow;
    if (field->Kind == core::FieldClass::Lookup && windowColoured(column, grid)) {
        column.Color = stdforms::stdado::kLookupColumnColor;
        column.TitleFontColor = kYellow;
    } else if (field->Kind == core::FieldClass::Calculated && windowColoured(column, grid)) {
        column.Color = stdforms::stdado::kCalcColumnColor;
        column.TitleFontColor = kBlue;
    }
    // Only the list grid receives filter edits.
    if (grid == DBG)
        SetupFilterEdit(column, field);
}

void TFStdAdo::ReadTabSettings()
{
    nvx::IniFile ini(layoutFilePath());
    // An empty default means the tabs stay off. When TabField is empty, the tab bar is left
    // exactly as it stands.
    TabField = readKey(ini, tnm::SecTabs, tnm::KeyTabField, QString());
    // Written back whatever it holds, as the file always has it.
    ini.writeString(tnm::SecTabs, tnm::KeyTabField, TabField);
    if (TabField.isEmpty())
        return;
    bool ok = false;
    // The width defaults to tnm::Off, and text that is not an integer counts as 0.
    int width = readKey(ini, tnm::SecTabs, tnm::KeyTabWidth, tnm::Off).trimmed().toInt(&ok);
    if (!ok)
        width = 0;
    // Below 2 the style sheet is cleared. For example, 120 gives every tab a width of 120 px.
    TabG->setStyleSheet(width < 2 ? QString() : QStringLiteral("QTabBar::tab { width: %1px; }").arg(width));
    QStringList captions;
    // With a query, the captions come from its first column. Without one, they come from the
    // section's numbered keys.
    const QString sql = ini.readString(tnm::SecTabs, tnm::KeyTabSql);
    if (!sql.isEmpty()) {
        // Only a query: the setting must never change data.
        if (!IsSelectText(sql) || !FSDM)
            return;
        // qDummy is FSDM's query. It is closed first, and its CommandText is replaced.
        TDDSet *q = FSDM->qDummy;
        QStringList values;
        try {
            BusyCursorScope busy;
            q->Close();
            q->CommandText = sql;
            q->Open();
            // Each row adds the first field's text, in row order.
            for (q->First(); !q->Eof(); q->Next())
                values << q->Fields(0)->AsString();
            q->Close();
        } catch (const nvx::Abort &) {
            return;
        } catch (const std::exception &e) {
            ShowStatus(core::errorText(e), 0);
            return;
        }
        // An empty result leaves the tab bar untouched.
        if (values.isEmpty())
            return;
        captions = stdforms::ValueTabCaptions(values);
        // The fixed height of 24 is applied only for tabs filled from a query.
        TabG->setFixedHeight(24);
    } else {
        // The section is read once, not once for each of the hundred numbers.
        QHash<QString, QString> values;
        for (const nvx::IniFile::Entry &e : ini.entries(tnm::SecTabs))
            values.insert(e.key, e.value);
        // KeyTabCaptions asks for values by number. A number with no key gets an empty string from
        // the hash.
        captions = stdforms::stdado::KeyTabCaptions([&values](int n) { return values.value(QString::number(n)); });
    }
    // Signals are blocked while the tabs are removed and added again, so no tab change is
    // announced along the way.
    const QSignalBlocker block(TabG);
    while (TabG->count() > 0)
        TabG->removeTab(0);
    for (const QString &c : std::as_const(captions))
        TabG->addTab(c);
    TabG->show();
}
