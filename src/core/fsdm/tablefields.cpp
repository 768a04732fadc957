// Adding the columns a dataset's fields need to its table.
#include "core/fsdm/sqlroutines.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines_p.h"
#include "platform/dialogs.h"

void AddMissingTableFields(TDDSet *ds)
{
    if (!FSDM || !ds)
        return;
    // Borrows the shared scratch dataset q and saves its table name so it can be put back on every
    // path except an exception other than an abort.
    TDDSet *q = FSDM->q;
    const QString table = ds->eTableName;
    const QString oldTable = q->eTableName;
    q->Close();
    q->setConnection(FSDM->DB);
    q->eTableName = table;
    q->CommandText.clear(); // the dataset builds "SELECT  * FROM [table]"
    try {
        q->Open();
    } catch (const nvx::Abort &) {
        q->eTableName = oldTable;
        throw;
    } catch (const std::exception &e) {
        // After a failed open, q is not Active. Every data field of ds then counts as missing, and
        // an ALTER is attempted for each one.
        const QString text = q->CommandText.isEmpty() ? q->BuildSelect() : q->CommandText;
        // The answer changes nothing: a table is never created here.
        AskYesNo(text + Translate(QStringLiteral(" : Belirtilen Table Yok Yaratılsın mı ?")) + QLatin1Char('\r')
                 + core::errorText(e));
    }
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const core::Field *f = ds->Fields(i);
        // Calculated and other non-data fields are skipped; only columns the open table lacks are
        // added.
        if (!f->isDataField() || (q->Active() && q->FindField(f->FieldName)))
            continue;
        const QString type = AddFieldType(f, SqlServerMode);
        // A field type with no SQL equivalent is reported and skipped, and the loop goes on to the
        // next field.
        if (type.isEmpty()) {
            nvx::dialogs().message(nvx::MsgKind::Info,
                                   Translate(QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :")) + f->FieldName);
            continue;
        }
        try {
            // RunSQL3 throws statement errors instead of reporting them. Catching them per column
            // lets the remaining columns still be tried.
            RunSQL3(QStringLiteral("ALTER TABLE [") + table + QStringLiteral("] ADD ") + f->FieldName
                    + QLatin1Char(' ') + type);
        } catch (const core::DbError &e) {
            nvx::showException(e); // each column reports its own failure
        }
    }
    // q is closed and its table restored before ds reopens, so ds sees the new columns. An error
    // from ds->Open reaches the caller.
    q->Close();
    q->eTableName = oldTable;
    ds->Open();
}
