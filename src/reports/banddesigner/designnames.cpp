/*
 * Gives each object kind a name prefix and picks and checks the names of a design. The single
 * kKinds table feeds both kindPrefix overloads and kindOf; a kind missing from it falls back to
 * "Object" or to Memo. Names are refused by throwing through nvx::refuse.
 */
#include "reports/banddesigner/designnames.h"

#include "platform/dialogs.h"

namespace reports::design {

namespace {

struct KindName {
    ObjectKind kind;
    NodeType type;
    const char *prefix;
};

constexpr KindName kKinds[] = {
    {ObjectKind::Memo, NodeType::Memo, "Memo"},       {ObjectKind::Picture, NodeType::Picture, "Picture"},
    {ObjectKind::Line, NodeType::Line, "Line"},       {ObjectKind::Shape, NodeType::Shape, "Shape"},
    {ObjectKind::CheckBox, NodeType::CheckBox, "CheckBox"},
};

} // namespace

QString kindPrefix(ObjectKind kind)
{
    for (const auto &k : kKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.prefix);
    return QStringLiteral("Object");
}

QString kindPrefix(NodeType type)
{
    for (const auto &k : kKinds)
        if (k.type == type)
            return QString::fromLatin1(k.prefix);
    return QStringLiteral("Object");
}

ObjectKind kindOf(NodeType type)
{
    for (const auto &k : kKinds)
        if (k.type == type)
            return k.kind;
    return ObjectKind::Memo;
}

QString nextFreeName(const Report &report, const QString &prefix)
{
    // Gaps are filled first: with Memo1, Memo2 and Memo4 present the result is Memo3.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!report.findObject(name))
            return name;
    }
}

void checkName(const Report &report, const QString &name, const ReportNode *self)
{
    if (name.isEmpty())
        nvx::refuse(QStringLiteral("Ad boş olamaz."));
    // isLetterOrNumber accepts letters beyond ASCII, so names with Turkish letters pass.
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            nvx::refuse(QStringLiteral("Ad yalnızca harf, rakam ve \"_\" içerebilir: ") + name);
    const ReportNode *other = report.findObject(name);
    // Passing the node itself as self lets a node keep its own name, or change only its case.
    if (other && other != self)
        nvx::refuse(QStringLiteral("Bu ad kullanılıyor: ") + name);
}

} // namespace reports::design
