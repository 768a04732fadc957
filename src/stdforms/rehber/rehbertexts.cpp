/*
 * Holds the address book's import statement, the design-time choice lists, the reading and writing
 * of the choice files, and the mailto builder. LoadChoiceFile reads a choice file through
 * ReadChoiceFile. When that read fails, it writes the design items into the file in the CRLF form
 * that ReadChoiceFile reads back, and returns those items.
 */
#include "stdforms/rehber/rehbertexts.h"

#include "platform/text/textfile.h"

namespace stdforms::rehber {

const QString ImportAccountsSql = QStringLiteral(
    "INSERT INTO REHBER ( ADISOYADI, ISADRES, ISADRES2, EMAIL, CEPTEL, ISFAXNO, ISTEL, ISTEL2,GRUBU,ISADRES3 )  "
    "SELECT CARI.UNVANI, CARI.ADRES1, CARI.ADRES2, CARI.EMAIL, CARI.GSM, CARI.FAX, CARI.TEL1, CARI.TEL2,CARI.GRUBU,"
    "CARI.STATUSU FROM CARI WHERE  CARI.UNVANI NOT IN (SELECT ADISOYADI FROM REHBER WHERE ADISOYADI IS NOT NULL)");

QStringList CorrespondenceItems()
{
    return {QStringLiteral("EV"), QStringLiteral("IS"), QStringLiteral("EMAIL")};
}

QStringList GenderItems()
{
    return {QStringLiteral("Bay"), QStringLiteral("Bayan")};
}

QStringList GroupItems()
{
    return {QStringLiteral("VIP"),      QStringLiteral("TOP VIP"),  QStringLiteral("BASIN"),
            QStringLiteral("PROTOKOL"), QStringLiteral("YURTDISI"), QStringLiteral("YONETICI"),
            QStringLiteral("BLACK"),    QStringLiteral("SAHIBI"),   QStringLiteral("ÖĞRENCİ"),
            QStringLiteral("ÖĞRETMEN"), QStringLiteral("İŞADAMI"),  QStringLiteral("MÜHENDİS"),
            QStringLiteral("AKADEMISYEN")};
}

bool ReadChoiceFile(const QString &path, QStringList &items)
{
    const nvx::TextFile file = nvx::readTextFile(path);
    if (!file.ok)
        return false;
    QString text = file.text;
    // CRLF becomes LF and one final line end is dropped, so "A\r\nB\r\n" and "A\nB" both give A
    // and B. An empty file gives no items rather than one empty item.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    items = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    return true;
}

QStringList LoadChoiceFile(const QString &path, const QStringList &designItems)
{
    QStringList items;
    if (ReadChoiceFile(path, items))
        return items;
    nvx::writeTextFile(path, designItems.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return designItems;
}

QString MailtoLink(const QStringList &addresses)
{
    // Empty entries are skipped, so "A", "", "B" gives "mailto:A;B;".
    QString link = QStringLiteral("mailto:");
    for (const QString &a : addresses)
        if (!a.isEmpty())
            link += a + QLatin1Char(';');
    return link;
}

} // namespace stdforms::rehber
