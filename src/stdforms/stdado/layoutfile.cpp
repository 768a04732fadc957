/*
 * Pure helpers for the list form's layout file: its path, the "caption,width" column values stored
 * in it, the widths the column chooser hands out and the captions of the key tabs.
 */
#include "stdforms/stdado/layoutfile.h"

#include "platform/paths.h"
#include "stdforms/stddev/formtexts.h"

namespace stdforms::stdado {

namespace {

const int kDefaultWidth = 30;

} // namespace

QString LayoutFileBase(const QString &formName, const QString &caption)
{
    const QString name = formName == QLatin1String("FGeneric") ? caption : formName;
    return stdforms::SafePathPart(name.left(8));
}

QString LayoutFilePath(const QString &base)
{
    return nvx::programPath(QStringLiteral("Tnm\\") + base + QStringLiteral(".tnm"));
}

ColumnValue ParseColumnValue(const QString &value)
{
    ColumnValue out;
    bool ok = false;
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0) {
        const int width = value.trimmed().toInt(&ok);
        // Without a comma the whole value is the width: "45" gives width 45 and no caption, while
        // "Ad" gives width 30.
        out.width = ok ? width : kDefaultWidth;
        return out;
    }
    // The caption keeps its spaces, and only the width is trimmed: "Ad,120" gives "Ad" and 120.
    out.caption = value.left(comma);
    const int width = value.mid(comma + 1).trimmed().toInt(&ok);
    out.width = ok ? width : kDefaultWidth;
    return out;
}

bool ColumnValueReads(const QString &value)
{
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    const QString width = (comma < 0 ? value : value.mid(comma + 1)).trimmed();
    // An empty width, as in "Ad,", reads; "Ad" alone or "Ad,-5" does not.
    if (width.isEmpty())
        return true;
    bool ok = false;
    return width.toInt(&ok) >= 0 && ok;
}

QString ColumnValueText(const QString &caption, int width)
{
    return caption + QLatin1Char(',') + QString::number(width);
}

QList<int> ChooserWidths(int gridWidth, int chosen)
{
    QList<int> widths;
    if (chosen <= 0)
        return widths;
    const int divisor = chosen > 15 ? 20 : chosen;
    // A grid 400 wide with 3 chosen gives each = 361 / 3 = 120, so the widths are 120, 120 and
    // max(30, 400 - 240 - 45) = 115.
    const int each = (gridWidth - 39) / divisor;
    for (int i = 0; i < chosen - 1; ++i)
        widths << each;
    widths << qMax(kDefaultWidth, gridWidth - each * (chosen - 1) - 45);
    return widths;
}

QStringList KeyTabCaptions(const std::function<QString(int key)> &valueOf)
{
    QStringList tabs{QStringLiteral("&0 HEPSI")};
    // Every key from 1 to 100 is asked for, and the "&" makes the number the tab's shortcut.
    for (int n = 1; n <= 100; ++n) {
        const QString value = valueOf(n);
        if (!value.isEmpty())
            tabs << QLatin1Char('&') + QString::number(n) + QLatin1Char(' ') + value;
    }
    return tabs;
}

} // namespace stdforms::stdado
