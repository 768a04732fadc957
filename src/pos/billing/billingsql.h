#pragma once
// Small SQL pieces shared by the order and bill routines.
#include <QList>
#include <QString>
#include <QVariant>

#include <exception>

namespace pos::billing {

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
