// The real program on a fresh demo station under a bare X server of 1024 x 768 with no window
// manager, as a kiosk touch terminal runs it, driven with xdotool: the touch road (login, a table,
// two products, the order, the bill, the payment) and the manager's windows (the settings list
// with the settings table opened again from its own menu, form design mode, its print preview and
// the report catalogue's preview, the hall dialog, the table editor, the report design front
// end). The windows a touch user cannot close with a key are closed by a click on their own
// targets.
// After every step the X server's own window list is read: every mapped window lies within the
// screen and the program is still running. It ends through "Çık".
//
// Where to click comes from the program's own layout: the same forms are built first in this
// process (offscreen, same fonts and style) on a copy of the station, and their controls'
// positions are taken relative to their windows.
#include "../core/coretest.h"
#include "testregistry.h"

#include "app/program.h"
#include "core/dataset/ddset.h"
#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/usermenu/usermenu.h"
#include "formtools/inspector/teinspector.h"
#include "formtools/inspector/tfobjectinspector.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "pos/dialogs/datagrid.h"
#include "pos/dialogs/tftableedit.h"
#include "pos/mainform/dblabel.h"
#include "pos/mainform/tfmain.h"
#include "pos/masaislem/tfmasaislem.h"
#include "pos/payment/tfposodeme.h"
#include "pos/tslogin/tftslogin.h"
#include "pos/widgets/pagebar.h"
#include "pos/widgets/touchgrid.h"
#include "reports/catalogue/tfraporsec.h"
#include "reports/preview/tfraporonizle.h"

#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <optional>
#include <utility>

// A step that failed ends the walk: what follows would only fail after it.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace {

// ms any one window may take to come or go: generous, since the walk shares the machine with
// the other suites (and may run under the sanitizers); a window that does come ends the wait.
constexpr int kWait = 30000;
const QRect kScreen(0, 0, 1024, 768);

QApplication &application()
{
    return *qobject_cast<QApplication *>(QCoreApplication::instance());
}

bool makeDemo(const QString &folder)
{
    QProcess make;
    make.start(QStringLiteral("bash"), {testsupport::sourcePath(QStringLiteral("scripts/make-demo.sh")),
                                        QStringLiteral(NUVREX_BINARY_DIR), folder});
    return make.waitForFinished(60000) && make.exitCode() == 0;
}

QPoint centreIn(const QWidget *w, const QWidget *window)
{
    return w->mapTo(window, w->rect().center());
}

// Keyboard steps down a menu to an item: the enabled, shown items before it, and itself.
int downsTo(const QMenu *menu, const QAction *item)
{
    int steps = 0;
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        ++steps;
        if (a == item)
            return steps;
    }
    return -1;
}

// The centre of a control counted from its window's top right corner (x leftwards).
QPoint centreFromRight(const QWidget *w, const QWidget *window)
{
    const QPoint c = centreIn(w, window);
    return QPoint(window->width() - c.x(), c.y());
}

// A menu of a menu bar: where its title is, relative to the window; null when there is none.
QMenu *barMenu(QMenuBar *bar, const QString &title, const QWidget *window, QPoint &at)
{
    for (QAction *top : bar->actions())
        if (top->text() == title && top->menu()) {
            at = bar->mapTo(window, bar->actionGeometry(top).center());
            return top->menu();
        }
    return nullptr;
}

int downsToText(const QMenu *menu, const QString &text)
{
    for (const QAction *a : menu->actions())
        if (a->text() == text)
            return downsTo(menu, a);
    return -1;
}

// The centre of a touch grid's cell, counted from the top left, row by row (the grid need not
// hold its rows yet).
QPoint cellCentre(const pos::TouchGrid *grid, int cell, const QWidget *window)
{
    const int w = grid->width() / grid->columns();
    const int h = grid->height() / grid->rows();
    const QPoint inGrid((cell % grid->columns()) * w + w / 2, (cell / grid->columns()) * h + h / 2);
    return grid->mapTo(window, inGrid);
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
}

