#pragma once
// The dataset machinery under TDDSet: rows held client-side, a current record, the states
// inactive/browse/edit/insert, fields, events, posting through generated INSERT/UPDATE/DELETE
// with bound values by the table's key, master-detail through parameters, locate, bookmarks and
// disabling controls. Views follow it through its signals (see ddsetmodel.h).
#include "core/dataset/field.h"
#include "core/dataset/packedrow.h"
#include "core/db/connectionclient.h"
#include "core/db/dbtypes.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TMoravinDB;

namespace core {

class RowCursor;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };
// How changes reach the database: at once (optimistic), never (read-only: edit, insert and delete
// are refused), or kept client-side until UpdateBatch sends them in one transaction.
enum class LockType { Optimistic, ReadOnly, BatchOptimistic };
enum class LocateOption { CaseInsensitive, PartialKey };
using LocateOptions = EnumSet<LocateOption>;
using Bookmark = qint64; // 0: none

class DataSet : public QObject, public ConnectionClient
{
    Q_OBJECT
public:
    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    using Event = std::function<void(DataSet &)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnNewRecord, OnCalcFields;

    // Connection and command
    TMoravinDB *Connection() const { return m_connection; }
    void setConnection(TMoravinDB *db);
    QString CommandText;
    bool ParamCheck = true; // ":NAME" in the command text are parameters
    int CommandTimeout = 30;

    // Parameters by name (master-detail fills them from the master's fields).
    QVariant ParamValue(const QString &name) const;
    void setParamValue(const QString &name, const QVariant &value);
    void clearParams() { m_params.clear(); }
    // The master: whenever its record changes, the parameters named like MasterFields
    // (";"-separated master field names) get its values and the dataset runs its command again.
    void setMasterSource(DataSet *master, const QString &masterFields);
    DataSet *MasterSource() const { return m_master; }
    QString MasterFields() const { return m_masterFields; }
    // Off (the default): a detail runs its command again on every change of the master's record
    // (scroll, post, cancel, reopen). On: only when the link values change or the master is
    // reopened, so posting the master does not read all of its details again.
    bool RequeryOnLinkChange = false;
    // The ORDER BY the rows are held in ("H,COUNTER"; DESC after a name reverses it; the names
    // are fields of the dataset): a row this dataset posts moves to where running the command
    // again would put it. Empty: posted rows stay where they were entered.
    QString KeepOrder;

    // Fields. Fields added while inactive are persistent: the dataset shows only them.
    Field *AddField(const QString &name, FieldKind kind, int size = 0, FieldClass cls = FieldClass::Data);
    Field *AddLookupField(const QString &name, FieldKind kind, int size, const QString &keyFields,
                          DataSet *lookupDataSet, const QString &lookupKeyFields,
                          const QString &lookupResultField);
    void RemovePersistentFields();
    bool hasPersistentFields() const { return m_persistent; }
    int FieldCount() const { return int(m_fields.size()); }
    Field *Fields(int i) const { return m_fields.at(size_t(i)).get(); }
    Field *FindField(const QString &name) const;
    Field *FieldByName(const QString &name) const; // throws DbError when missing
    QStringList FieldNames() const;

    // State
    bool Active() const { return m_state != DataSetState::Inactive; }
    DataSetState State() const { return m_state; }
    void Open();
    void Close();
    void setActive(bool on) { on ? Open() : Close(); }
    // Runs the command again, keeping the record number where it can.
    void Refresh();

    // On (set while closed): an open reads the first rows only, when the engine can hold the
    // query open, and the rest as they are asked for: a view scrolling to them, moving to them,
    // or anything that needs every row (the record count counts them on the query's snapshot;
    // Last, searching, sorting, appending and rowCount read the rest). Off: every row at once.
    bool FetchOnDemand = false;
    // Rows not yet read from the query.
    bool canFetchMore() const { return m_cursor != nullptr; }
    // Reads up to `count` more rows after those held.
    void fetchMore(int count);
    void fetchAll();

    // Navigation
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const { return m_cur < 0 ? 0 : m_cur + 1; } // 1-based
    void setRecNo(int recNo);

    // Changes
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    bool Modified() const { return m_modified; }
    // Posts a changed record, cancels an unchanged one.
    void CheckBrowseMode();
    // Reads the current record again from its table, found by its key, while browsing: another
    // station may have changed it since it was read. False, and nothing changes, when the row is
    // no longer there.
    bool RefreshRecord();

