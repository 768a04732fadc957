#pragma once
// TDDSet: the dataset of nearly every table and query. Without a command text it builds its
// SELECT from its e-properties; it falls back to the framework connection, refuses the kinds of
// change not allowed for it, turns empty numeric fields into 0 before saving, writes audit rows
// into LOG while its connection carries a user code, and draws the integer key of a new record
// from SAYACLAR.
#include "core/dataset/dataset.h"

#include <optional>

enum TUpdateKind { ukModify, ukInsert, ukDelete };
using TUpdateKinds = core::EnumSet<TUpdateKind>;

enum TEFilterOptions { foNotUseFilter, foNotUseUserFilter, foNotUseSubeFilter };
using TeFilterOption = core::EnumSet<TEFilterOptions>;

class TDDSet : public core::DataSet
{
    Q_OBJECT
public:
    explicit TDDSet(QObject *parent = nullptr);
    ~TDDSet() override;

    QString eTableName;
    QString eFilter;
    QString eOrder;
    QString eTop;
    QString eColumns;
    bool eNotClrCT = false;
    bool eSubeZorunlu = false;
    bool eDistinct = false;
    bool eNotSetNumFZero = false;
    QString eFilterUser;
    QString eFilterSube;
    TeFilterOption eFilterOptions;
    TUpdateKinds eAllowedUpdateKinds = {ukModify, ukInsert, ukDelete};

    void seteFilterOptions(TeFilterOption value) { eFilterOptions = value; }

    // The SELECT the properties describe.
    QString BuildSelect() const;
    // eTableName, else the word after the first "FROM " of the command text.
    QString TableNameFind() const;
    // The next key of the table from SAYACLAR; refuses (nvx::Refusal) when it cannot be drawn.
    qint64 NextKey();

    QString UpdateTableName() const override;

protected:
    void DoBeforeOpen() override;
    void DoAfterClose() override;
    void DoBeforeDelete() override;
    void DoAfterDelete() override;
    void DoBeforeEdit() override;
    void DoBeforeInsert() override;
    void DoBeforePost() override;
    void DoAfterPost() override;
    void DoOnNewRecord() override;
    void DoAfterUpdateBatch() override;
    void DoAfterCancelBatch() override;
    TMoravinDB *FallbackConnection() const override;

private:
    struct AuditRow {
        QString operation;
        QString table;
        QString change;
        QString content;
        QString recordNo;
        bool cutRecordNo = true;
    };
    void setNullNumericsToZero();
    std::optional<AuditRow> auditOfPost() const;
    AuditRow auditOfDelete() const;
    void writeAudit(const AuditRow &row);
    // Written now, or once the batch holding the change has been sent.
    void auditChange(const AuditRow &row);
    TMoravinDB *auditConnection() const;

    std::optional<AuditRow> m_pendingAudit;
    QList<AuditRow> m_batchAudits;
};

// Closes the dataset, lets it build its SELECT again when it has a table and a filter, opens it.
void Reopen(TDDSet *ds);
// Adds to the dataset's table every persistent data field that the table lacks, then opens it.
void AddMissingFields(TDDSet *ds);
// The column type of a field for ALTER TABLE ... ADD, per dialect; empty when there is none.
QString AddFieldType(const core::Field *f, bool sqlServer);
