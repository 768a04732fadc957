// The windows of design mode on the screen: they take input whatever modality the designed form
// has, Escape or the close target of the tool window ends design mode, the form then works as
// before, every window of design mode closes by a touch, and the windows lie side by side within
// the screen beside the form.
#include "designwintest.h"
#include "testregistry.h"

#include "formtools/designer/designplaces.h"
#include "formtools/inspector/teinspector.h"
#include "formtools/inspector/tffieldlist.h"
#include "formtools/inspector/tfobjectinspector.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "platform/screen.h"

#include <QTabBar>

using namespace designwin;

Q_DECLARE_METATYPE(Qt::WindowModality)

namespace {

bool within(const QRect &inner, const QRect &outer)
{
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

// A click and a key through the window system, where a modal window blocks the others.
void clickThroughWindow(QWidget *w, QPoint at)
{
    QWidget *top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, at));
}

} // namespace

class TestDesignWindows : public QObject
{
    Q_OBJECT

private slots:
    void designWindowsTakeInputOverTheForm_data()
    {
        QTest::addColumn<Qt::WindowModality>("modality");
        QTest::newRow("modal form") << Qt::ApplicationModal;
        QTest::newRow("window-modal form") << Qt::WindowModal;
        QTest::newRow("form of its own") << Qt::NonModal;
    }