// Where the walk clicks, each relative to its window's top left (the payment's "Ödeme Al"
// relative to its bottom left, the close targets at the right of a window relative to its top
// right).
struct Layout {
    QPoint table01, tabMenuGroups, group[2], product0, orderButton, tabBill, billButton, paymentButton, masaLabel;
    QPoint sistem, tabExitMenu; // with the menu bar shown
    int toSettings = -1, toHall = -1, toTables = -1, toReportDesign = -1;
    QPoint newBill;
    QPoint cash, takePaymentFromBottom;
    // the settings list: its commands, its own menus "Yönetim" and "Raporlar"
    QPoint tools, list, settingsKapat, adminMenu, reportsMenu;
    int toDesign = -1, toSettingsTable = -1, toCatalogue = -1;
    QPoint eventsTab, scriptCloseFromRight, printCloseFromRight;
    // the table editor's first two tabs, its grid and its close target
    QPoint tableTab[2], tableClose;
    QRect tableGrid;
    // the report catalogue's "Ekran" and "Vazgeç", its preview's "Kapat"
    QPoint catalogueScreen, catalogueCancel, previewKapat;
    bool complete() const
    {
        return toSettings > 0 && toHall > 0 && toTables > 0 && toReportDesign > 0 && toDesign > 0 && !newBill.isNull() && !cash.isNull()
               && !tools.isNull() && !list.isNull() && !eventsTab.isNull() && toSettingsTable > 0 && toCatalogue > 0
               && !settingsKapat.isNull() && !scriptCloseFromRight.isNull() && !printCloseFromRight.isNull()
               && !tableClose.isNull() && !tableGrid.isNull() && !catalogueScreen.isNull() && !catalogueCancel.isNull()
               && !previewKapat.isNull();
    }
};

// The main form's controls, with the menu bar hidden or shown.
void measureMainForm(TFMain &f, Layout &l)
{
    const auto onPage = [&f](int page) {
        f.MR->stack()->setCurrentIndex(page);
        settle();
    };
    l.table01 = cellCentre(f.DBCMasa, 0, &f);
    onPage(1);
    f.PCMenu->stack()->setCurrentIndex(0);
    settle();
    for (int i = 0; i < 2; ++i)
        l.group[i] = cellCentre(f.DBCUGrup, i, &f);
    f.PCMenu->stack()->setCurrentIndex(1);
    settle();
    l.product0 = cellCentre(f.DBCUrun, 0, &f);
    l.orderButton = centreIn(f.BtnSiparisEt, &f);
    l.tabMenuGroups = centreIn(f.PCMenu->tab(0), &f);
    onPage(2);
    l.billButton = centreIn(f.BtnAdisyon, &f);
    l.paymentButton = centreIn(f.BtnOdemeAl, &f);
    l.masaLabel = centreIn(f.LMasa, &f);
    l.tabBill = centreIn(f.MR->tab(2), &f);

    f.MM->setVisible(true);
    settle();
    l.sistem = f.MM->mapTo(&f, f.MM->actionGeometry(f.Sistem1->menuAction()).center());
    l.tabExitMenu = centreIn(f.MR->tab(3), &f);
    l.toSettings = downsTo(f.Sistem1, f.almaParemetreleri1);
    l.toHall = downsTo(f.Sistem1, f.SalonMasaveGarsonBilgiGirii1);
    l.toTables = downsTo(f.Sistem1, f.BilgiGirii1);
    l.toReportDesign = downsTo(f.Sistem1, f.RaporTasarm1);
    f.MM->setVisible(false);
    onPage(0);
}

