// Translation: sentences collected in LANG and the translator's answers, component captions from
// LANGCAPT, and menu captions from the files in Lng\.
#include "moduletest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/forms/translate.h"
#include "platform/text/ini.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace coretest;

namespace {

// Keeps the titles and prompts of the input boxes.
struct AskedDialogs : nvx::ScriptedDialogs {
    // One entry per input box, as "title|prompt|value". The value is the text the box opened with,
    // recorded before the base call can replace it with the scripted answer.
    QStringList asked;
    bool inputText(const QString &title, const QString &prompt, QString &value, bool password) override
    {
        asked << title + QLatin1Char('|') + prompt + QLatin1Char('|') + value;
        return nvx::ScriptedDialogs::inputText(title, prompt, value, password);
    }
};

// A file-backed module whose dialogs record every input box, with the language set to ENGLISH and
// message translation on. The destructor puts the station's own dialogs back.
struct English : FileModule {
    English()
        : asked(std::make_shared<AskedDialogs>())
    {
        nvx::setDialogs(asked);
        LanguageName = QStringLiteral("ENGLISH");
        TranslateMessages = true;
    }
    ~English() { nvx::setDialogs(st.dialogs); }
    QString translationOf(const QString &sentence)
    {
        // Reads only the ENGLISH row, with the sentence bound.
        return scalar(db(), QStringLiteral("SELECT TRANSLATION FROM LANG WHERE LANG='ENGLISH' AND SENTENCE=?"), {sentence}).toString();
    }
    // Counts rows of every language; anotherLanguageIsAnotherRow relies on this.
    int rows() { return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LANG")).toInt(); }
    std::shared_ptr<AskedDialogs> asked;
};

} // namespace

class TestTranslate : public QObject
{
    Q_OBJECT

private slots:
    // The apostrophe and SQL-like cases must be stored and found again as the exact sentence.
    void sentences_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::newRow("plain") << "Şifreniz Hatalı";
        QTest::newRow("apostrophe") << "Masa'yı Kapatınız";
        QTest::newRow("looks like SQL") << "'; DELETE FROM LANG; --";
    }
    void sentences()
    {
        QFETCH(QString, sentence);
        English m;
        // first time: stored with itself as translation, shown as is, nobody asked
        ShowInfo(sentence);
        // The box shows the sentence itself, since the new row's translation equals it.
        QCOMPARE(m.asked->lastText(), sentence);
        QVERIFY(m.asked->asked.isEmpty());
        QCOMPARE(m.rows(), 1);
        QCOMPARE(m.translationOf(sentence), sentence);
        // second time: the translator is asked and the answer is shown and kept
        m.asked->inputs.enqueue(QStringLiteral("Your password is wrong"));
        ShowInfo(sentence);
        // The box title is "Please Enter ENGLISH Translation :", and both the prompt and the
        // starting value are the sentence.
        QCOMPARE(m.asked->asked, (QStringList{QStringLiteral("Please Enter ENGLISH Translation :|") + sentence
                                              + QLatin1Char('|') + sentence}));
        QCOMPARE(m.asked->lastText(), QStringLiteral("Your password is wrong"));
        QCOMPARE(m.translationOf(sentence), QStringLiteral("Your password is wrong"));
        // from then on without asking
        ShowWarning(sentence);
        QCOMPARE(m.asked->asked.size(), 1);
        QCOMPARE(m.asked->lastText(), QStringLiteral("Your password is wrong"));
        // Still one row: the answer updated the existing row instead of adding one.
        QCOMPARE(m.rows(), 1);
        // The LANG query is closed again after use.
        QVERIFY(!m.module->qLang->Active());
    }

    void noAnswerKeepsTheSentence_data()
    {
        QTest::addColumn<QVariant>("input");
        QTest::newRow("cancel") << QVariant();
        QTest::newRow("ok unchanged") << QVariant(QStringLiteral("Hesap"));
    }
    // The row's translation equals its sentence, so Translate asks once. A cancel (null input) or
    // an unchanged OK both leave the sentence shown and stored.
    void noAnswerKeepsTheSentence()
    {
        QFETCH(QVariant, input);
        English m;
        m.db().ExecSQL(QStringLiteral("INSERT INTO LANG VALUES ('ENGLISH','Hesap','Hesap')"));
        m.asked->inputs.enqueue(input);
        QCOMPARE(Translate(QStringLiteral("Hesap")), QStringLiteral("Hesap"));
        QCOMPARE(m.asked->asked.size(), 1);
        QCOMPARE(m.translationOf(QStringLiteral("Hesap")), QStringLiteral("Hesap"));
    }