    // Lock type; set while the dataset is closed.
    LockType lockType() const { return m_lockType; }
    void setLockType(LockType type);
    // The record can be changed: open, not read-only, with a table to write to.
    bool CanModify() const;
    // Batch-optimistic: posts and deletions not yet sent.
    bool UpdatesPending() const;
    // Sends the pending posts and deletions in one transaction, after posting the record being
    // edited. A failure rolls all of them back and keeps them pending.
    void UpdateBatch();
    // Drops the pending changes: the rows are again as they were read (or last sent).
    void CancelBatch();
    // The connection its statements go to: the one it was opened on, else its own or the fallback.
    TMoravinDB *WriteConnection() const;

    // The rows, the current record and its state as they are now, to put the dataset back when
    // the transaction its posts and batches went into is rolled back.
    struct Snapshot;
    Snapshot TakeSnapshot() const;
    void RestoreSnapshot(const Snapshot &snapshot);

    // Controls that hold a typed value not yet in the record hand it over when UpdateRecord
    // runs; Post and CheckBrowseMode run it first. An updater goes with its owner.
    void UpdateRecord();
    void addRecordUpdater(QObject *owner, std::function<void()> update);
    void removeRecordUpdater(QObject *owner);

    // Search: keyFields ";"-separated, keyValues one value or a QVariantList.
    bool Locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options = {});
    QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields) const;

    // Puts the rows in the order of the field's values (nulls first, texts by the locale), the
    // current record kept; only while browsing. Throws DbError for an unknown field.
    void SortBy(const QString &fieldName);

    Bookmark GetBookmark() const;
    // The bookmark of a row (0-based) without moving to it; 0 when out of range.
    Bookmark bookmarkAt(int row) const;
    // The row of a bookmark; -1 when it is not (any longer) in the rows.
    int rowOfBookmark(Bookmark b) const;
    bool BookmarkValid(Bookmark b) const;
    void GotoBookmark(Bookmark b);

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Rows for views: every row (the rest read first), or the rows read so far.
    int rowCount() const;
    int fetchedRowCount() const { return int(m_rows.size()); }
    int currentRow() const { return m_cur; }
    // Reads the rows up to `row` first when they are not held yet.
    QVariant valueAt(int row, int field) const;

    // The table that generated statements change; empty when the dataset cannot be changed.
    virtual QString UpdateTableName() const;

    // Used by fields and the connection.
    QVariant fieldValue(int index) const;
    QVariant fieldOldValue(int index) const;
    void setFieldValue(Field *f, const QVariant &v);
    void connectionDestroyed(TMoravinDB *db) override;
    bool clientActive() const override { return Active(); }
    void closeForConnection() override { Close(); }

signals:
    void stateChanged();
    void dataReset();              // opened, closed or filled again
    void currentChanged(int row);  // the current record moved
    void recordChanged(int row);   // values of a row changed
    void rowInserted(int row);
    void rowRemoved(int row);
    void rangeChanged(int first, int last); // values of a range of rows changed (a row moved in it)
    void rowsAppended(int first, int last); // rows read from the query after the first ones

protected:
    // The dataset's own steps; overrides call the base to run the event.
    virtual void DoBeforeOpen();
    virtual void DoAfterOpen();
    virtual void DoBeforeClose();
    virtual void DoAfterClose();
    virtual void DoBeforeInsert();
    virtual void DoAfterInsert();
    virtual void DoBeforeEdit();
    virtual void DoAfterEdit();
    virtual void DoBeforePost();
    virtual void DoAfterPost();
    virtual void DoBeforeCancel();
    virtual void DoAfterCancel();
    virtual void DoBeforeDelete();
    virtual void DoAfterDelete();
    virtual void DoBeforeScroll();
    virtual void DoAfterScroll();
    virtual void DoOnNewRecord();
    virtual void DoOnCalcFields();
    // After a batch was sent, or dropped by CancelBatch.
    virtual void DoAfterUpdateBatch() {}
    virtual void DoAfterCancelBatch() {}

    // The connection used when none is set.
    virtual TMoravinDB *FallbackConnection() const { return nullptr; }
    TMoravinDB *EffectiveConnection() const;

    // The generated statements of a post or delete.
    virtual void InternalInsert();
    virtual void InternalUpdate();
    virtual void InternalDelete();