// Runs the program block on a copy of the station, offscreen, opens the forms the walk meets and
// takes their layout; dialogs are answered as the walk answers them, or closed.
std::optional<Layout> measure()
{
    Layout l;
    core::SetModalRunner([&l](QWidget *form) {
        form->show();
        settle();
        if (auto *login = qobject_cast<TFTSLogin *>(form)) {
            login->EDepKodu->setText(QStringLiteral("01"));
            login->EGarsonKodu->setText(QStringLiteral("1"));
            login->ESifre->setText(QStringLiteral("1234"));
            login->BtnOk->click();
            return login->result();
        }
        if (auto *password = qobject_cast<TFSifreGir *>(form)) {
            password->BtnPost->click();
            return password->result();
        }
        if (auto *table = qobject_cast<TFMasaIslem *>(form))
            l.newBill = centreIn(table->BtnYeniAdisyon, table);
        if (form->objectName() == u"FConfig") {
            l.tools = centreIn(form->findChild<QToolButton *>(QStringLiteral("mnuSToolsItem")), form);
            // The command's own part, left of its drop-down arrow.
            auto *list = form->findChild<QToolButton *>(QStringLiteral("mnuSListRecords"));
            l.list = list->mapTo(form, QPoint(list->width() / 3, list->height() / 2));
            auto *tools = form->findChild<QMenu *>(QStringLiteral("mnuSTools"));
            l.toDesign = downsTo(tools, form->findChild<QAction *>(QStringLiteral("mnuFormDizayn")));
            l.settingsKapat = centreIn(form->findChild<QToolButton *>(QStringLiteral("btnVazgec")), form);
            auto *bar = form->findChild<QMenuBar *>();
            if (QMenu *admin = barMenu(bar, QStringLiteral("Yönetim"), form, l.adminMenu))
                l.toSettingsTable = downsToText(admin, QStringLiteral("Konfigürasyon Tablosu"));
            if (QMenu *reports = barMenu(bar, QStringLiteral("Raporlar"), form, l.reportsMenu))
                l.toCatalogue = downsToText(reports, QStringLiteral("Rapor Kataloğu"));
            // "Listele" and the catalogue show their previews through this runner too.
            form->findChild<QAction *>(QStringLiteral("AListele"))->trigger();
            FCSR(QStringLiteral("RaporKatalogu"), 0);
        }
        if (auto *print = qobject_cast<QPrintPreviewDialog *>(form))
            l.printCloseFromRight = centreFromRight(print->findChild<QToolButton *>(QStringLiteral("BtnPencereKapat")), print);
        if (auto *catalogue = qobject_cast<TFRaporSec *>(form)) {
            l.catalogueScreen = centreIn(catalogue->BitBtn1, form);
            l.catalogueCancel = centreIn(catalogue->BtnVazgec, form);
            catalogue->BitBtn1->click();
        }
        if (auto *preview = qobject_cast<TFRaporOnizle *>(form))
            l.previewKapat = centreIn(preview->BtnKapat, form);
        if (auto *tables = qobject_cast<TFTableEdit *>(form)) {
            for (int i = 0; i < 2; ++i)
                l.tableTab[i] = tables->tableTab->mapTo(form, tables->tableTab->tabRect(i).center());
            l.tableGrid = QRect(tables->DBGrid1->mapTo(form, QPoint()), tables->DBGrid1->size());
            l.tableClose = centreIn(form->findChild<QToolButton *>(QStringLiteral("BtnPencereKapat")), form);
        }
        form->hide();
        return 0;
    });
    const int rc = program::run(application(), {}, [&] {
        if (!FMain)
            return 1;
        measureMainForm(*FMain, l);
        QTest::mouseClick(FMain->DBCMasa, Qt::LeftButton, {}, FMain->DBCMasa->cellRect(0).center());
        FMain->almaParemetreleri1->trigger();
        std::unique_ptr<QWidget> payment(core::CreateFormByClass(QStringLiteral("TFPosOdeme"), FMain));
        if (auto *p = qobject_cast<TFPosOdeme *>(payment.get())) {
            p->DBLMF->hide(); // restaurant mode: the customers' list only
            p->show();
            settle();
            l.cash = centreIn(p->BtnNakit, p);
            const QPoint ok = centreIn(p->BtnOk, p);
            l.takePaymentFromBottom = QPoint(ok.x(), p->height() - ok.y());
        }
        TFObjectInspector inspector;
        inspector.setInspector(new TEInspector);
        inspector.show();
        settle();
        l.eventsTab = inspector.tbc1Tabs->mapTo(&inspector, inspector.tbc1Tabs->tabRect(1).center());
        TFDebugForm script;
        script.show();
        settle();
        l.scriptCloseFromRight = centreFromRight(script.findChild<QToolButton *>(QStringLiteral("BtnPencereKapat")), &script);
        pos::OpenTableEdit();
        return 0;
    });
    core::SetModalRunner({});
    if (rc != 0 || !l.complete())
        return std::nullopt;
    return l;
}

struct XWindow {
    QString id;
    QString title;
    QRect rect;
};

