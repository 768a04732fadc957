// The dialogs service: the scripted double, the Qt service's Turkish buttons, refusals and aborts.
#include "platform/dialogs.h"
#include "platform/qtdialogs.h"
#include "platform/scripteddialogs.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

using nvx::Answer;
using nvx::MsgKind;

namespace {

// Runs fn on the next modal dialog once it is shown.
void onModal(std::function<void(QWidget *)> fn)
{
    // The call under test opens a modal dialog and blocks, so this timer polls every 10 ms from
    // inside the dialog's own event loop. It has no parent and deletes itself once it finds a
    // modal widget. It stops before calling fn so that fn runs only once. If no modal widget ever
    // appears, it keeps polling.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            fn(w);
        }
    });
    timer->start();
}

// Hidden buttons are skipped and the list is sorted, so the comparison does not depend on layout
// order. Under this sort "İptal" comes after "Hayır".
QStringList buttonTexts(QWidget *dialog)
{
    QStringList out;
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (!b->isHidden())
            out.append(b->text());
    out.sort();
    return out;
}

// Clicks the first button whose text matches exactly. If none matches, QFAIL fails the test and
// returns from this function.
void click(QWidget *dialog, const QString &text)
{
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (b->text() == text) {
            b->click();
            return;
        }
    QFAIL(qPrintable("no button " + text));
}

} // namespace

// Covers the scripted double that stands in for the dialogs service, the guarded error path, and
// the Qt service driven through real modal widgets.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scriptedAnswersInOrderThenYes();
    void scriptedInputsShareOneQueue();
    void scriptedRecordsAndClears();
    void guardedShowsRefusalsAndSwallowsAborts_data();
    void guardedShowsRefusalsAndSwallowsAborts();
    void setDialogsReturnsThePrevious();
    void qtQuestionHasTurkishButtons();
    void qtMessageAndInput();
    void fileFilters_data();
    void fileFilters();
    void marksStayWithTheirWord_data();
    void marksStayWithTheirWord();

private:
    // Installed fresh before each test function and replaced by m_previous afterwards, so queued
    // answers and recorded messages never carry over from one test to the next.
    std::shared_ptr<nvx::ScriptedDialogs> m_scripted;
    std::shared_ptr<nvx::Dialogs> m_previous;
};

void TestDialogs::init()
{
    m_scripted = std::make_shared<nvx::ScriptedDialogs>();
    // setDialogs hands back the service it replaces, and cleanup puts that one back.
    m_previous = nvx::setDialogs(m_scripted);
}

void TestDialogs::cleanup()
{
    nvx::setDialogs(m_previous);
}

void TestDialogs::scriptedAnswersInOrderThenYes()
{
    // Queued answers are used in order. Once the queue is empty, ask returns Yes. Each question is
    // still recorded with the Question kind.
    m_scripted->answers << Answer::No << Answer::Cancel;
    QCOMPARE(nvx::dialogs().ask("Silinsin mi?", false), Answer::No);
    QCOMPARE(nvx::dialogs().ask("Kaydedilsin mi?", true), Answer::Cancel);
    QCOMPARE(nvx::dialogs().ask("Çıkılsın mı?", false), Answer::Yes);
    QCOMPARE(m_scripted->texts(), QStringList({"Silinsin mi?", "Kaydedilsin mi?", QString::fromUtf8("Çıkılsın mı?")}));
    QCOMPARE(m_scripted->shown.at(0).kind, MsgKind::Question);
}

void TestDialogs::scriptedInputsShareOneQueue()
{
    // All input calls draw from this one queue in order: a string for inputText, a null QVariant
    // standing for a cancelled box, a path for a file name, and integers for chooseItem. The 7 is
    // out of range for three items and gives -1.
    m_scripted->inputs << QString("1234") << QVariant() << QString("/tmp/a.txt") << 2 << 7;
    QString value = "eski";
    QVERIFY(nvx::dialogs().inputText("Şifre", "Şifre:", value, true));
    QCOMPARE(value, QString("1234"));
    QVERIFY(!nvx::dialogs().inputText("Kod", "Kod:", value));
    QCOMPARE(value, QString("1234")); // a cancelled box leaves the value alone
    QCOMPARE(nvx::dialogs().openFileName("Aç", "", ""), QString("/tmp/a.txt"));
    QCOMPARE(nvx::dialogs().chooseItem("Yazıcı", {"A", "B", "C"}), 2);
    QCOMPARE(nvx::dialogs().chooseItem("Yazıcı", {"A", "B", "C"}), -1); // out of range
    // Nothing queued: cancelled input, no file, no choice.
    QVERIFY(!nvx::dialogs().inputText("Kod", "Kod:", value));
    QCOMPARE(nvx::dialogs().saveFileName("Kaydet", "", ""), QString());
    QCOMPARE(nvx::dialogs().chooseItem("Yazıcı", {"A"}), -1);
    // Input calls record nothing in shown; only messages and questions are recorded there.
    QVERIFY(m_scripted->shown.isEmpty());
}