private:
    struct Record {
        qint64 id = 0;
        PackedRow values;
    };

    void bindFields(const QList<ColumnInfo> &columns);
    // Which result column each field reads, and whether its values need converting.
    void mapColumns(const QList<ColumnInfo> &columns);
    void appendRows(QList<Row> &rows);
    void loadRows(ResultSet &rs);
    // Rows from the query held open: a further `count`, or until `count` rows are held.
    void fetchRows(int count, bool announce);
    void fetchUpTo(int count);
    void ensureRows(int count) const { if (m_cursor && m_rows.size() < count) const_cast<DataSet *>(this)->fetchUpTo(count); }
    void ensureAllRows() const { if (m_cursor) const_cast<DataSet *>(this)->fetchAll(); }
    void runCommand(bool keepFields);
    void requeryFromMaster();
    QVariant masterLinkValue(const QString &name) const;
    bool linkValuesChanged() const;
    void placePostedRow();
    // The fields a lookup field reads, found by name once for the rows calculated together.
    struct LookupStep {
        Field *field = nullptr;
        const Field *key = nullptr;        // one key field of this dataset, else null
        const Field *sourceKey = nullptr;  // one key field of the source, else null
        const Field *result = nullptr;     // one result field of the source, else null
    };
    std::vector<LookupStep> lookupSteps() const;
    QVariant lookupValue(const LookupStep &step, const Row &values) const;
    void calcRow(int row);
    void calcRow(int row, const std::vector<LookupStep> &steps);
    void calcRows(int first, int last);
    void calcAll();
    bool hasCalcFields() const;
    void moveTo(int row);
    void checkActive() const;
    // A refusal naming the dataset when it has a name.
    DbError namedError(const QString &text) const;
    void checkCanModifyState() const;
    void newRecord(bool atEnd);
    void emitReset();
    void emitCurrent();
    void emitRecord(int row);
    void finishInsertFailure(int row);
    int findRow(const QString &keyFields, const QVariant &keyValues, LocateOptions options) const;
    // Exact search on one text field through a hash of its values (lookup fields hit this once
    // per row and field of their dataset); -2 when the index does not serve the search.
    int findIndexedRow(const Field *field, const QVariant &keyValue) const;
    void rowsChanged() { ++m_rowsVersion; }

    // statements
    struct KeyPart {
        QString column;
        QVariant value;
        // Set when the row is found by all its values: each is compared as it was read.
        const Field *field = nullptr;
    };
    QString checkedTable() const;
    bool belongsToTable(const Field *f, const QString &table) const;
    QList<KeyPart> whereParts(const QString &table, const Row &values) const;
    QString whereClause(const QList<KeyPart> &parts, QVariantList &binds) const;
    static QString readValueCheck(const Field *f, const QVariant &old, QVariantList &binds, bool server);
    TMoravinDB *statementConnection() const;
    void insertRow(int row);
    void updateRow(int row, const Row &oldValues);
    void deleteRow(const Row &values);
    void sendBatch();

    TMoravinDB *m_connection = nullptr;
    TMoravinDB *m_openedOn = nullptr;
    std::vector<std::unique_ptr<Field>> m_fields;
    mutable QHash<QString, int> m_fieldIndex; // upper-cased name -> position in m_fields
    mutable size_t m_fieldIndexOf = size_t(-1); // the number of fields it was built for
    bool m_persistent = false;
    QList<Record> m_rows;
    int m_cur = -1;
    int m_calcRow = -1;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;
    DataSetState m_state = DataSetState::Inactive;
    Row m_oldValues; // values of the record being edited
    Row m_calcValues; // the row whose calculated fields are being worked out
    std::unique_ptr<RowCursor> m_cursor; // the query held open while rows remain
    qint64 m_cursorRead = 0;              // rows read from it
    QVector<int> m_sourceColumn;          // per field: its result column, -1 for none
    QVector<bool> m_convert;              // per field: the column's values need converting
    qint64 m_nextId = 1;
    int m_disableCount = 0;
    QHash<QString, QVariant> m_params;
    QPointer<DataSet> m_master;
    QString m_masterFields;
    QList<QMetaObject::Connection> m_masterLinks;
    LockType m_lockType = LockType::Optimistic;
    QList<Record> m_batchRows; // batch-optimistic: the rows as read or last sent
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_updaters;
    QString m_lastSql;
    QVariantList m_lastBinds;
    // Bumped by every change of the rows or their values; the key index is valid for one version.
    quint64 m_rowsVersion = 0;
    quint64 m_versionAtDisable = 0; // the rows and the current row when the controls went off
    int m_rowAtDisable = -1;
    struct KeyIndex {
        quint64 version = ~quint64(0);
        int field = -1;
        QHash<QString, int> rows; // first row of each value
        int nullRow = -1;         // first row without a value
    };
    mutable KeyIndex m_keyIndex;
};

struct DataSet::Snapshot {
    QList<Record> rows;
    QList<Record> batchRows;
    Row oldValues;
    int cur = -1;
    DataSetState state = DataSetState::Inactive;
    bool modified = false;
    bool bof = true;
    bool eof = true;
};

// Parses ":NAME" parameters outside quotes, brackets and comments into "?" and the names in order.
QString parseParameters(const QString &sql, QStringList *names);

} // namespace core