// A bare X server of its own, on the first free display from :90.
class XServer
{
public:
    ~XServer()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
            m_server.waitForFinished(3000);
        }
    }

    bool start()
    {
        for (int n = 90; n < 190; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            m_display = QStringLiteral(":%1").arg(n);
            m_server.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                                    QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                                    QStringLiteral("tcp")});
            if (!m_server.waitForStarted(3000))
                return false;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 5000 && m_server.state() == QProcess::Running) {
                if (run(QStringLiteral("xwininfo"), {QStringLiteral("-root")}).contains(QStringLiteral("Width: 1024")))
                    return true;
                QThread::msleep(50);
            }
            m_server.kill();
            m_server.waitForFinished(3000); // another display may have taken it meanwhile
        }
        return false;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }

    QString run(const QString &program, const QStringList &args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished();
            return QString();
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The mapped top-level windows, as the X server lists them.
    QList<XWindow> windows() const
    {
        QSet<qulonglong> mapped;
        for (const QString &id : run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--maxdepth"),
                                                                  QStringLiteral("1"), QStringLiteral("--onlyvisible"),
                                                                  QStringLiteral("--name"), QString()})
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            mapped << id.trimmed().toULongLong();
        static const QRegularExpression line(
            QStringLiteral("^\\s+(0x[0-9a-f]+) (?:\"(.*?)\":|\\(has no name\\)).*?\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s"));
        QList<XWindow> out;
        for (const QString &l : run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")})
                                    .split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(l);
            if (!m.hasMatch() || !mapped.contains(m.captured(1).toULongLong(nullptr, 16)))
                continue;
            out << XWindow{m.captured(1), m.captured(2),
                           QRect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(),
                                 m.captured(4).toInt())};
        }
        return out;
    }

    std::optional<XWindow> window(const QString &title) const
    {
        for (const XWindow &w : windows())
            if (w.title.startsWith(title))
                return w;
        return std::nullopt;
    }

    int count(const QString &title) const
    {
        int n = 0;
        for (const XWindow &w : windows())
            n += w.title.startsWith(title) ? 1 : 0;
        return n;
    }

    // A picture of the window's contents, to tell whether it changed.
    QByteArray picture(const XWindow &w) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral("xwd"), {QStringLiteral("-silent"), QStringLiteral("-id"), w.id});
        p.waitForFinished(5000);
        return p.readAllStandardOutput();
    }

    // The pixels of a part of the window's picture (the server's 32 bits a pixel); empty when the
    // picture cannot be read.
    QByteArray picture(const XWindow &w, const QRect &part) const
    {
        const QByteArray xwd = picture(w);
        const auto field = [&xwd](int i) { return qFromBigEndian<quint32>(xwd.constData() + 4 * i); };
        if (xwd.size() < 100 || field(11) != 32)
            return QByteArray();
        const qsizetype start = field(0) + qsizetype(field(19)) * 12; // header, colour map
        const qsizetype perLine = field(12);
        QByteArray out;
        for (int y = part.top(); y <= part.bottom(); ++y)
            out += xwd.mid(start + y * perLine + part.left() * 4, part.width() * 4);
        return out;
    }

    void click(QPoint at) const
    {
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                        QStringLiteral("click"), QStringLiteral("1")});
    }
    void key(const QString &keys) const { run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}); }
    void keys(const QString &key, int times) const
    {
        for (int i = 0; i < times; ++i)
            this->key(key);
    }
    void type(const QString &text) const
    {
        run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    }

private:
    QProcess m_server;
    QString m_display;
};

} // namespace

class TestWalk : public QObject
{
    Q_OBJECT

    XServer *x = nullptr;
    QProcess *program = nullptr;
    QStringList steps; // what was done, for the failure message

    // Polls until the condition holds; false after the wait.
    bool waitFor(const std::function<bool()> &holds, int ms = kWait)
    {
        QElapsedTimer t;
        t.start();
        do {
            if (holds())
                return true;
            QThread::msleep(40);
        } while (t.elapsed() < ms);
        return holds();
    }

    std::optional<XWindow> waitWindow(const QString &title)
    {
        std::optional<XWindow> found;
        waitFor([&] { return bool(found = x->window(title)); });
        return found;
    }

    bool waitGone(const QString &title)
    {
        return waitFor([&] { return !x->window(title); });
    }

    // After each step: the program runs and every mapped window lies within the screen (a window
    // just shown is given the time to be fitted).
    void check(const QString &step)
    {
        steps << step;
        QVERIFY2(program->state() == QProcess::Running,
                 qPrintable(step + QStringLiteral(": the program ended; ") + QString::fromUtf8(program->readAllStandardError())));
        QString outside;
        const bool inside = waitFor(
            [&] {
                outside.clear();
                for (const XWindow &w : x->windows())
                    if (!kScreen.contains(w.rect))
                        outside += QStringLiteral(" \"%1\" %2x%3+%4+%5")
                                       .arg(w.title)
                                       .arg(w.rect.width())
                                       .arg(w.rect.height())
                                       .arg(w.rect.x())
                                       .arg(w.rect.y());
                return outside.isEmpty();
            },
            2000);
        QVERIFY2(inside, qPrintable(step + QStringLiteral(": off the screen:") + outside));
    }

