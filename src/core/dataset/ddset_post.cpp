// TDDSet before posting and on a new record: empty numerics to 0, the branch, the drawn key.
#include "core/dataset/ddset.h"

#include "core/db/moravindb.h"
#include "platform/dialogs.h"

void TDDSet::setNullNumericsToZero()
{
    using core::FieldKind;
    for (int i = 0; i < FieldCount(); ++i) {
        core::Field *f = Fields(i);
        // Fields whose name holds ID in capitals are skipped, so STOKID and SUBEID keep their
        // empty value. A null numeric such as MIKTAR becomes 0 and a null flag becomes false;
        // other kinds stay null.
        if (!f->isDataField() || !f->IsNull() || f->FieldName.contains(QLatin1String("ID")))
            continue;
        switch (f->DataType) {
        case FieldKind::SmallInt:
        case FieldKind::Integer:
        case FieldKind::Word:
        case FieldKind::LargeInt:
        case FieldKind::Float:
        case FieldKind::Currency:
        case FieldKind::BCD:
            f->setValue(QVariant(0));
            break;
        case FieldKind::Boolean:
            f->setValue(QVariant(false));
            break;
        default:
            break;
        }
    }
}

namespace {

// SUBEID "reads as 0": NULL, 0 or a text that is no number.
bool readsAsZero(const core::Field *f)
{
    // When AsLargeInt throws, as it does for a text that is no number, the value counts as zero.
    try {
        return f->AsLargeInt() == 0;
    } catch (const std::exception &) {
        return true;
    }
}

} // namespace

void TDDSet::DoBeforePost()
{
    m_pendingAudit.reset();
    // A failure while zeroing is shown, and the post goes on.
    if (!eNotSetNumFZero) {
        try {
            setNullNumericsToZero();
        } catch (const std::exception &e) {
            nvx::dialogs().message(nvx::MsgKind::Error, QStringLiteral("Null to Zero ") + QString::fromUtf8(e.what()));
        }
    }
    // The connection is set before SUBEID is read from it.
    if (!Connection())
        if (TMoravinDB *db = FallbackConnection())
            setConnection(db);
    // SUBEID takes the connection's branch only when it reads as zero; a branch already given is
    // kept.
    if (eSubeZorunlu) {
        core::Field *sube = FindField(QStringLiteral("SUBEID"));
        TMoravinDB *db = Connection();
        if (sube && db && !db->eSUBEID.isEmpty() && readsAsZero(sube))
            sube->setValue(db->eSUBEID);
    }
    // The audit row is built after the base hook has run, so it reflects the values as they will
    // be saved.
    core::DataSet::DoBeforePost();
    if (TMoravinDB *db = auditConnection(); db && !db->eUserCode.isEmpty())
        m_pendingAudit = auditOfPost();
}

void TDDSet::DoAfterPost()
{
    // The audit row follows the saved change, never a failed one.
    if (m_pendingAudit) {
        const AuditRow row = *m_pendingAudit;
        m_pendingAudit.reset();
        auditChange(row);
    }
    core::DataSet::DoAfterPost();
}

void TDDSet::DoOnNewRecord()
{
    core::DataSet::DoOnNewRecord();
    if (FieldCount() > 0) {
        core::Field *first = Fields(0);
        const QString upper = first->FieldName.toUpper();
        // The first field is numbered from NextKey only when the first ID in its upper-cased name
        // ends it (FISID yes, IDNO no), it is an integer kind, a data field, and not identity. A
        // refusal from NextKey stops the new record.
        const bool endsInId = upper.size() >= 2 && upper.indexOf(QLatin1String("ID")) == upper.size() - 2;
        const bool integer = first->DataType == core::FieldKind::Integer || first->DataType == core::FieldKind::SmallInt
            || first->DataType == core::FieldKind::Word;
        if (first->isDataField() && endsInId && integer && !first->AutoInc)
            first->setValue(QVariant(NextKey()));
    }
    // Here SUBEID is set whatever it holds, unlike in DoBeforePost, which keeps a branch already
    // given.
    if (eSubeZorunlu) {
        core::Field *sube = FindField(QStringLiteral("SUBEID"));
        TMoravinDB *db = Connection();
        if (sube && db && !db->eSUBEID.isEmpty())
            sube->setValue(db->eSUBEID);
    }
}
