#pragma once
// Small SQL pieces shared by the order and bill routines.
#include <QList>
#include <QString>
#include <QVariant>

#include <exception>

class TDDSet;
class TMoravinDB;

namespace pos::billing {

// A line as a ticket or the printed bill showed it: its key and the values of seenColumns().
struct LineSeen {
    qint64 key = 0;
    QVariantList values;
};
// URUNKODU, ACIKLAMA, ADET, BIRIMFIYAT and H: what a ticket or a bill shows of a line.
const QStringList &seenColumns();
// The lines of a dataset over ADSSATIR (rows without a key left out).
QList<LineSeen> linesSeen(TDDSet *ds);
// Sets the flag (SIP or YAZ) of the bill's lines that still hold what was seen; a line another
// station changed or deleted since is left alone, so it is sent or printed again as it now is.
// Errors are thrown.
void markLinesSeen(TMoravinDB *db, const QString &flag, const QString &billNo, const QList<LineSeen> &lines);

// The flag literal of the dialect: "1" on SQL Server, "TRUE" on the file engine.
QString sqlTrue();
// Keys as a comma-separated list of whole numbers (never text from the data).
QString numberList(const QList<qint64> &keys);

// Sets a flag for a scope (when `on`) and gives it back its value on the way out, so a scope
// inside another of the same flag leaves it set for the rest of the outer one.
class FlagScope
{
public:
    explicit FlagScope(bool &flag, bool on = true)
        : m_flag(flag)
        , m_was(flag)
    {
        if (on)
            m_flag = true;
    }
    ~FlagScope() { m_flag = m_was; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
    bool m_was;
};

} // namespace pos::billing