    QPoint at(const XWindow &w, QPoint relative) const { return w.rect.topLeft() + relative; }

    // Keys go where the X server's input focus is: wait until the window has it.
    void focusOn(const QString &title, const QString &step)
    {
        const bool focused = waitFor([&] {
            const std::optional<XWindow> w = x->window(title);
            return w && x->run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed().toULongLong()
                            == w->id.toULongLong(nullptr, 16);
        });
        QVERIFY2(focused, qPrintable(step + QStringLiteral(": \"") + title + QStringLiteral("\" has no keyboard")));
    }

    void expectWindow(const QString &title, const QString &step, XWindow *out = nullptr)
    {
        const std::optional<XWindow> w = waitWindow(title);
        QVERIFY2(w, qPrintable(step + QStringLiteral(": no window \"") + title + QStringLiteral("\"")));
        if (out)
            *out = *w;
        check(step);
    }

    void expectGone(const QString &title, const QString &step)
    {
        QVERIFY2(waitGone(title), qPrintable(step + QStringLiteral(": \"") + title + QStringLiteral("\" stays")));
        check(step);
    }

    // A menu takes the keyboard once it is open.
    bool chooseFromMenu(QPoint opener, int downs)
    {
        x->click(opener);
        if (!waitWindow(QStringLiteral("Moravin MV POS")))
            return false;
        x->keys(QStringLiteral("Down"), downs);
        x->key(QStringLiteral("Return"));
        return true;
    }

    // A point given from a window's top right corner.
    static QPoint fromRight(const XWindow &w, QPoint relative)
    {
        return QPoint(w.rect.x() + w.rect.width() - relative.x(), w.rect.y() + relative.y());
    }

    // The settings table opened again from the settings list's own menu: a second window over the
    // first; its "Kapat" closes it alone.
    void settingsTableAgain(const Layout &l, const XWindow &settings)
    {
        const QString title = QStringLiteral("Konfigürasyon Tablosu");
        QVERIFY2(chooseFromMenu(at(settings, l.adminMenu), l.toSettingsTable), "no Yönetim menu");
        QVERIFY2(waitFor([&] { return x->count(title) == 2; }), "the settings table did not open over the list");
        STEP(check(QStringLiteral("settings table over the list")));
        XWindow top = *x->window(title);
        x->click(at(top, l.settingsKapat));
        QVERIFY2(waitFor([&] { return x->count(title) == 1; }), "the settings table stays");
        QVERIFY2(!waitFor([&] { return x->count(title) == 0; }, 1500), "the list went with the settings table");
        STEP(check(QStringLiteral("settings table closed, the list left")));
    }

    // Form design mode: its windows take clicks over the modal list and lie side by side; the
    // script window and the tool window, and with it design mode, close by a touch.
    void designModeByTouch(const Layout &l, const XWindow &settings)
    {
        QVERIFY2(chooseFromMenu(at(settings, l.tools), l.toDesign), "no Araçlar menu");
        STEP(expectWindow(QStringLiteral("Please Enter System Password"), QStringLiteral("design password")));
        STEP(focusOn(QStringLiteral("Please Enter System Password"), QStringLiteral("design password")));
        x->key(QStringLiteral("Return"));
        XWindow tool, inspector;
        STEP(expectWindow(QStringLiteral("Vemko Form Designer"), QStringLiteral("design mode"), &tool));
        STEP(expectWindow(QStringLiteral("Object Inspector"), QStringLiteral("inspector"), &inspector));
        QVERIFY(!tool.rect.intersects(inspector.rect));
        const QByteArray before = x->picture(inspector);
        x->click(at(inspector, l.eventsTab));
        QVERIFY2(waitFor([&] { return x->picture(inspector) != before; }, 5000), "the Events tab took no click");
        STEP(check(QStringLiteral("inspector's events")));
        x->click(at(tool, QPoint(14, 14))); // the first of the 28-pixel buttons: the script window
        XWindow script;
        STEP(expectWindow(QStringLiteral("Vemko Designer IDE"), QStringLiteral("script window"), &script));
        QVERIFY(!script.rect.intersects(tool.rect) && !script.rect.intersects(inspector.rect));
        x->click(fromRight(script, l.scriptCloseFromRight));
        STEP(expectGone(QStringLiteral("Vemko Designer IDE"), QStringLiteral("script window closed by a touch")));
        x->click(fromRight(tool, QPoint(14, 14))); // its close target, the last 28 pixels of its top row
        STEP(expectGone(QStringLiteral("Vemko Form Designer"), QStringLiteral("design mode left by a touch")));
        STEP(expectGone(QStringLiteral("Object Inspector"), QStringLiteral("inspector gone")));
    }