    void anotherLanguageIsAnotherRow()
    {
        English m;
        // Only a GERMAN row exists, so the ENGLISH lookup misses, and Translate stores a new
        // ENGLISH row beside it, making two.
        m.db().ExecSQL(QStringLiteral("INSERT INTO LANG VALUES ('GERMAN','Hesap','Rechnung')"));
        QCOMPARE(Translate(QStringLiteral("Hesap")), QStringLiteral("Hesap"));
        QCOMPARE(m.rows(), 2);
    }

    void anErrorShowsTheSentenceUntranslated()
    {
        English m;
        // Without LANG, the lookup fails. The test expects two messages: first an error, then the
        // sentence shown untranslated.
        m.db().ExecSQL(QStringLiteral("DROP TABLE LANG"));
        ShowInfo(QStringLiteral("Şifreniz Hatalı"));
        QCOMPARE(m.asked->shown.size(), 2);
        QCOMPARE(m.asked->shown.first().kind, nvx::MsgKind::Error);
        QCOMPARE(m.asked->lastText(), QStringLiteral("Şifreniz Hatalı"));
    }

    // Builds one component of each captioned kind: a label, button, group box, action, tab page,
    // tab-bar tab, dialog window title, and a line edit that has no caption.
    void captionsFromLangCapt()
    {
        FileModule m;
        QWidget form;
        form.setObjectName(QStringLiteral("FTest"));
        auto *label = new QLabel(QStringLiteral("Adı"), &form);
        label->setObjectName(QStringLiteral("Label1"));
        auto *button = new QPushButton(QStringLiteral("Kaydet"), &form);
        button->setObjectName(QStringLiteral("BtnKaydet"));
        auto *group = new QGroupBox(QStringLiteral("Bilgiler"), &form);
        group->setObjectName(QStringLiteral("GroupBox1"));
        auto *action = new QAction(QStringLiteral("Sil"), &form);
        action->setObjectName(QStringLiteral("actSil"));
        auto *tabs = new QTabWidget(&form);
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tsGenel"));
        tabs->addTab(page, QStringLiteral("Genel"));
        auto *bar = new QTabBar(&form);
        bar->addTab(QStringLiteral("Liste"));
        bar->setTabData(0, QStringLiteral("TabListe"));
        auto *dialog = new QWidget(&form, Qt::Dialog);
        dialog->setObjectName(QStringLiteral("FSor"));
        dialog->setWindowTitle(QStringLiteral("Soru"));
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("Edit1"));
        // Columns are COMPNAME, CAPTION and LANG1. "Yok1" names no component on the form and must
        // be skipped. "TabListe" matches the bar's tab through its tab data, and "tsGenel" matches
        // the page's object name.
        const QList<QStringList> rows{{"Label1", "Adı", "Name"},       {"BtnKaydet", "Kaydet", "Save"},
                                      {"GroupBox1", "Bilgiler", "Details"}, {"actSil", "Sil", "Delete"},
                                      {"tsGenel", "Genel", "General"},  {"TabListe", "Liste", "List"},
                                      {"FSor", "Soru", "Question"},      {"Yok1", "Yok", "Missing"},
                                      {"Edit1", "", ""}};
        for (const QStringList &r : rows)
            m.db().ExecSQL(QStringLiteral("INSERT INTO LANGCAPT (FORMNAME,COMPNAME,CAPTION,LANG1) VALUES ('FTest',?,?,?)"),
                           {r[0], r[1], r[2]});
        // Belongs to another form: Label1 must end as "Name", not "y".
        m.db().ExecSQL(QStringLiteral("INSERT INTO LANGCAPT (FORMNAME,COMPNAME,CAPTION,LANG1) VALUES ('Other','Label1','x','y')"));
        const auto captions = [&] {
            return QStringList{label->text(), button->text(), group->title(), action->text(), tabs->tabText(0),
                               bar->tabText(0), dialog->windowTitle()};
        };
        // "1" applies LANG1; "0" applies CAPTION, which here restores the original texts.
        ApplyLangCaptions(&form, QStringLiteral("1"));
        QCOMPARE(captions(), (QStringList{"Name", "Save", "Details", "Delete", "General", "List", "Question"}));
        ApplyLangCaptions(&form, QStringLiteral("0"));
        QCOMPARE(captions(), (QStringList{"Adı", "Kaydet", "Bilgiler", "Sil", "Genel", "Liste", "Soru"}));
        // a listed component without a caption
        m.db().ExecSQL(QStringLiteral("UPDATE LANGCAPT SET LANG1='Text' WHERE COMPNAME='Edit1'"));
        // With Edit1's LANG1 empty, the earlier calls passed. Once it has a text, the line edit,
        // which has no caption to take it, makes the call throw nvx::Refusal.
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, ApplyLangCaptions(&form, QStringLiteral("1")));
        // The refusal is thrown to the caller, not shown as a message.
        QVERIFY(m.st.dialogs->shown.isEmpty());
    }

    // TranslateMenu writes the menu's captions to Lng/NUVREXFMainMM.Ln2 under the language's
    // section, and on later runs reads translations back from it.
    void menuCaptionsFromTheLngFiles()
    {
        FileModule m;
        LanguageName = QStringLiteral("ENGLISH");
        QWidget form;
        form.setObjectName(QStringLiteral("FMain"));
        auto *bar = new QMenuBar(&form);
        bar->setObjectName(QStringLiteral("MM"));
        QMenu *level1 = bar->addMenu(QStringLiteral("Sistem"));
        level1->setObjectName(QStringLiteral("Sistem1"));
        QAction *printers = level1->addAction(QStringLiteral("Yazıcı Tanımları"));
        printers->setObjectName(QStringLiteral("YazcTanmlar1"));
        level1->addSeparator();
        QMenu *menu = level1;
        QList<QAction *> deep;
        // Builds submenus down to level 5 beneath Sistem, to find where the written keys stop.
        for (int level = 2; level <= 5; ++level) {
            menu = menu->addMenu(QStringLiteral("Alt %1").arg(level));
            menu->menuAction()->setObjectName(QStringLiteral("Alt%1").arg(level));
            deep << menu->menuAction();
        }
        TranslateMenu(&form, QStringLiteral("MM"));
        const QString file = m.st.folder.filePath(QStringLiteral("Lng/NUVREXFMainMM.Ln2"));
        nvx::IniFile ini(file);
        // Level 1 has no dots and level n below it has n dots. The separator gets no key, and Alt5
        // at level 5 is not written.
        QCOMPARE(ini.keys(QStringLiteral("ENGLISH")),
                 (QStringList{"Menu Sistem1", "..Menu YazcTanmlar1", "..Menu Alt2", "...Menu Alt3", "....Menu Alt4"}));
        // Each key starts out holding the current caption.
        QCOMPARE(ini.readString(QStringLiteral("ENGLISH"), QStringLiteral("..Menu YazcTanmlar1")),
                 QStringLiteral("Yazıcı Tanımları"));
        // the translator fills the file; the next login uses it
        ini.writeString(QStringLiteral("ENGLISH"), QStringLiteral("Menu Sistem1"), QStringLiteral("System"));
        ini.writeString(QStringLiteral("ENGLISH"), QStringLiteral("....Menu Alt4"), QStringLiteral("Sub 4"));
        // Written by hand for Alt5, which TranslateMenu itself never wrote.
        ini.writeString(QStringLiteral("ENGLISH"), QStringLiteral(".....Menu Alt5"), QStringLiteral("Sub 5"));
        TranslateMenu(&form, QStringLiteral("MM"));
        QCOMPARE(level1->title(), QStringLiteral("System"));
        // Its value still equals the caption, so the text stays as it was.
        QCOMPARE(printers->text(), QStringLiteral("Yazıcı Tanımları"));
        // deep holds Alt2 to Alt5, so index 2 is Alt4 and index 3 is Alt5.
        QCOMPARE(deep[2]->text(), QStringLiteral("Sub 4"));
        // The hand-written ".....Menu Alt5" key is ignored.
        QCOMPARE(deep[3]->text(), QStringLiteral("Alt 5")); // below the fourth level
    }

    void aMenuTheFormLacksIsLeftAlone()
    {
        FileModule m;
        QWidget form;
        form.setObjectName(QStringLiteral("FMain"));
        // The form has no child named MM.
        TranslateMenu(&form, QStringLiteral("MM"));
        // No file is created when the menu is not found.
        QVERIFY(!QFile::exists(m.st.folder.filePath(QStringLiteral("Lng/NUVREXFMainMM.Ln2"))));
    }
};

NUVREX_TEST(TestTranslate)
#include "tst_translate.moc"
