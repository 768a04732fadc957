// Exchange rates from DOVIZISL.
#include "core/fsdm/counters.h"

#include "core/dataset/ddset.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"
#include "core/fsdm/sqlroutines.h"

#include <QRegularExpression>

namespace {

// The column goes into the statement as a name, so it must be a plain rate column name.
bool isRateColumn(const QString &column)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return column.left(3).toUpper() == QLatin1String("KUR") && plain.match(column).hasMatch();
}

QString rateColumn(const QString &column)
{
    if (column.isEmpty())
        return QStringLiteral("KUR3");
    if (isRateColumn(column))
        return column;
    const QString standard = GetParam(core::keys::SecSistem, core::keys::KeyStandardRateColumn, QStringLiteral("KUR3"));
    return isRateColumn(standard) ? standard : QStringLiteral("KUR3");
}

} // namespace

double GetRate(const QString &currency, const QString &column, const QDate &date)
{
    if (currency.isEmpty() || !FSDM)
        return 1.0;
    RunSQL(QStringLiteral("SELECT ") + rateColumn(column) + QStringLiteral(" AS SONUC FROM DOVIZISL WHERE TARIH=")
           + SqlDate(date) + QStringLiteral(" AND KODU=") + SqlQuote(currency));
    TDDSet *q = FSDM->q;
    double rate = 0.0; // a failed read counts as no rate
    if (q->Active())
        rate = q->Eof() ? 1.0 : q->FieldByName(QStringLiteral("SONUC"))->AsFloat();
    q->Close();
    return rate == 0.0 ? 1.0 : rate;
}