    // "Listele": the preview over the screen, modal to the list that stays behind it, closed by
    // its close target.
    void listPreviewByTouch(const Layout &l, const XWindow &settings)
    {
        x->click(at(settings, l.list));
        XWindow preview;
        STEP(expectWindow(QStringLiteral("Print Preview"), QStringLiteral("Listele"), &preview));
        QCOMPARE(preview.rect, kScreen);
        x->click(fromRight(preview, l.printCloseFromRight));
        STEP(expectGone(QStringLiteral("Print Preview"), QStringLiteral("preview closed by a touch")));
        QVERIFY(x->window(QStringLiteral("Konfigürasyon Tablosu")));
    }

    // "Rapor Kataloğu": the catalogue, its report's preview within the screen, each closed by its
    // own button.
    void catalogueByTouch(const Layout &l, const XWindow &settings)
    {
        QVERIFY2(chooseFromMenu(at(settings, l.reportsMenu), l.toCatalogue), "no Raporlar menu");
        XWindow catalogue, preview;
        STEP(expectWindow(QStringLiteral("Rapor Seç"), QStringLiteral("report catalogue"), &catalogue));
        x->click(at(catalogue, l.catalogueScreen));
        STEP(expectWindow(QStringLiteral("Önizleme"), QStringLiteral("catalogue's preview"), &preview));
        x->click(at(preview, l.previewKapat));
        STEP(expectGone(QStringLiteral("Önizleme"), QStringLiteral("catalogue's preview closed")));
        x->click(at(catalogue, l.catalogueCancel));
        STEP(expectGone(QStringLiteral("Rapor Seç"), QStringLiteral("report catalogue closed")));
    }

    // "Genel Tablolar" shows the rows of its first tab as it opens, as they show after another tab
    // and back; its close target closes it.
    void tableEditorByTouch(const Layout &l)
    {
        XWindow tables;
        STEP(expectWindow(QStringLiteral("Table Edit"), QStringLiteral("table editor"), &tables));
        // The window shows before its first paint ends: the picture once it is drawn (more than
        // one colour: the grid's lines and header at least) and stops changing.
        const auto drawn = [](const QByteArray &px) {
            for (qsizetype i = 4; i + 4 <= px.size(); i += 4)
                if (std::memcmp(px.constData() + i, px.constData(), 4) != 0)
                    return true;
            return false;
        };
        QByteArray opened = x->picture(tables, l.tableGrid);
        QVERIFY(waitFor([&] {
            QThread::msleep(200);
            const QByteArray again = x->picture(tables, l.tableGrid);
            return drawn(again) && std::exchange(opened, again) == again;
        }, 5000));
        QVERIFY(!opened.isEmpty());
        x->click(at(tables, l.tableTab[1]));
        QVERIFY2(waitFor([&] { return x->picture(tables, l.tableGrid) != opened; }, 5000), "the second tab shows the same");
        x->click(at(tables, l.tableTab[0]));
        QVERIFY2(waitFor([&] { return x->picture(tables, l.tableGrid) == opened; }, 5000),
                 "the first tab's rows were not shown as it opened");
        STEP(check(QStringLiteral("table editor's tabs")));
        x->click(at(tables, l.tableClose));
        STEP(expectGone(QStringLiteral("Table Edit"), QStringLiteral("table editor closed by a touch")));
    }

private slots:
    void walk()
    {
        for (const char *tool : {"Xvfb", "xdotool", "xwininfo", "xwd"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));

        if (QGuiApplication::primaryScreen()->availableGeometry() != kScreen)
            QSKIP("the walk measures its forms on a 1024 x 768 screen: run it through ctest (app.walk)");
        coretest::Station measured;
        QVERIFY(makeDemo(measured.folder.path()));
        const std::optional<Layout> layout = measure();
        QVERIFY2(layout, "the forms of the walk could not be measured");
        const Layout &l = *layout;

        coretest::Station st;
        QVERIFY(makeDemo(st.folder.path()));
        const auto rows = [&st](const QByteArray &sql) {
            QStringList out;
            sqlite3 *db = nullptr;
            sqlite3_open(st.folder.filePath(QStringLiteral("DB/MORAVIN.MDB")).toUtf8().constData(), &db);
            sqlite3_exec(
                db, sql.constData(),
                [](void *list, int n, char **values, char **) {
                    QStringList cells;
                    for (int i = 0; i < n; ++i)
                        cells << QString::fromUtf8(values[i] ? values[i] : "-");
                    *static_cast<QStringList *>(list) << cells.join(QLatin1Char('|'));
                    return 0;
                },
                &out, nullptr);
            sqlite3_close(db);
            return out;
        };
        // The demo already holds the day's closed bills; the walk's own bill comes after them.
        const QString billsBefore = rows("SELECT IFNULL(MAX(FISCOUNTER), 0) FROM ADISYON").value(0);
        XServer server;
        QVERIFY2(server.start(), "no X server");
        x = &server;
        QProcess nuvrex;
        QProcessEnvironment env = server.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("NUVREX_HOME"), st.folder.path());
        nuvrex.setProcessEnvironment(env);
        nuvrex.setWorkingDirectory(st.folder.path());
        nuvrex.start(QStringLiteral(NUVREX_BINARY_DIR) + QStringLiteral("/bin/nuvrex"), {});
        QVERIFY(nuvrex.waitForStarted(5000));
        program = &nuvrex;
        struct Stop {
            QProcess &p;
            ~Stop()
            {
                if (p.state() != QProcess::NotRunning) {
                    p.kill();
                    p.waitForFinished(3000);
                }
            }
        } stop{nuvrex};

