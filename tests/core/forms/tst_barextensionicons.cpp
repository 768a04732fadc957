// The bars' extension icons made once for the application: every bar of a direction shows the
// icon the style gives for that direction, and the application's colours stay as they were.
#include "testregistry.h"

#include "core/forms/barextensionicons.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

QImage imageOf(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

// The icon the style under the shared one makes afresh for a direction.
QImage freshIcon(Qt::LayoutDirection direction)
{
    auto *shared = qobject_cast<QProxyStyle *>(QApplication::style());
    QStyleOption option;
    option.direction = direction;
    return imageOf(shared->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option));
}

QIcon extensionIcon(const QWidget *bar)
{
    const auto *button = bar->findChild<QToolButton *>(
        qobject_cast<const QMenuBar *>(bar) ? QStringLiteral("qt_menubar_ext_button") : QStringLiteral("qt_toolbar_ext_button"));
    return button ? button->icon() : QIcon();
}

} // namespace

class TestBarExtensionIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QPalette before = QApplication::palette();
        core::ShareBarExtensionIcons();
        QVERIFY(qobject_cast<QProxyStyle *>(QApplication::style()));
        QCOMPARE(QApplication::palette(), before);
        core::ShareBarExtensionIcons(); // once: the style is not wrapped again
        QVERIFY(!qobject_cast<QProxyStyle *>(qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle()));
    }

    void sharedByDirection_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    // Two forms' bars share the icon, and a direction never gets the other direction's arrow.
    void sharedByDirection()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QVERIFY(freshIcon(Qt::LeftToRight) != freshIcon(Qt::RightToLeft));
        // The other direction first: its icon must not be what this one is served.
        QWidget other, form1, form2;
        other.setLayoutDirection(direction == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
        auto *otherBar = new QToolBar(&other);
        form1.setLayoutDirection(direction);
        form2.setLayoutDirection(direction);
        auto *bar1 = new QToolBar(&form1);
        auto *bar2 = new QToolBar(&form2);
        auto *menus = new QMenuBar(&form2);
        const QIcon first = extensionIcon(bar1);

        QVERIFY(!first.isNull());
        QCOMPARE(extensionIcon(bar2).cacheKey(), first.cacheKey());
        QCOMPARE(imageOf(first), freshIcon(direction));
        // A menu bar asks without a style option: the application's direction counts.
        QCOMPARE(imageOf(extensionIcon(menus)), freshIcon(QGuiApplication::layoutDirection()));
        QVERIFY(imageOf(extensionIcon(otherBar)) != imageOf(first));
    }
};

NUVREX_TEST(TestBarExtensionIcons)
#include "tst_barextensionicons.moc"
