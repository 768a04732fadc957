// Windows on a screen without a window manager: where a frame is fitted, the keeper that fits
// and activates windows as they show, windows that belong to a modal one, and Escape or the touch
// target closing a window that has no close button.
#include "platform/flowlayout.h"
#include "platform/screen.h"
#include "platform/windowkeeper.h"
#include "testregistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A child that keeps Escape for itself, as an open cell editor does.
class EscapeTaker : public QLineEdit
{
protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape)
            e->accept();
        else
            QLineEdit::keyPressEvent(e);
    }
};

// A window that counts the times it was asked to close, and may refuse.
struct CountedWindow : QWidget {
    bool refuse = false;
    int asked = 0;
    void closeEvent(QCloseEvent *e) override
    {
        ++asked;
        e->setAccepted(!refuse);
    }
};

bool within(const QRect &inner, const QRect &outer)
{
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

} // namespace

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nvx::keepWindowsManaged(); }

    void fittedFrame_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("fits: stays") << QRect(107, 88, 810, 591) << screen << QSize() << QRect(107, 88, 810, 591);
        QTest::newRow("bottom cut: moved up") << QRect(107, 88, 810, 734) << screen << QSize() << QRect(107, 34, 810, 734);
        QTest::newRow("left of the screen: moved in") << QRect(-40, -10, 300, 200) << screen << QSize()
                                                      << QRect(0, 0, 300, 200);
        QTest::newRow("too wide: as wide as the area, centred that way")
            << QRect(0, 94, 2668, 500) << screen << QSize() << QRect(0, 94, 1024, 500);
        QTest::newRow("too large: the whole area") << QRect(0, 0, 1200, 800) << screen << QSize() << screen;
        QTest::newRow("area below a panel: narrowed and moved into it")
            << QRect(0, 0, 1050, 700) << QRect(0, 30, 1000, 738) << QSize() << QRect(0, 30, 1000, 700);
        QTest::newRow("too tall in a narrower area: centred that way")
            << QRect(10, 0, 400, 900) << QRect(0, 30, 1000, 738) << QSize() << QRect(10, 30, 400, 738);
        QTest::newRow("cannot shrink: starts at the area's start")
            << QRect(-300, 94, 2668, 500) << screen << QSize(1500, 100) << QRect(0, 94, 1500, 500);
    }

    void fittedFrame()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QSize, minimum);
        QFETCH(QRect, fitted);
        QCOMPARE(nvx::fittedFrame(frame, area, minimum), fitted);
    }

    // Shown, grown later, or asking to be maximised: the keeper puts the window on the screen.
    void keptWithinTheScreen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("shown too large") << "large";
        QTest::newRow("grown while shown") << "grown";
        QTest::newRow("moved off while shown") << "moved";
        QTest::newRow("maximised") << "maximised";
    }

    void keptWithinTheScreen()
    {
        QFETCH(QString, how);
        QWidget w;
        const QRect area = nvx::availableArea(&w);
        QVERIFY(!area.isEmpty());
        w.setGeometry(area.left() + 10, area.top() + 10, how == "large" ? area.width() * 2 : 200, 100);
        if (how == "maximised")
            w.showMaximized();
        else
            w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (how == "grown")
            w.resize(area.width() + 300, area.height() + 50);
        if (how == "moved")
            w.move(area.right() - 50, area.top() + 10);
        QTRY_VERIFY2(within(w.frameGeometry(), area), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(w.x())
                                                                     .arg(w.y())
                                                                     .arg(w.width())
                                                                     .arg(w.height())));
        if (how == "maximised" || how == "large")
            QCOMPARE(w.frameGeometry().width(), area.width());
        if (how == "maximised")
            QCOMPARE(w.frameGeometry(), area);
    }

    // A click in a window that is not the active one makes it active, as a window manager's
    // click to focus does.
    void aClickedWindowTakesTheKeyboard()
    {
        QWidget tool(nullptr, Qt::Tool);
        auto *toolButton = new QPushButton(QStringLiteral("Araç"), &tool);
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::mouseClick(toolButton, Qt::LeftButton);
        QTRY_COMPARE(QApplication::activeWindow(), &tool);
    }

    // When the window with the keyboard goes, the modal window left takes it back, else the
    // window the gone one belonged to.
    void theKeyboardGoesBack_data()
    {
        QTest::addColumn<bool>("modalForm");
        QTest::newRow("to the modal form") << true;
        QTest::newRow("to the owner") << false;
    }

    void theKeyboardGoesBack()
    {
        QFETCH(bool, modalForm);
        QWidget other;
        other.show();
        QWidget form;
        if (modalForm)
            form.setWindowModality(Qt::ApplicationModal);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QDialog dialog(modalForm ? nullptr : &form);
        dialog.show();
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        dialog.hide();
        QTRY_COMPARE(QApplication::activeWindow(), &form);
    }

    // A window that belongs to a modal form takes clicks while the form is shown; any other window
    // is blocked by it.
    void windowsOfAModalFormTakeInput_data()
    {
        QTest::addColumn<bool>("belongs");
        QTest::newRow("belongs to the form") << true;
        QTest::newRow("a window of its own") << false;
    }

    void windowsOfAModalFormTakeInput()
    {
        QFETCH(bool, belongs);
        QWidget form;
        form.setWindowModality(Qt::ApplicationModal);
        QWidget tool(nullptr, Qt::Tool);
        auto *button = new QPushButton(QStringLiteral("Events"), &tool);
        button->resize(80, 30);
        tool.resize(100, 40);
        if (belongs)
            nvx::belongTo(&tool, &form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        // Through the window system, where modality is decided.
        QTest::mouseClick(tool.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        QCOMPARE(clicks, belongs ? 1 : 0);
    }

    // Escape that nothing inside took closes the window through close(); a child that keeps
    // Escape keeps the window open, and a close handler that refuses is asked.
    void escapeClosesAWindowWithoutACloseButton_data()
    {
        QTest::addColumn<bool>("childTakesEscape");
        QTest::addColumn<bool>("closeRefused");
        QTest::addColumn<bool>("closed");
        QTest::newRow("plain edit focused") << false << false << true;
        QTest::newRow("child keeps Escape") << true << false << false;
        QTest::newRow("close refused") << false << true << false;
    }

    void escapeClosesAWindowWithoutACloseButton()
    {
        QFETCH(bool, childTakesEscape);
        QFETCH(bool, closeRefused);
        QFETCH(bool, closed);
        CountedWindow w;
        w.refuse = closeRefused;
        QLineEdit *edit = childTakesEscape ? new EscapeTaker : new QLineEdit;
        (new QVBoxLayout(&w))->addWidget(edit);
        nvx::closeOnEscape(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(w.isVisible(), !closed);
        QCOMPARE(w.asked, childTakesEscape ? 0 : 1);
    }

    // The close target closes its window through close() when clicked, so a close handler that
    // refuses keeps the window; it never takes the keyboard from the window's own controls.
    void theCloseTargetClosesThroughClose_data()
    {
        QTest::addColumn<bool>("closeRefused");
        QTest::newRow("closed") << false;
        QTest::newRow("close refused") << true;
    }

    void theCloseTargetClosesThroughClose()
    {
        QFETCH(bool, closeRefused);
        CountedWindow w;
        w.refuse = closeRefused;
        auto *edit = new QLineEdit;
        auto *layout = new QVBoxLayout(&w);
        layout->addWidget(edit);
        QToolButton *target = nvx::closeButton(&w);
        layout->addWidget(target);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        edit->setFocus();
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(w.asked, 1);
        QCOMPARE(w.isVisible(), closeRefused);
        QCOMPARE(target->text(), QStringLiteral("Kapat"));
        if (closeRefused)
            QVERIFY(edit->hasFocus());
    }

    // A row of buttons wider than its window wraps onto more rows; each button keeps its size.
    void aFlowingRowWraps_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("fewestRows");
        QTest::addColumn<int>("mostRows");
        QTest::newRow("wide enough") << 2000 << 1 << 1;
        QTest::newRow("half") << 0 << 2 << 3; // half of the one-row width
        QTest::newRow("as narrow as the widest button") << -1 << 5 << 9;
    }

    void aFlowingRowWraps()
    {
        QFETCH(int, width);
        QFETCH(int, fewestRows);
        QFETCH(int, mostRows);
        QWidget w;
        auto *flow = new nvx::FlowLayout(&w, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        QList<QPushButton *> buttons;
        for (const char *caption : {"Listeyi Excel e Gonder", "Yazdır", "Listeyi HTML Gönder", "Otomatik Kolon Genişliği",
                                    "Tasarımı Kaydet", "Tasarımı Aç", "Moravin Excel", "SQL Çalıştır", "Refresh Columns"}) {
            buttons << new QPushButton(QString::fromUtf8(caption), &w);
            flow->addWidget(buttons.last());
        }
        if (width == 0)
            width = flow->sizeHint().width() / 2 + 1;
        if (width < 0)
            width = flow->minimumSize().width();
        flow->setGeometry(QRect(0, 0, width, flow->heightForWidth(width)));
        QSet<int> tops;
        for (QPushButton *b : buttons) {
            QCOMPARE(b->size(), b->sizeHint());
            QVERIFY(b->geometry().right() < width);
            tops << b->y();
        }
        QVERIFY(tops.size() >= fewestRows && tops.size() <= mostRows);
        for (int i = 1; i < buttons.size(); ++i)
            QVERIFY(!buttons[i]->geometry().intersects(buttons[i - 1]->geometry()));
        QCOMPARE(flow->heightForWidth(width), buttons.last()->geometry().bottom() + 1);
    }
};

NUVREX_TEST(TestWindows)
#include "tst_windows.moc"