        // --- the touch road
        STEP(expectWindow(QStringLiteral("Sisteme Giris"), QStringLiteral("start")));
        STEP(focusOn(QStringLiteral("Sisteme Giris"), QStringLiteral("start")));
        x->type(QStringLiteral("01"));
        x->keys(QStringLiteral("Tab"), 2);
        x->type(QStringLiteral("1"));
        x->keys(QStringLiteral("Tab"), 2);
        x->type(QStringLiteral("1234"));
        x->key(QStringLiteral("alt+t"));
        STEP(expectGone(QStringLiteral("Sisteme Giris"), QStringLiteral("login")));
        XWindow main;
        STEP(expectWindow(QStringLiteral("Moravin  Dokunmatik POS"), QStringLiteral("tables"), &main));
        QCOMPARE(main.rect, kScreen);

        x->click(at(main, l.table01));
        XWindow tableDialog;
        STEP(expectWindow(QStringLiteral("Masa İşlem"), QStringLiteral("table 01"), &tableDialog));
        STEP(focusOn(QStringLiteral("Masa İşlem"), QStringLiteral("table 01")));
        x->type(QStringLiteral("2"));
        x->click(at(tableDialog, l.newBill));
        STEP(expectGone(QStringLiteral("Masa İşlem"), QStringLiteral("new bill")));
        x->click(at(main, l.group[0]));
        x->click(at(main, l.product0));
        STEP(check(QStringLiteral("first product")));
        x->click(at(main, l.tabMenuGroups));
        x->click(at(main, l.group[1]));
        x->click(at(main, l.product0));
        STEP(check(QStringLiteral("second product")));

        // The order: each place's ticket in the viewer, then its own message.
        x->click(at(main, l.orderButton));
        for (const QString &place : {QStringLiteral("1 Nolu"), QStringLiteral("3 Nolu")}) {
            STEP(expectWindow(QStringLiteral("SIPARIS.RPF"), QStringLiteral("ticket of ") + place));
            QVERIFY(!x->window(QStringLiteral("nuvrex")));
            STEP(focusOn(QStringLiteral("SIPARIS.RPF"), QStringLiteral("ticket of ") + place));
            x->key(QStringLiteral("F9"));
            STEP(expectGone(QStringLiteral("SIPARIS.RPF"), QStringLiteral("ticket closed")));
            STEP(expectWindow(QStringLiteral("nuvrex"), QStringLiteral("message of ") + place));
            STEP(focusOn(QStringLiteral("nuvrex"), QStringLiteral("message of ") + place));
            x->key(QStringLiteral("Return"));
            STEP(expectGone(QStringLiteral("nuvrex"), QStringLiteral("message read")));
        }

