#pragma once
// The rules of the address book that need no form: the import statement, the choice lists kept in
// text files beside the program and the address list of an e-mail.
#include <QString>
#include <QStringList>

namespace stdforms::rehber {

// The accounts whose title is not yet a contact's name become contacts. Contacts without a name
// are left out of the comparison: one NULL in the sub-select would stop every import.
extern const QString ImportAccountsSql;

// The design-time items of the choice lists.
QStringList CorrespondenceItems(); // DBYazisma
QStringList GenderItems();         // DBCins, Cins.txt
QStringList GroupItems();          // DBGrup, TelGrup.txt
inline const QString GenderFile = QStringLiteral("Cins.txt");
inline const QString GroupFile = QStringLiteral("TelGrup.txt");

// The lines of a choice file (a last line without its line end counts); false when it cannot be read.
bool ReadChoiceFile(const QString &path, QStringList &items);
// The file's lines; when it cannot be read, the design-time items, which are written into it.
QStringList LoadChoiceFile(const QString &path, const QStringList &designItems);

// "mailto:" and every address that is not empty, each followed by ";".
QString MailtoLink(const QStringList &addresses);

} // namespace stdforms::rehber
