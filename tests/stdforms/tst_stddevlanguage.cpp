// Languages and captions of the list form base: the language commands and their keys, the
// language table filled once with the form's captioned controls, label captions given by a
// double-click and kept in ETIKETLER (the rewrite rule as a table), and a form opened through the
// opener under the rights doing all three by keyboard and mouse.
#include "openedforms.h"
#include "stdformtest.h"
#include "testregistry.h"

#include "platform/paths.h"
#include "stdforms/stddev/commandtexts.h"
#include "testlauncher.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;

namespace {

// The accounts under their own name, with two labels on the record page.
class TFCariDil : public TFCari
{
    Q_OBJECT
public:
    explicit TFCariDil(QWidget *parent = nullptr)
        : TFCari(parent)
    {
        Label1 = new QLabel(QStringLiteral("Tarih"), Panel3);
        Label1->setObjectName(QStringLiteral("Label1"));
        Label3 = new QLabel(QStringLiteral("Tel"), Panel3);
        Label3->setObjectName(QStringLiteral("Label3"));
        Label3->move(0, 30);
    }
    QLabel *Label1;
    QLabel *Label3;
};

// Scripted dialogs that also keep what each input box was opened with: "title|prompt|value".
class InputRecorder : public nvx::ScriptedDialogs
{
public:
    bool inputText(const QString &title, const QString &prompt, QString &value, bool password) override
    {
        asked << title + QLatin1Char('|') + prompt + QLatin1Char('|') + value;
        return ScriptedDialogs::inputText(title, prompt, value, password);
    }
    QStringList asked;
};

struct RecordedInputs {
    RecordedInputs()
        : dialogs(std::make_shared<InputRecorder>())
        , previous(nvx::setDialogs(dialogs))
    {
    }
    ~RecordedInputs() { nvx::setDialogs(previous); }
    std::shared_ptr<InputRecorder> dialogs;
    std::shared_ptr<nvx::Dialogs> previous;
};

QVariant etiketler(FileStation &fx, const QString &form = "FCari")
{
    return fx.scalar("SELECT ETIKETLER FROM FORMLAR WHERE FORMADI=?", {form});
}

void storeTranslation(FileStation &fx, const QString &form = "FCari")
{
    fx.exec("INSERT INTO LANGCAPT (FORMNAME,COMPNAME,CAPTION,LANG1,LANG2,LANG3) VALUES (?,'Label1','Tarih','Date','Datum','Дата')",
            {form});
}

QStringList langCaptInserts(const coretest::ServerWithConfig *server)
{
    QStringList out;
    for (const QString &s : server->others())
        if (s.startsWith("INSERT INTO LANGCAPT"))
            out << s;
    return out;
}

} // namespace

class TestStdDevLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init() { core::RegisterFormClass<TFCariDil>(QStringLiteral("TFCariDil")); }

    void labelCaptionsRewritten_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString entry = "Label3=Telefon;";
        QTest::newRow("first") << "" << entry;
        // The old text goes up to its ";", which stays.
        QTest::newRow("again") << entry << ";" + entry;
        QTest::newRow("among others") << "Label1=Ad;Label3=Tel;Label2=X;" << "Label1=Ad;;Label2=X;" + entry;
        QTest::newRow("last without ;") << "Label1=Ad;Label3=Tel" << "Label1=Ad;" + entry;
        // Another label whose name ends in the same text keeps its caption.
        QTest::newRow("cxLabel3") << "cxLabel3=Ad;" << "cxLabel3=Ad;" + entry;
        QTest::newRow("cxLabel3 then Label3") << "cxLabel3=Ad;Label3=Tel;" << "cxLabel3=Ad;;" + entry;
        // The removal ends at the 1000th character.
        QTest::newRow("long text") << "Label3=" + QString(1100, 'x') + ";" << QString(107, 'x') + ";" + entry;
    }
    void labelCaptionsRewritten()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QCOMPARE(stdforms::RenamedLabelCaptions(before, "Label3", "Telefon"), after);
    }

    void labelRenamedTwiceIsKeptOnce()
    {
        FileStation fx;
        RecordedInputs inputs;
        {
            auto f = std::make_unique<TFCariDil>();
            f->show();
            inputs.dialogs->inputs << QString("Telefon") << QString("Telefon");
            f->RenameLabel(f->Label3);
            QCOMPARE(f->Label3->text(), QStringLiteral("Telefon"));
            f->Label20DblClick(f->Label3);
            QCOMPARE(inputs.dialogs->asked, (QStringList{"Yeni Etiket|Tel|", "Yeni Etiket|Telefon|"}));
            QCOMPARE(etiketler(fx).toString(), QStringLiteral(";Label3=Telefon;"));
        }
        auto again = std::make_unique<TFCariDil>();
        again->ensureCreated();
        QCOMPARE(again->Label3->text(), QStringLiteral("Telefon"));
        QCOMPARE(again->Label1->text(), QStringLiteral("Tarih"));
    }

    void emptyOrCancelledInputChangesNothing_data()
    {
        QTest::addColumn<QVariant>("input");
        QTest::newRow("cancelled") << QVariant();
        QTest::newRow("empty") << QVariant(QString(""));
    }
    void emptyOrCancelledInputChangesNothing()
    {
        QFETCH(QVariant, input);
        FileStation fx;
        auto f = std::make_unique<TFCariDil>();
        f->show();
        fx.st.dialogs->inputs << input;
        f->RenameLabel(f->Label3);
        QCOMPARE(f->Label3->text(), QStringLiteral("Tel"));
        QVERIFY(etiketler(fx).isNull());
    }

    void languageCommands_data()
    {
        QTest::addColumn<QString>("command"); // a key sequence or a member
        QTest::addColumn<QString>("caption");
        QTest::newRow("Ctrl+Alt+E") << "Ctrl+Alt+E" << "Date";
        QTest::newRow("Ctrl+Alt+G") << "Ctrl+Alt+G" << "Datum";
        QTest::newRow("Ctrl+Alt+R") << "Ctrl+Alt+R" << "Дата";
        QTest::newRow("Ctrl+Alt+T") << "Ctrl+Alt+T" << "Tarih";
        QTest::newRow("German1Click") << "German1Click" << "Datum";
        QTest::newRow("Russian1Click") << "Russian1Click" << "Дата";
        QTest::newRow("urkish1Click") << "urkish1Click" << "Tarih";
    }
    void languageCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        FileStation fx;
        storeTranslation(fx);
        auto f = std::make_unique<TFCariDil>();
        f->show();
        QApplication::setActiveWindow(f.get());
        f->Label1->setText("?");
        if (command.startsWith("Ctrl")) {
            const QKeySequence keys(command);
            f->DBG->setFocus();
            QTest::keySequence(f->DBG, keys);
        } else {
            QVERIFY(QMetaObject::invokeMethod(f.get(), [&] {
                if (command == "German1Click")
                    f->German1Click();
                else if (command == "Russian1Click")
                    f->Russian1Click();
                else
                    f->urkish1Click();
            }));
        }
        QCOMPARE(f->Label1->text(), caption);
    }

    void languageTableFilledOnce()
    {
        ServerStation fx;
        OpenedForms forms({"TFDilCeviri"});
        auto f = std::make_unique<TFCariDil>();
        f->show();
        fx.server->clear();
        f->ADilTablo->trigger();
        const QString head = "INSERT INTO LANGCAPT (FORMNAME,COMPNAME,CAPTION) VALUES ('FCari', ";
        // The pages, the labels (the hidden count too); not the texts of the bars, nor the grids' parts.
        QCOMPARE(langCaptInserts(fx.server), (QStringList{head + "'TSR' , 'Kayit')", head + "'Label1' , 'Tarih')",
                                                          head + "'Label3' , 'Tel')", head + "'TSG' , 'Liste')",
                                                          head + "'LCount' , '0')"}));
        QCOMPARE(forms.log, QStringList{"FDilCeviri 0 FORMNAME='FCari'"});

        // Once the form has rows, nothing is added.
        fx.server->answer("SELECT * FROM LANGCAPT WHERE FORMNAME='FCari'",
                          core::RecordingBackend::table({"FORMNAME", "COMPNAME", "CAPTION"},
                                                        {{QString("FCari"), QString("Label1"), QString("Tarih")}}));
        fx.server->clear();
        f->ADilTablo->trigger();
        QVERIFY(langCaptInserts(fx.server).isEmpty());
        QCOMPARE(forms.log.size(), 2);

        // A table that cannot be read gets nothing and its editor does not open.
        fx.server->fail("SELECT * FROM LANGCAPT WHERE FORMNAME='FCari'", "Invalid object name 'LANGCAPT'.");
        fx.server->clear();
        fx.st.dialogs->clear();
        f->ADilTablo->trigger();
        QVERIFY(langCaptInserts(fx.server).isEmpty());
        QCOMPARE(forms.log.size(), 2);
        QVERIFY(fx.st.dialogs->lastText().contains("Invalid object name 'LANGCAPT'."));
    }

    void languageFileOpensInTheEditor()
    {
        FileStation fx;
        auto launcher = std::make_shared<testsupport::RecordingLauncher>();
        const auto previous = nvx::setLauncher(launcher);
        auto f = std::make_unique<TFCariDil>();
        f->LanguageDesign1Click();
        nvx::setLauncher(previous);
        QCOMPARE(launcher->edited, QStringList{nvx::programDir() + "/Lng/FCari.Lng"});
    }

    // Opened through the opener under the rights of group G: editing is not granted, the keys
    // change the language and a double-click on a label renames it.
    void openedFormByKeyboardAndMouse()
    {
        FileStation fx;
        storeTranslation(fx, "FCariDil"); // the opener names the form after its class
        RecordedInputs inputs;
        FSDM->UserGroup = "G";
        UserLevel = 2;
        RightsActive = true;
        QPointer<QWidget> opened;
        OpenForm("TFCariDil", &opened, 0, QString(), false);
        auto *f = qobject_cast<TFCariDil *>(opened.data());
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f->window()));
        QApplication::setActiveWindow(f->window());
        QCoreApplication::processEvents();
        QVERIFY(!f->AYenile->isEnabled());
        QVERIFY(f->AEkle->isEnabled());

        f->DBG->setFocus();
        QTest::keyClick(f->DBG, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(f->Label1->text(), QStringLiteral("Date"));

        f->PC->setCurrentWidget(f->TSR);
        inputs.dialogs->inputs << QString("Tarihi");
        QTest::mouseDClick(f->Label1, Qt::LeftButton);
        QCOMPARE(f->Label1->text(), QStringLiteral("Tarihi"));
        QCOMPARE(inputs.dialogs->asked, QStringList{"Yeni Etiket|Date|"});
        QCOMPARE(etiketler(fx, "FCariDil").toString(), QStringLiteral("Label1=Tarihi;"));
        f->close();
    }
};

NUVREX_TEST(TestStdDevLanguage)
#include "tst_stddevlanguage.moc"