void TestDialogs::scriptedRecordsAndClears()
{
    // Each message records its kind, text and title. The second call gives no title.
    nvx::dialogs().message(MsgKind::Warning, "Masa dolu", "Uyarı");
    nvx::dialogs().message(MsgKind::Info, "Tamamlandı");
    QCOMPARE(m_scripted->shown.size(), 2);
    QCOMPARE(m_scripted->shown.at(0).kind, MsgKind::Warning);
    QCOMPARE(m_scripted->shown.at(0).title, QString::fromUtf8("Uyarı"));
    QCOMPARE(m_scripted->lastText(), QString::fromUtf8("Tamamlandı"));
    m_scripted->answers << Answer::No;
    m_scripted->inputs << 1;
    // clear empties the recorded messages and both queues, after which lastText is empty.
    m_scripted->clear();
    QVERIFY(m_scripted->shown.isEmpty() && m_scripted->answers.isEmpty() && m_scripted->inputs.isEmpty());
    QCOMPARE(m_scripted->lastText(), QString());
}

void TestDialogs::guardedShowsRefusalsAndSwallowsAborts_data()
{
    // kind picks what the guarded body does: 0 returns normally, 1 refuses, 2 aborts silently, 3
    // throws a standard exception.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("runs through") << 0 << true << QStringList();
    QTest::newRow("refusal shown") << 1 << false << QStringList({QString::fromUtf8("Bu masa kapalı!")});
    QTest::newRow("abort swallowed") << 2 << false << QStringList();
    QTest::newRow("other exception shown") << 3 << false << QStringList({"disk dolu"});
}

void TestDialogs::guardedShowsRefusalsAndSwallowsAborts()
{
    QFETCH(int, kind);
    QFETCH(bool, result);
    QFETCH(QStringList, shown);
    bool ran = false;
    // guarded returns true only when the body runs through. A refusal and any other exception are
    // shown as errors, the latter with its what() text. A silent abort shows nothing. Every case
    // except a normal return gives false.
    const bool ok = nvx::guarded([&] {
        ran = true;
        if (kind == 1)
            nvx::refuse(QString::fromUtf8("Bu masa kapalı!"));
        if (kind == 2)
            nvx::abortSilently();
        if (kind == 3)
            throw std::runtime_error("disk dolu");
    });
    QVERIFY(ran);
    QCOMPARE(ok, result);
    QCOMPARE(m_scripted->texts(), shown);
    // Whatever guarded shows, it shows with the Error kind.
    for (const auto &s : m_scripted->shown)
        QCOMPARE(s.kind, MsgKind::Error);
}

void TestDialogs::setDialogsReturnsThePrevious()
{
    auto other = std::make_shared<nvx::ScriptedDialogs>();
    // The new service now receives what showException shows, and the one it replaced receives
    // nothing.
    QCOMPARE(nvx::setDialogs(other), std::shared_ptr<nvx::Dialogs>(m_scripted));
    nvx::showException(nvx::Refusal("x"));
    QCOMPARE(other->texts(), QStringList({"x"}));
    QVERIFY(m_scripted->shown.isEmpty());
}