    void designWindowsTakeInputOverTheForm()
    {
        QFETCH(Qt::WindowModality, modality);
        Station st;
        Form f(&st.db());
        f.form->setWindowModality(modality);
        QVERIFY(f.show());
        int pressed = 0;
        connect(f.Button1, &QPushButton::clicked, this, [&pressed] { ++pressed; });
        QPointer<TFToolForm> tool = f.startDesign();
        QVERIFY(tool);
        auto *inspector = qobject_cast<TFObjectInspector *>(f.designer->InspectorForm());
        QVERIFY(inspector && inspector->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(inspector));
        QVERIFY(QTest::qWaitForWindowExposed(tool));

        // The inspector's "Events" tab and the tool window's buttons answer.
        clickThroughWindow(inspector->tbc1Tabs, inspector->tbc1Tabs->tabRect(1).center());
        QCOMPARE(inspector->tbc1Tabs->currentIndex(), 1);
        QCOMPARE(inspector->Inspector->Mode(), 1);
        QToolButton *selectAll = tool->button(QStringLiteral("Select All"));
        clickThroughWindow(selectAll, selectAll->rect().center());
        QVERIFY(f.formDesigner()->isSelected(f.Button1));

        // The form's own controls are designed, not pressed.
        clickThroughWindow(f.Button1, f.Button1->rect().center());
        QCOMPARE(pressed, 0);

        // Escape on the tool window ends design mode; nothing was changed, so nothing is asked.
        QTest::keyClick(tool->windowHandle(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!tool);
        QVERIFY(!f.designer->IsDesigning());
        QVERIFY(!f.designer->InspectorForm());
        QVERIFY(st.dialogs().shown.isEmpty());

        clickThroughWindow(f.Button1, f.Button1->rect().center());
        QCOMPARE(pressed, 1);
    }

    // Escape on the tool window, or a touch on its close target, closes it as a window manager's
    // close button would: with something unsaved the closing question comes first, and Cancel
    // keeps design mode; No ends it.
    void closingAsksAsTheCloseButtonDoes_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::newRow("Escape") << false;
        QTest::newRow("close target") << true;
    }
    void closingAsksAsTheCloseButtonDoes()
    {
        QFETCH(bool, touch);
        Station st;
        Form f(&st.db());
        QVERIFY(f.show());
        QPointer<TFToolForm> tool = f.startDesign();
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        auto *target = tool->findChild<QToolButton *>(QStringLiteral("BtnPencereKapat"));
        QVERIFY(target && target->isVisible() && tool->rect().contains(target->geometry()));
        const auto close = [&] {
            if (touch)
                clickThroughWindow(target, target->rect().center());
            else
                QTest::keyClick(tool->windowHandle(), Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        qobject_cast<TFDebugForm *>(f.designer->ScriptForm())->ScriptMemo->setPlainText(QStringLiteral("var b;"));
        st.dialogs().answers.enqueue(nvx::Answer::Cancel);
        close();
        QCOMPARE(st.dialogs().texts(), QStringList{QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz ?")});
        QVERIFY(tool && f.designer->IsDesigning());
        st.dialogs().answers.enqueue(nvx::Answer::No);
        close();
        QVERIFY(!tool);
        QVERIFY(!f.designer->IsDesigning());
        QVERIFY(!f.designer->InspectorForm());
    }

    // The other windows of design mode close by a touch too: the script window, the inspector
    // and the field list, each by its own close target.
    void designWindowsCloseByTouch()
    {
        Station st;
        Form f(&st.db());
        QVERIFY(f.show());
        QPointer<TFToolForm> tool = f.startDesign();
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        tool->sbtAboutClick(); // the field list
        const QList<QPointer<QWidget>> windows{f.designer->ScriptForm(), f.designer->InspectorForm(), FFieldList.data()};
        for (const QPointer<QWidget> &w : windows) {
            QVERIFY(w);
            const QString name = w->objectName();
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            auto *target = w->findChild<QToolButton *>(QStringLiteral("BtnPencereKapat"));
            QVERIFY2(target && target->isVisible(), qPrintable(name));
            clickThroughWindow(target, target->rect().center());
            QVERIFY2(!w || !w->isVisible(), qPrintable(name));
        }
        QVERIFY(tool && f.designer->IsDesigning()); // design mode goes with its tool window only
    }

    // The windows as design mode opens them: within the screen, none over another.
    void windowsSideBySide()
    {
        Station st;
        Form f(&st.db());
        QVERIFY(f.show());
        TFToolForm *tool = f.startDesign();
        QVERIFY(tool);
        QWidget *inspector = f.designer->InspectorForm();
        QWidget *script = f.designer->ScriptForm();
        script->show();
        const QRect area = nvx::availableArea(f.form.get());
        const QList<QRect> frames = {tool->frameGeometry(), inspector->frameGeometry(), script->frameGeometry()};
        for (const QRect &r : frames)
            QVERIFY2(within(r, area), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        QVERIFY(!frames[0].intersects(frames[1]));
        QVERIFY(!frames[0].intersects(frames[2]));
        QVERIFY(!frames[1].intersects(frames[2]));
    }

    void placeDesignWindows_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("form");
        QTest::addColumn<bool>("roomBeside"); // the tool and inspector windows can keep off the form
        QTest::newRow("1024x768, list form centred") << QRect(0, 0, 1024, 768) << QRect(107, 88, 810, 591) << false;
        QTest::newRow("1920x1080, list form centred") << QRect(0, 0, 1920, 1080) << QRect(555, 244, 810, 591) << true;
        QTest::newRow("form over the whole screen") << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << false;
        QTest::newRow("area below a panel") << QRect(0, 40, 1280, 984) << QRect(10, 50, 640, 480) << true;
    }

    void placeDesignWindows()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, form);
        QFETCH(bool, roomBeside);
        const formtools::DesignPlaces p =
            formtools::placeDesignWindows(area, form, QSize(570, 57), QSize(280, 480), QSize(800, 600));
        for (const QRect &r : {p.tool, p.inspector, p.script})
            QVERIFY(within(r, area));
        QCOMPARE(p.tool.size(), QSize(570, 57));
        QCOMPARE(p.inspector.size(), QSize(280, 480));
        QVERIFY(!p.tool.intersects(p.inspector));
        QVERIFY(!p.script.intersects(p.tool));
        QVERIFY(!p.script.intersects(p.inspector));
        QVERIFY(p.script.width() <= 800 && p.script.height() <= 600 && p.script.width() >= 400);
        if (roomBeside) {
            QVERIFY(!p.tool.intersects(form));
            QVERIFY(!p.inspector.intersects(form));
        }
    }

    void largestFreeRect()
    {
        const QRect area(0, 0, 1024, 768);
        QCOMPARE(formtools::largestFreeRect(area, {}), area);
        QCOMPARE(formtools::largestFreeRect(area, {QRect(107, 31, 570, 57), QRect(744, 288, 280, 480)}),
                 QRect(0, 88, 744, 680));
        QCOMPARE(formtools::largestFreeRect(area, {area}), QRect());
    }
};

NUVREX_TEST(TestDesignWindows)
#include "tst_designwindows.moc"
