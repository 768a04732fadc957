#include "core/forms/barextensionicons.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace core {

namespace {

class SharedExtensionIconStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // The arrow points the other way right to left.
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        const int key = int(which) * 2 + (direction == Qt::RightToLeft ? 1 : 0);
        auto it = m_icons.constFind(key);
        if (it == m_icons.constEnd())
            it = m_icons.insert(key, QProxyStyle::standardIcon(which, option, widget));
        return *it;
    }

private:
    mutable QHash<int, QIcon> m_icons;
};

} // namespace

void ShareBarExtensionIcons()
{
    static bool done = false;
    if (done || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    done = true;
    QStyle *current = QApplication::style();
    // A style sheet style has its own ideas of the bars' icons.
    if (!current || current->inherits("QStyleSheetStyle") || !qApp->styleSheet().isEmpty())
        return;
    // The proxy owns its base: the application deletes the style it replaces.
    QStyle *base = QStyleFactory::create(current->name());
    if (!base)
        return;
    // A style of another class may take the style's palette over the platform's: the colours stay.
    const QPalette palette = QApplication::palette();
    QApplication::setStyle(new SharedExtensionIconStyle(base));
    if (QApplication::palette() != palette)
        QApplication::setPalette(palette);
}

} // namespace core