void TestDialogs::qtQuestionHasTurkishButtons()
{
    // onModal must be set up before each blocking call, because the call does not return until a
    // button is clicked.
    nvx::QtDialogs qt;
    QStringList texts;
    onModal([&](QWidget *w) {
        texts = buttonTexts(w);
        click(w, QString::fromUtf8("Hayır"));
    });
    // With the cancel flag set, the question has three buttons. Without it, it has only Yes and
    // No, as the second case checks.
    QCOMPARE(qt.ask("Silinsin mi?", true), Answer::No);
    QCOMPARE(texts, QStringList({"Evet", QString::fromUtf8("Hayır"), QString::fromUtf8("İptal")}));

    onModal([&](QWidget *w) {
        texts = buttonTexts(w);
        click(w, "Evet");
    });
    QCOMPARE(qt.ask("Silinsin mi?", false), Answer::Yes);
    QCOMPARE(texts, QStringList({"Evet", QString::fromUtf8("Hayır")}));

    // Pressing Escape on a question that has a cancel button gives Cancel.
    onModal([&](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QCOMPARE(qt.ask("Silinsin mi?", true), Answer::Cancel);
}

void TestDialogs::qtMessageAndInput()
{
    nvx::QtDialogs qt;
    QStringList texts;
    QString shownText;
    onModal([&](QWidget *w) {
        texts = buttonTexts(w);
        // The cast assumes message() opens a QMessageBox.
        shownText = static_cast<QMessageBox *>(w)->text();
        click(w, "Tamam");
    });
    qt.message(MsgKind::Error, QString::fromUtf8("Bağlantı yok"));
    QCOMPARE(texts, QStringList({"Tamam"}));
    QCOMPARE(shownText, QString::fromUtf8("Bağlantı yok"));

    onModal([&](QWidget *w) {
        texts = buttonTexts(w);
        auto *edit = w->findChild<QLineEdit *>();
        // The password flag passed as true must show the entered text masked.
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        edit->setText("9876");
        click(w, "Tamam");
    });
    QString value;
    QVERIFY(qt.inputText(QString::fromUtf8("Şifre"), QString::fromUtf8("Şifre:"), value, true));
    QCOMPARE(value, QString("9876"));
    QCOMPARE(texts, QStringList({"Tamam", QString::fromUtf8("İptal")}));

    // Cancelling the input box leaves value as it was before the call.
    onModal([&](QWidget *w) { click(w, QString::fromUtf8("İptal")); });
    QVERIFY(!qt.inputText("Kod", "Kod:", value));
    QCOMPARE(value, QString("9876"));

    onModal([&](QWidget *w) {
        // chooseItem returns the index of the combo entry that was selected, here the second
        // entry.
        w->findChild<QComboBox *>()->setCurrentIndex(1);
        click(w, "Tamam");
    });
    QCOMPARE(qt.chooseItem(QString::fromUtf8("Yazıcı"), {"MUTFAK", "BAR"}), 1);
}

void TestDialogs::marksStayWithTheirWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // A no-break space, so that a mark cannot wrap onto a line of its own.
    const QString nb(QChar(0x00A0));
    // Each blank directly before a '?', ';', '!' or ':' becomes a no-break space, and a run of two
    // blanks becomes two. A blank after the mark is kept. A mark with no blank before it is left
    // unchanged.
    QTest::newRow("exit question") << QString::fromUtf8("Program Kapanacaktır ? ")
                                   << QString::fromUtf8("Program Kapanacaktır") + nb + "? ";
    QTest::newRow("two marks") << QString::fromUtf8("Program Kapanacaktır ; Emin misiniz ?")
                               << QString::fromUtf8("Program Kapanacaktır") + nb + "; Emin misiniz" + nb + "?";
    QTest::newRow("exclamation") << QString::fromUtf8("Yazdırılacak Kayıt Yok ! ")
                                 << QString::fromUtf8("Yazdırılacak Kayıt Yok") + nb + "! ";
    QTest::newRow("two blanks before a colon") << "Hata  :" << "Hata" + nb + nb + ":";
    QTest::newRow("mark without a blank") << "Silinsin mi?" << "Silinsin mi?";
    QTest::newRow("blank after the mark only") << "Tamam? Evet" << "Tamam? Evet";
}

void TestDialogs::marksStayWithTheirWord()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(nvx::messageBoxText(text), shown);
    // The question box shows it so.
    nvx::QtDialogs qt;
    QString boxText;
    onModal([&](QWidget *w) {
        boxText = static_cast<QMessageBox *>(w)->text();
        click(w, "Evet");
    });
    QCOMPARE(qt.ask(text, false), Answer::Yes);
    QCOMPARE(boxText, shown);
}

void TestDialogs::fileFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Qt form unchanged") << "Metin (*.txt)" << "Metin (*.txt)";
    // The pipe form alternates labels and pattern lists. It becomes Qt's "label (patterns)"
    // entries joined by ";;", with ';' between patterns turned into spaces. Text already in Qt
    // form, and empty text, pass through unchanged.
    QTest::newRow("pairs") << "Metin|*.txt;*.log|Hepsi|*.*" << "Metin (*.txt *.log);;Hepsi (*.*)";
    QTest::newRow("empty") << "" << "";
}

void TestDialogs::fileFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(nvx::qtFileFilter(filter), expected);
}

NUVREX_TEST(TestDialogs)
#include "tst_dialogs.moc"