        // The bill, then the payment in cash.
        x->click(at(main, l.table01));
        x->click(at(main, l.tabBill));
        x->click(at(main, l.billButton));
        STEP(expectWindow(QStringLiteral("ADISYON.RPF"), QStringLiteral("bill")));
        STEP(focusOn(QStringLiteral("ADISYON.RPF"), QStringLiteral("bill")));
        x->key(QStringLiteral("F9"));
        STEP(expectGone(QStringLiteral("ADISYON.RPF"), QStringLiteral("bill closed")));
        x->click(at(main, l.table01));
        x->click(at(main, l.tabBill));
        x->click(at(main, l.paymentButton));
        XWindow payment;
        STEP(expectWindow(QStringLiteral("Ödeme"), QStringLiteral("payment"), &payment));
        x->click(at(payment, l.cash));
        x->click(QPoint(payment.rect.x() + l.takePaymentFromBottom.x(),
                        payment.rect.y() + payment.rect.height() - l.takePaymentFromBottom.y()));
        STEP(expectGone(QStringLiteral("Ödeme"), QStringLiteral("paid")));

        // --- the manager's windows, through the main menu the label "Masa" brings up
        x->click(at(main, l.tabBill));
        x->click(at(main, l.masaLabel));
        const auto systemMenu = [&](int downs) { QVERIFY2(chooseFromMenu(at(main, l.sistem), downs), "no Sistem menu"); };
        systemMenu(l.toSettings);
        STEP(expectWindow(QStringLiteral("Please Enter System Password"), QStringLiteral("settings password")));
        STEP(focusOn(QStringLiteral("Please Enter System Password"), QStringLiteral("settings password")));
        x->key(QStringLiteral("Return"));
        XWindow settings;
        STEP(expectWindow(QStringLiteral("Konfigürasyon Tablosu"), QStringLiteral("settings list"), &settings));
        STEP(settingsTableAgain(l, settings));
        STEP(designModeByTouch(l, settings));
        STEP(listPreviewByTouch(l, settings));
        STEP(catalogueByTouch(l, settings));
        x->click(at(settings, l.settingsKapat));
        STEP(expectGone(QStringLiteral("Konfigürasyon Tablosu"), QStringLiteral("settings list closed by a touch")));

        // The hall dialog and the report design front end, closed by Escape; the table editor.
        systemMenu(l.toHall);
        STEP(expectWindow(QStringLiteral("Salon Masa ve Garson Tanımları"), QStringLiteral("hall dialog")));
        STEP(focusOn(QStringLiteral("Salon Masa ve Garson Tanımları"), QStringLiteral("hall dialog")));
        x->key(QStringLiteral("Escape"));
        STEP(expectGone(QStringLiteral("Salon Masa ve Garson Tanımları"), QStringLiteral("hall dialog closed")));
        systemMenu(l.toTables);
        STEP(expectWindow(QStringLiteral("Please Enter System Password"), QStringLiteral("table editor password")));
        STEP(focusOn(QStringLiteral("Please Enter System Password"), QStringLiteral("table editor password")));
        x->key(QStringLiteral("Return"));
        STEP(tableEditorByTouch(l));
        systemMenu(l.toReportDesign);
        STEP(expectWindow(QStringLiteral("Rapor Tasarim"), QStringLiteral("report design")));
        STEP(focusOn(QStringLiteral("Rapor Tasarim"), QStringLiteral("report design")));
        x->key(QStringLiteral("Escape"));
        STEP(expectGone(QStringLiteral("Rapor Tasarim"), QStringLiteral("report design closed")));

        // "Çık" asks, and the program ends.
        x->click(at(main, l.tabExitMenu));
        STEP(expectWindow(QStringLiteral("nuvrex"), QStringLiteral("exit question")));
        STEP(focusOn(QStringLiteral("nuvrex"), QStringLiteral("exit question")));
        x->key(QStringLiteral("Return"));
        QVERIFY2(nuvrex.waitForFinished(kWait), "the program did not end");
        QCOMPARE(nuvrex.exitStatus(), QProcess::NormalExit);
        QCOMPARE(nuvrex.exitCode(), 0);

        // What the touches did: one bill of the two products, paid in cash and closed.
        const QByteArray after = " WHERE FISCOUNTER > " + billsBefore.toLatin1();
        QCOMPARE(rows("SELECT MASANO, printf('%.2f', ONAKIT) FROM ADISYON" + after),
                 QStringList{QStringLiteral("Z01|290.00")});
        QCOMPARE(rows("SELECT URUNKODU, CAST(ADET AS INTEGER), SIP, YAZ FROM ADSSATIR" + after + " ORDER BY URUNKODU"),
                 (QStringList{QStringLiteral("101|1|1|1"), QStringLiteral("201|1|1|1")}));
    }
};

NUVREX_TEST(TestWalk)
#include "tst_walk.moc"
