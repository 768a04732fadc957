// Opening, closing, fields, parameters and master-detail of the dataset.
#include "core/dataset/dataset.h"

#include "core/db/moravindb.h"

#include <QSet>

#include <algorithm>

#include <limits>

namespace core {

namespace {

// Rows read when a query held open is opened: more than a screen shows.
constexpr int kFirstRows = 100;
// Rows read at a time afterwards.
constexpr int kFetchStep = 256;

} // namespace

DataSet::DataSet(QObject *parent)
    : QObject(parent)
{
}

DataSet::~DataSet()
{
    // The destructor must not throw, so a Close whose handlers throw is swallowed.
    try {
        if (Active())
            Close();
    } catch (...) {
    }
    // Detaches from both the set connection and the one the rows came from; the two differ when
    // the fallback connection was used.
    if (m_connection)
        m_connection->detachDataSet(this);
    if (m_openedOn && m_openedOn != m_connection)
        m_openedOn->detachDataSet(this);
}

void DataSet::setConnection(TMoravinDB *db)
{
    // Setting the same connection again leaves an open dataset open.
    if (db == m_connection)
        return;
    // Switching closes first, so rows read from one connection are never held under another.
    if (Active())
        Close();
    if (m_connection)
        m_connection->detachDataSet(this);
    m_connection = db;
    if (m_connection)
        m_connection->attachDataSet(this);
}

// The connection is going. If the rows came from it, the dataset turns inactive without the close
// events and drops its cursor and rows.
void DataSet::connectionDestroyed(TMoravinDB *db)
{
    if (m_connection == db)
        m_connection = nullptr;
    if (m_openedOn == db) {
        m_openedOn = nullptr;
        m_state = DataSetState::Inactive;
        m_cursor.reset();
        m_rows.clear();
        rowsChanged();
        m_cur = -1;
    }
}

TMoravinDB *DataSet::EffectiveConnection() const
{
    // With no connection set, the fallback connection is used.
    return m_connection ? m_connection : FallbackConnection();
}

// ---- fields

Field *DataSet::AddField(const QString &name, FieldKind kind, int size, FieldClass cls)
{
    if (Active())
        throw DbError(QStringLiteral("Açık veri kümesine alan eklenemez: ") + name);
    // The first persistent field discards the fields made from the last opening's columns.
    if (!m_persistent) {
        m_fields.clear();
        m_persistent = true;
    }
    // Duplicates are found without regard to case, so Kodu is refused after KODU.
    if (FindField(name))
        throw DbError(QStringLiteral("Alan zaten var: ") + name);
    auto f = std::make_unique<Field>(this, name, kind, size, cls);
    f->m_index = int(m_fields.size());
    m_fields.push_back(std::move(f));
    return m_fields.back().get();
}

Field *DataSet::AddLookupField(const QString &name, FieldKind kind, int size, const QString &keyFields,
                               DataSet *lookupDataSet, const QString &lookupKeyFields,
                               const QString &lookupResultField)
{
    Field *f = AddField(name, kind, size, FieldClass::Lookup);
    f->KeyFields = keyFields;
    f->LookupDataSet = lookupDataSet;
    f->LookupKeyFields = lookupKeyFields;
    f->LookupResultField = lookupResultField;
    return f;
}

void DataSet::RemovePersistentFields()
{
    // Closed first, so that no open rows refer to the fields freed next.
    if (Active())
        Close();
    m_fields.clear();
    m_persistent = false;
}

Field *DataSet::FindField(const QString &name) const
{
    // Handlers look fields up by name all the time; a hit in the index is checked against the
    // field it names, so fields made again since it was built send it to be built again.
    // Names are mostly written as the fields are (upper case): those need no upper-cased copy.
    if (const int i = m_fieldIndex.value(name, -1);
        i >= 0 && size_t(i) < m_fields.size() && m_fields[size_t(i)]->FieldName == name)
        return m_fields[size_t(i)].get();
    // Next comes the upper-cased name, with at most one rebuild. A miss on an index built for the
    // current field count is final. A miss on an outdated index, or a hit on a replaced field,
    // rebuilds the index and tries again. For example, after 3 fields are replaced by 5, a miss on
    // 'kodu' finds m_fieldIndexOf at 3, so the index is rebuilt and KODU is found on the second
    // try.
    const QString key = name.toUpper();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int i = m_fieldIndex.value(key, -1);
        if (i >= 0 && size_t(i) < m_fields.size() && m_fields[size_t(i)]->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return m_fields[size_t(i)].get();
        if (i < 0 && m_fieldIndexOf == m_fields.size())
            break;
        m_fieldIndex.clear();
        for (size_t f = m_fields.size(); f-- > 0;) // the first field of a name wins
            m_fieldIndex.insert(m_fields[f]->FieldName.toUpper(), int(f));
        m_fieldIndexOf = m_fields.size();
    }
    // A real miss also ends here, so a name that is missing costs a scan of every field.
    for (const auto &f : m_fields)
        if (f->FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field *DataSet::FieldByName(const QString &name) const
{
    if (Field *f = FindField(name))
        return f;
    // The dataset's name leads the message when it has one.
    const QString owner = objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
    throw DbError(owner + QStringLiteral("Alan bulunamadı: '") + name + QLatin1Char('\''));
}

QStringList DataSet::FieldNames() const
{
    QStringList out;
    for (const auto &f : m_fields)
        out << f->FieldName;
    return out;
}

// Persistent fields are matched by name to the columns; otherwise a new field is made for each
// column.
void DataSet::bindFields(const QList<ColumnInfo> &columns)
{
    if (m_persistent) {
        for (const auto &f : m_fields) {
            // The same command brings the same columns: the one of the last opening is tried first.
            const int previous = f->m_column;
            f->m_column = -1;
            // Calculated and lookup fields read no column and keep -1.
            if (!f->isDataField())
                continue;
            // k = -1 tries the field's previous column; then every column is tried in order.
            for (int k = -1; k < columns.size(); ++k) {
                const int c = k < 0 ? previous : k;
                if (c < 0 || c >= columns.size())
                    continue;
                if (columns.at(c).name.compare(f->FieldName, Qt::CaseInsensitive) == 0) {
                    const ColumnInfo &ci = columns.at(c);
                    f->m_column = c;
                    f->Origin = ci.origin;
                    f->OriginTable = ci.table;
                    f->Expression = ci.expression;
                    f->AutoInc = ci.autoInc || f->DataType == FieldKind::AutoInc;
                    break;
                }
            }
            // A persistent field with no matching column throws, so every data field must be in
            // the command's result.
            if (f->m_column < 0)
                throw DbError((objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": "))
                              + QStringLiteral("Alan bulunamadı: '") + f->FieldName + QLatin1Char('\''));
        }
        return;
    }
    m_fields.clear();
    QSet<QString> taken;
    for (int c = 0; c < columns.size(); ++c) {
        const ColumnInfo &ci = columns.at(c);
        QString name = ci.name;
        // Columns KODU, ADI, KODU become KODU, ADI, KODU_1; the check ignores case, so Kodu after
        // KODU also becomes Kodu_1.
        for (int n = 1; taken.contains(name.toUpper()); ++n) // joins can repeat a name
            name = ci.name + QLatin1Char('_') + QString::number(n);
        taken.insert(name.toUpper());
        // A column of unknown kind is held as a string.
        auto f = std::make_unique<Field>(this, name, ci.kind == FieldKind::Unknown ? FieldKind::String : ci.kind,
                                         ci.size, FieldClass::Data);
        f->m_index = int(m_fields.size());
        f->m_column = c;
        f->Origin = ci.origin;
        f->OriginTable = ci.table;
        f->Expression = ci.expression;
        f->AutoInc = ci.autoInc || ci.kind == FieldKind::AutoInc;
        f->Required = ci.required;
        m_fields.push_back(std::move(f));
    }
}

void DataSet::mapColumns(const QList<ColumnInfo> &columns)
{
    const int n = FieldCount();
    m_sourceColumn = QVector<int>(n, -1);
    // Persistent fields whose kind differs from the column's get their values converted.
    m_convert = QVector<bool>(n, false);
    for (int i = 0; i < n; ++i) {
        const Field *f = Fields(i);
        // A field without a column keeps -1, and appendRows gives it a null value.
        if (f->m_column >= 0 && f->m_column < columns.size()) {
            m_sourceColumn[i] = f->m_column;
            const FieldKind ck = columns.at(f->m_column).kind;
            // Values are converted only between different stores. Integer into integer, text into
            // text, date into date or the same kind go as read.
            const bool sameStore = (isIntegerKind(ck) && isIntegerKind(f->DataType))
                || (isTextKind(ck) && isTextKind(f->DataType)) || ck == f->DataType
                || (isDateKind(ck) && isDateKind(f->DataType));
            m_convert[i] = !sameStore;
        }
    }
}

void DataSet::appendRows(QList<Row> &rows)
{
    const int n = FieldCount();
    if (m_rows.isEmpty())
        m_rows.reserve(rows.size());
    // A list read as it is shown may grow long: its rows are held packed.
    const bool pack = FetchOnDemand;
    // Columns in the order of the fields and of their kinds (SELECT * into fields made from it):
    // the row read is held as it is.
    bool asRead = true;
    // The fast path needs field i to come from column i, unconverted, for every field. Fields made
    // from SELECT * qualify; a persistent list in another order does not.
    for (int i = 0; i < n && asRead; ++i)
        asRead = m_sourceColumn.value(i, -1) == i && !m_convert.value(i, true);
    for (Row &src : rows) {
        // A row of another width takes the slow path even when the mapping fits.
        if (asRead && src.size() == n) {
            // Each record gets the next id, and the source row is moved in rather than copied.
            m_rows.append(Record{m_nextId++, pack ? PackedRow::packed(src) : PackedRow(std::move(src))});
            src = Row();
            continue;
        }
        Row values(n);
        for (int i = 0; i < n; ++i) {
            const int c = m_sourceColumn.value(i, -1);
            // The value comes from the field's column, converted when mapColumns asked for it; a
            // field without a column is null.
            values[i] = (c >= 0 && c < src.size()) ? (m_convert[i] ? Fields(i)->coerce(src.at(c)) : src.at(c)) : QVariant();
        }
        m_rows.append(Record{m_nextId++, pack ? PackedRow::packed(values) : PackedRow(values)});
        src = Row(); // each source row goes as soon as it is held
    }
}

// The rows go in all at once; the result set is emptied, since its rows were moved out.
void DataSet::loadRows(ResultSet &rs)
{
    rowsChanged();
    m_rows.clear();
    appendRows(rs.rows);
    rs.rows.clear();
}

void DataSet::fetchRows(int count, bool announce)
{
    // Read in batches that are packed as they come, so the unpacked rows never pile up.
    constexpr int kBatch = 1024;
    const int first = int(m_rows.size());
    QList<Row> rows;
    while (m_cursor && count > 0) {
        rows.clear();
        // A count of 3000 reads 1024, 1024 and then 952.
        const int batch = qMin(count, kBatch);
        rows.reserve(batch);
        bool more = false;
        try {
            // On error the cursor is dropped before rethrowing, so later fetches stop instead of
            // reading on a broken cursor.
            more = m_cursor->fetch(batch, rows);
        } catch (...) {
            m_cursor.reset();
            throw;
        }
        m_cursorRead += rows.size();
        count -= int(rows.size());
        // The cursor is dropped once it reports no more rows; m_cursor being null is what ends
        // fetchUpTo and fetchAll.
        if (!more)
            m_cursor.reset();
        // An empty batch ends the loop even while count is left.
        if (rows.isEmpty())
            break;
        appendRows(rows);
    }
    // Nothing new: no version bump, no calculation and no signal.
    if (m_rows.size() == first)
        return;
    rowsChanged();
    if (!announce) // the rows of an opening: calculated with the rest of the opening
        return;
    // Only the new rows, from first to the last index, are calculated and announced.
    if (hasCalcFields())
        calcRows(first, int(m_rows.size()) - 1);
    if (!ControlsDisabled())
        emit rowsAppended(first, int(m_rows.size()) - 1);
}

void DataSet::fetchMore(int count)
{
    // Asks for at least one row.
    fetchRows(qMax(count, 1), true);
}

void DataSet::fetchUpTo(int count)
{
    // Reads at least kFetchStep rows at a time until count rows are held or the cursor ends. With
    // 100 held and a count of 300, one call reads 256.
    while (m_cursor && m_rows.size() < count)
        fetchRows(qMax(kFetchStep, count - int(m_rows.size())), true);
}

void DataSet::fetchAll()
{
    // Keeps fetching until the cursor drops at the end of the rows.
    while (m_cursor)
        fetchRows(std::numeric_limits<int>::max() / 2, true);
}

// ---- parameters and master-detail

QVariant DataSet::ParamValue(const QString &name) const
{
    // Parameter names are stored upper-cased, so :kod and :KOD are the same parameter.
    return m_params.value(name.toUpper());
}

void DataSet::setParamValue(const QString &name, const QVariant &value)
{
    m_params.insert(name.toUpper(), value);
}

// Turns :name into ? and lists the names in order, passing quoted strings, bracketed names and --
// comments through unchanged. WHERE A=:KOD AND B='x:y' becomes WHERE A=? AND B='x:y' with names
// [KOD]. A name used twice gives two placeholders and appears twice in the list.
QString parseParameters(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            // An unclosed quote or bracket takes the rest of the text as it is.
            while (j < n && sql.at(j) != close)
                ++j;
            out += sql.mid(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            int j = i;
            while (j < n && sql.at(j) != QLatin1Char('\n'))
                ++j;
            out += sql.mid(i, j - i);
            i = j - 1;
            continue;
        }
        // A colon after another colon is left as written, so ::x is not a parameter.
        if (c == QLatin1Char(':') && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
            && (i == 0 || sql.at(i - 1) != QLatin1Char(':'))) {
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            if (names)
                names->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

void DataSet::setMasterSource(DataSet *master, const QString &masterFields)
{
    // The old links are cut first, so only the new master drives this dataset.
    for (const auto &c : std::as_const(m_masterLinks))
        disconnect(c);
    m_masterLinks.clear();
    m_master = master;
    m_masterFields = masterFields;
    if (!master)
        return;
    auto follow = [this](bool reopened) {
        // Does nothing while this dataset is closed or while the master is in edit or insert, so
        // that a master row still being typed causes no requery.
        if (!Active() || !m_master || m_master->State() == DataSetState::Insert
            || m_master->State() == DataSetState::Edit)
            return;
        // With RequeryOnLinkChange, a scroll or state change that leaves the link values as they
        // were last used is ignored; a master reset always requeries.
        if (RequeryOnLinkChange && !reopened && !linkValuesChanged())
            return;
        requeryFromMaster();
    };
    m_masterLinks << connect(master, &DataSet::currentChanged, this, [follow] { follow(false); });
    m_masterLinks << connect(master, &DataSet::dataReset, this, [follow] { follow(true); });
    m_masterLinks << connect(master, &DataSet::stateChanged, this, [follow] { follow(false); });
}

bool DataSet::linkValuesChanged() const
{
    // Link fields are separated by ;. Each is compared with the parameter of the same name from
    // the last run, and null counts as equal to invalid. So 'A' to 'A' is no change, while 'A' to
    // null is one.
    for (const QString &raw : m_masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QVariant now = masterLinkValue(raw.trimmed());
        const QVariant used = ParamValue(raw.trimmed());
        const bool nowNull = now.isNull() || !now.isValid();
        const bool usedNull = used.isNull() || !used.isValid();
        if (nowNull != usedNull || (!nowNull && now != used))
            return true;
    }
    return false;
}

QVariant DataSet::masterLinkValue(const QString &name) const
{
    Field *mf = (m_master && m_master->Active()) ? m_master->FindField(name) : nullptr;
    // A closed or empty master, or a missing field, gives null, and the detail then runs with a
    // null parameter.
    return (mf && !m_master->IsEmpty()) ? mf->Value() : QVariant();
}

void DataSet::requeryFromMaster()
{
    // A pending edit or insert is cancelled before the rows under it are replaced.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        Cancel();
    runCommand(true);
    DoAfterScroll();
}

// ---- open and close

void DataSet::runCommand(bool keepFields)
{
    TMoravinDB *db = EffectiveConnection();
    if (!db)
        throw namedError(QStringLiteral("Veri kümesinin bağlantısı yok"));
    // The master's current values become parameters before parsing, so the link fields bind by
    // name like any other parameter.
    if (m_master) {
        const QStringList names = m_masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &raw : names)
            setParamValue(raw.trimmed(), masterLinkValue(raw.trimmed()));
    }
    QStringList names;
    // With ParamCheck off, the command goes as written with no binds.
    const QString sql = ParamCheck ? parseParameters(CommandText, &names) : CommandText;
    QVariantList binds;
    for (const QString &n : std::as_const(names))
        binds << ParamValue(n);
    // Batch-optimistic datasets always read every row at once.
    const bool onDemand = FetchOnDemand && m_lockType != LockType::BatchOptimistic;
    TMoravinDB::OpenedRows opened = db->OpenRows(sql, binds, onDemand);
    // The dataset attaches to the connection it actually used; a previous one is detached unless
    // it is the set connection, which stays attached through setConnection.
    if (db != m_openedOn) {
        if (m_openedOn && m_openedOn != m_connection)
            m_openedOn->detachDataSet(this);
        m_openedOn = db;
        db->attachDataSet(this);
    }
    const QList<ColumnInfo> columns = opened.cursor ? opened.cursor->columns() : opened.rows.columns;
    // Fields are made anew on a first open or when there are none; a requery keeps them.
    if (!keepFields || FieldCount() == 0)
        bindFields(columns);
    else if (!m_persistent) {
        // the same command: keep the field objects unless a column they read is gone (made anew
        // once, after the walk: making them frees the ones walked)
        const bool gone = std::any_of(m_fields.begin(), m_fields.end(),
                                      [&](const auto &f) { return f->m_column >= columns.size(); });
        if (gone)
            bindFields(columns);
    }
    mapColumns(columns);
    m_cursor = std::move(opened.cursor);
    m_cursorRead = 0;
    if (m_cursor) {
        rowsChanged();
        m_rows.clear();
        // A cursor gives the first kFirstRows rows now and the rest as asked; without one, every
        // row was read already.
        fetchRows(kFirstRows, false);
    } else {
        loadRows(opened.rows);
    }
    // The batch copy holds the rows as read.
    if (m_lockType == LockType::BatchOptimistic)
        m_batchRows = m_rows;
    // The dataset is positioned on the first row with BOF set; EOF is set only when there are no
    // rows.
    m_cur = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    if (m_state == DataSetState::Inactive || m_state == DataSetState::CalcFields)
        m_state = DataSetState::Browse;
    // Calculated and lookup fields are filled for every held row before views hear of the reset.
    calcAll();
    emitReset();
}

void DataSet::Open()
{
    if (Active())
        return;
    // BeforeOpen runs first and may throw, which leaves the dataset closed.
    DoBeforeOpen();
    try {
        runCommand(false);
    } catch (...) {
        m_state = DataSetState::Inactive;
        m_cursor.reset();
        m_rows.clear();
        rowsChanged();
        m_cur = -1;
        // A failed open leaves no rows and drops the fields made from columns; persistent fields
        // stay, and the error is rethrown.
        if (!m_persistent)
            m_fields.clear();
        throw;
    }
    emit stateChanged();
    DoAfterOpen();
    // AfterScroll runs only when there is a row.
    if (!IsEmpty())
        DoAfterScroll();
}

void DataSet::Close()
{
    if (!Active())
        return;
    DoBeforeClose();
    m_state = DataSetState::Inactive;
    m_cursor.reset();
    m_rows.clear();
    m_batchRows.clear();
    rowsChanged();
    m_cur = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_oldValues.clear();
    if (!m_persistent)
        m_fields.clear();
    emitReset();
    emit stateChanged();
    // Taken before AfterClose runs, so the connection the rows came from is the one told.
    TMoravinDB *db = m_openedOn;
    DoAfterClose();
    if (db)
        db->dataSetClosed(this);
}

void DataSet::Refresh()
{
    checkActive();
    CheckBrowseMode();
    // rec is 1-based. With rec 150 and 100 rows after reopening, fetchUpTo reads on to 150 and the
    // cursor returns to index 149; if only 120 rows exist, it lands on the last.
    const int rec = RecNo();
    runCommand(true);
    fetchUpTo(rec);
    if (rec > 0 && !m_rows.isEmpty()) {
        m_cur = qMin(rec, int(m_rows.size())) - 1;
        m_bof = false;
        m_eof = false;
        emitCurrent();
    }
}

// ---- calculated and lookup fields

bool DataSet::hasCalcFields() const
{
    for (const auto &f : m_fields)
        if (!f->isDataField())
            return true;
    return false;
}

std::vector<DataSet::LookupStep> DataSet::lookupSteps() const
{
    std::vector<LookupStep> steps;
    const auto single = [](const QString &names) { return !names.contains(QLatin1Char(';')); };
    for (const auto &f : m_fields) {
        // Lookups whose source is missing or closed get no step, and their values are left as
        // held.
        if (f->Kind != FieldClass::Lookup || !f->LookupDataSet || !f->LookupDataSet->Active())
            continue;
        LookupStep step;
        step.field = f.get();
        // A single key, single source key and single result use the key index; otherwise the step
        // keeps null pointers, and lookupValue goes through Lookup.
        if (single(f->KeyFields) && single(f->LookupKeyFields) && single(f->LookupResultField)) {
            step.key = FindField(f->KeyFields.trimmed());
            step.sourceKey = f->LookupDataSet->FindField(f->LookupKeyFields.trimmed());
            step.result = f->LookupDataSet->FindField(f->LookupResultField.trimmed());
        }
        steps.push_back(step);
    }
    return steps;
}

QVariant DataSet::lookupValue(const LookupStep &step, const Row &values) const
{
    const Field *f = step.field;
    DataSet *source = f->LookupDataSet;
    if (step.key && step.sourceKey && step.result) { // one key, one result: through the key index
        const QVariant key = values.value(step.key->m_index);
        // The source is read to its end first, so the index covers every row.
        source->ensureAllRows();
        const int r = source->findIndexedRow(step.sourceKey, key);
        // -2 means the index cannot answer, so Lookup decides; any other negative value means no
        // match and gives null.
        if (r != -2)
            return r < 0 ? QVariant() : source->m_rows.at(r).values.value(step.result->m_index);
        return source->Lookup(f->LookupKeyFields, key, f->LookupResultField);
    }
    QVariantList vals;
    for (const QString &k : f->KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const Field *kf = FindField(k.trimmed());
        vals << (kf ? values.value(kf->m_index) : QVariant());
    }
    // One key is passed as a value, several as a list in KeyFields order.
    return source->Lookup(f->LookupKeyFields, vals.size() == 1 ? vals.first() : QVariant(vals), f->LookupResultField);
}

void DataSet::calcRow(int row)
{
    calcRow(row, lookupSteps());
}

void DataSet::calcRow(int row, const std::vector<LookupStep> &steps)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // The state is saved, so that a calculation started from inside another one restores the outer
    // one.
    const int savedCalc = m_calcRow;
    const DataSetState savedState = m_state;
    // The row is worked on unpacked and packed again once, however many fields it calculates.
    Row savedValues = std::move(m_calcValues);
    m_calcValues = m_rows.at(row).values.toRow();
    m_calcRow = row;
    m_state = DataSetState::CalcFields;
    // The destructor writes the worked values back, packed again if they were packed, and restores
    // the saved row, state and values even when OnCalcFields throws.
    struct Restore {
        DataSet *ds;
        int row;
        int calc;
        DataSetState st;
        Row values;
        ~Restore()
        {
            PackedRow &held = ds->m_rows[row].values;
            held = held.isPacked() ? PackedRow::packed(ds->m_calcValues) : PackedRow(ds->m_calcValues);
            ds->m_calcValues = std::move(values);
            ds->m_calcRow = calc;
            ds->m_state = st;
        }
    } restore{this, row, savedCalc, savedState, std::move(savedValues)};
    Row &values = m_calcValues;
    // Steps come in field order because lookupSteps walks m_fields in that same order.
    auto step = steps.cbegin(); // in the order of the fields, as the fields are gone through
    for (const auto &f : m_fields) {
        if (f->Kind == FieldClass::Calculated) {
            // Calculated fields are cleared for OnCalcFields to fill.
            values[f->m_index] = QVariant();
        } else if (step != steps.cend() && step->field == f.get()) {
            if (f->LookupDataSet->Active())
                values[f->m_index] = f->coerce(lookupValue(*step, values));
            ++step;
        }
    }
    // While m_calcRow is set, fieldValue and setFieldValue work on m_calcValues, so the handler
    // sees and sets this row.
    DoOnCalcFields();
}

void DataSet::calcRows(int first, int last)
{
    const std::vector<LookupStep> steps = lookupSteps();
    for (int r = first; r <= last; ++r)
        calcRow(r, steps);
}

void DataSet::calcAll()
{
    if (!hasCalcFields())
        return;
    calcRows(0, int(m_rows.size()) - 1);
}

// ---- values

QVariant DataSet::fieldValue(int index) const
{
    // During a calculation, reads come from the worked row, not the cursor row.
    if (m_calcRow >= 0 && m_calcRow < m_rows.size())
        return m_calcValues.value(index);
    const int row = m_cur;
    if (row < 0 || row >= m_rows.size() || index < 0)
        return QVariant();
    return m_rows.at(row).values.value(index);
}

QVariant DataSet::fieldOldValue(int index) const
{
    // In edit, the values from before the edit are returned; in insert there are none.
    if (m_state == DataSetState::Edit && index >= 0 && index < m_oldValues.size())
        return m_oldValues.at(index);
    if (m_state == DataSetState::Insert)
        return QVariant();
    return fieldValue(index);
}

QVariant DataSet::valueAt(int row, int field) const
{
    // Rows read on demand are fetched up to the one asked for.
    ensureRows(row + 1);
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    return m_rows.at(row).values.value(field);
}

void DataSet::setFieldValue(Field *f, const QVariant &v)
{
    // During a calculation, a value goes into the worked row with no checks or signals.
    if (m_state == DataSetState::CalcFields) {
        if (m_calcRow >= 0 && f->m_index < m_calcValues.size())
            m_calcValues[f->m_index] = f->coerce(v);
        return;
    }
    // Data fields need edit or insert; calculated and lookup fields can be set in any state.
    if (f->isDataField() && m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DbError(QStringLiteral("Veri kümesi düzenleme ya da ekleme durumunda değil: ") + f->FieldName);
    if (f->ReadOnly)
        throw DbError(QStringLiteral("Alan değiştirilemez: ") + f->FieldName);
    if (m_cur < 0)
        return;
    const QVariant value = f->coerce(v);
    // OnValidate may throw before the value is stored.
    if (f->OnValidate)
        f->OnValidate(*f, value);
    m_rows[m_cur].values[f->m_index] = value;
    rowsChanged();
    if (f->isDataField())
        m_modified = true;
    if (f->OnChange)
        f->OnChange(*f);
    // A changed data field recalculates the current row.
    if (f->isDataField() && hasCalcFields())
        calcRow(m_cur);
    emitRecord(m_cur);
}

// ---- events

void DataSet::DoBeforeOpen() { if (BeforeOpen) BeforeOpen(*this); }
void DataSet::DoAfterOpen() { if (AfterOpen) AfterOpen(*this); }
void DataSet::DoBeforeClose() { if (BeforeClose) BeforeClose(*this); }
void DataSet::DoAfterClose() { if (AfterClose) AfterClose(*this); }
void DataSet::DoBeforeInsert() { if (BeforeInsert) BeforeInsert(*this); }
void DataSet::DoAfterInsert() { if (AfterInsert) AfterInsert(*this); }
void DataSet::DoBeforeEdit() { if (BeforeEdit) BeforeEdit(*this); }
void DataSet::DoAfterEdit() { if (AfterEdit) AfterEdit(*this); }
void DataSet::DoBeforePost() { if (BeforePost) BeforePost(*this); }
void DataSet::DoAfterPost() { if (AfterPost) AfterPost(*this); }
void DataSet::DoBeforeCancel() { if (BeforeCancel) BeforeCancel(*this); }
void DataSet::DoAfterCancel() { if (AfterCancel) AfterCancel(*this); }
void DataSet::DoBeforeDelete() { if (BeforeDelete) BeforeDelete(*this); }
void DataSet::DoAfterDelete() { if (AfterDelete) AfterDelete(*this); }
void DataSet::DoBeforeScroll() { if (BeforeScroll) BeforeScroll(*this); }
void DataSet::DoAfterScroll() { if (AfterScroll) AfterScroll(*this); }
void DataSet::DoOnNewRecord() { if (OnNewRecord) OnNewRecord(*this); }
void DataSet::DoOnCalcFields() { if (OnCalcFields) OnCalcFields(*this); }

// ---- signals (held back while controls are disabled)

void DataSet::emitReset()
{
    if (!ControlsDisabled())
        emit dataReset();
}

void DataSet::emitCurrent()
{
    if (!ControlsDisabled())
        emit currentChanged(m_cur);
}

void DataSet::emitRecord(int row)
{
    if (!ControlsDisabled())
        emit recordChanged(row);
}

void DataSet::DisableControls()
{
    // Only the first disable records the version and the row; nested calls just count.
    if (m_disableCount++ == 0) {
        m_versionAtDisable = m_rowsVersion;
        m_rowAtDisable = m_cur;
    }
}

void DataSet::EnableControls()
{
    // An enable without a matching disable is ignored.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0) {
        // A walk over the rows that changed nothing and came back leaves the views as they are.
        const bool changed = m_rowsVersion != m_versionAtDisable;
        if (changed)
            emit dataReset();
        if (changed || m_cur != m_rowAtDisable)
            emit currentChanged(m_cur);
    }
}

DbError DataSet::namedError(const QString &text) const
{
    return DbError(objectName().isEmpty() ? text : text + QStringLiteral(": ") + objectName());
}

void DataSet::checkActive() const
{
    if (!Active())
        throw namedError(QStringLiteral("Veri kümesi kapalı"));
}

} // namespace core
