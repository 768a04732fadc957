// TDDSet audit rows in LOG: one row per insert, change and delete while the connection carries a
// user code. The values are bound, and the row is written once the change itself has succeeded.
#include "core/dataset/ddset.h"

#include "core/dataset/passwordcolumns.h"
#include "core/db/moravindb.h"
#include "platform/dialogs.h"
#include "platform/text/formats.h"

#include <QDate>
#include <QTime>

namespace {

QString textOf(const core::Field *f, const QVariant &v)
{
    return f->textOf(v);
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Empty values (null or invalid) equal only each other; any other values compare as QVariants.
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn;
    return a == b;
}

QString noApostrophes(QString s)
{
    // Apostrophes become spaces in the stored texts.
    return s.replace(QLatin1Char('\''), QLatin1Char(' '));
}

} // namespace

TMoravinDB *TDDSet::auditConnection() const
{
    // The same fallback rule as for posting: the dataset's connection, else the fallback
    // connection.
    return Connection() ? Connection() : FallbackConnection();
}

std::optional<TDDSet::AuditRow> TDDSet::auditOfPost() const
{
    const bool editing = State() == core::DataSetState::Edit;
    // An edit that changes no field's text (blobs ignored) writes no audit row; an insert always
    // does.
    if (editing) {
        bool changed = false;
        for (int i = 0; i < FieldCount() && !changed; ++i) {
            const core::Field *f = Fields(i);
            if (!f->isDataField() || f->DataType == core::FieldKind::Blob)
                continue;
            changed = textOf(f, f->OldValue()) != textOf(f, f->Value());
        }
        if (!changed)
            return std::nullopt;
    }
    AuditRow row;
    row.operation = editing ? QStringLiteral("YENILE") : QStringLiteral("EKLE");
    // The table name is cut to 15 characters here, but not in the delete row.
    row.table = TableNameFind().left(15);
    QString change = QStringLiteral("BP : ");
    QString content;
    for (int i = 0; i < FieldCount(); ++i) {
        const core::Field *f = Fields(i);
        // Password columns and non-data fields never appear in the row.
        if (!f->isDataField() || core::isPasswordColumn(f->FieldName))
            continue;
        // Each line is the name padded to 12, a colon, then for a changed field the old text with
        // a tab and an arrow, then the current text. FIYAT changed from 10 to 12 gives "FIYAT
        // : 10", a tab, "--> 12", and adds FIYAT:10->12 / to the summary.
        QString line = f->FieldName.leftJustified(12, QLatin1Char(' ')) + QLatin1Char(':');
        if (editing && !sameValue(f->OldValue(), f->Value())) {
            const QString oldText = textOf(f, f->OldValue());
            line += QLatin1Char(' ') + oldText + QLatin1Char('\t') + QStringLiteral("-->");
            change += f->FieldName + QLatin1Char(':') + oldText + QStringLiteral("->") + f->AsString() + QStringLiteral(" / ");
        }
        line += QLatin1Char(' ') + f->AsString();
        // A line of 1000 characters or more is left out of the content.
        if (line.size() < 1000)
            content += line + QLatin1Char('\r');
    }
    // The summary is cut to 100 characters after the apostrophes are replaced.
    row.change = noApostrophes(change).left(100);
    row.content = noApostrophes(content);
    // The record number is read when the row is written, after the save.
    row.cutRecordNo = true;
    return row;
}

TDDSet::AuditRow TDDSet::auditOfDelete() const
{
    AuditRow row;
    row.operation = QStringLiteral("SIL");
    row.table = TableNameFind();
    row.change = QStringLiteral("BD");
    QString content;
    for (int i = 0; i < FieldCount(); ++i) {
        const core::Field *f = Fields(i);
        if (!f->isDataField() || core::isPasswordColumn(f->FieldName))
            continue;
        content += f->FieldName.leftJustified(12, QLatin1Char(' ')) + QStringLiteral(": ") + f->AsString()
            + QLatin1Char('\r');
    }
    row.content = noApostrophes(content);
    row.cutRecordNo = false;
    // A delete's record number is the first field's text taken now, before the record is gone, and
    // it is not cut.
    row.recordNo = FieldCount() > 0 ? Fields(0)->AsString() : QString();
    return row;
}

void TDDSet::writeAudit(const AuditRow &row)
{
    TMoravinDB *db = auditConnection();
    // With no connection, no row is written and no error is raised.
    if (!db)
        return;
    QString recordNo = row.recordNo;
    if (row.cutRecordNo) // an insert's key is known only now
        recordNo = (FieldCount() > 0 ? Fields(0)->AsString() : QString()).left(25);
    // A failed audit write is shown and swallowed, so the saved change itself stands; a DbError's
    // own message is preferred over what().
    try {
        db->ExecSQL(QStringLiteral("INSERT INTO LOG (TARIH,SAAT,[USER],ISLEM,[TABLE],KAYITNO,DEGISIKLIK,ICERIK1) "
                                   "VALUES (?,?,?,?,?,?,?,?)"),
                    {QVariant(QDate::currentDate()), nvx::formatTime(QTime::currentTime()), db->eUserCode.left(15),
                     row.operation, row.table, recordNo, row.change, row.content});
    } catch (const std::exception &e) {
        const auto *dbe = dynamic_cast<const core::DbError *>(&e);
        nvx::dialogs().message(nvx::MsgKind::Error, QStringLiteral("Log Kaydedilemedi; ")
                                                        + (dbe ? dbe->message() : QString::fromUtf8(e.what())));
    }
}
