#pragma once
// Deleting the selected rows of a list: the question with their count, the deletion from the
// last row up, and the database's refusal in the system's words.
#include <QList>
#include <QString>

class TDDSet;

namespace stdforms {

// "<count> Adet Seçili Kayıt Silinecektir. Emin misiniz ? ", the sentence translated.
QString DeleteQuestion(int count);

// The database's refusal of a delete: on SQL Server a reference conflict names the table that
// holds related rows (in the older and the current wording, anywhere in the message, since the
// driver puts its own prefix first); any other message stays as it is.
QString DeleteErrorText(const QString &message, bool sqlServer);
inline const QString kRelatedRowsText =
    QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: ");

// The dataset's connection (or the framework's) is a SQL Server.
bool OnSqlServer(const TDDSet *ds);

// Deletes the rows (0-based), from the last up so the others keep their numbers; a
// batch-optimistic dataset then sends its batch. With translateErrors a refused delete is raised
// (nvx::Refusal) in DeleteErrorText's words, else the database error goes on as it is.
void DeleteRows(TDDSet *ds, QList<int> rows, bool translateErrors);

} // namespace stdforms
