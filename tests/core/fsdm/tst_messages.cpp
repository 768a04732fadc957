// The message boxes and questions: their kinds and answers, and when they translate.
#include "moduletest.h"
#include "testregistry.h"

#include "core/fsdm/messages.h"

#include <QTest>

using namespace coretest;
using nvx::Answer;
using nvx::MsgKind;

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    // routine picks which call the test makes; kind is the MsgKind the single dialog must carry.
    void turkishNeedsNoDatabase_data()
    {
        QTest::addColumn<int>("routine");
        QTest::addColumn<int>("kind");
        QTest::newRow("ShowInfo") << 0 << int(MsgKind::Info);
        QTest::newRow("ShowWarning") << 1 << int(MsgKind::Warning);
        QTest::newRow("ShowError") << 2 << int(MsgKind::Error);
        QTest::newRow("AskYesNo") << 3 << int(MsgKind::Question);
    }
    // With the language TURKISH and translation switched on, no routine runs any statement, and
    // the text is shown exactly as given.
    void turkishNeedsNoDatabase()
    {
        QFETCH(int, routine);
        QFETCH(int, kind);
        ServerModule m;
        LanguageName = QStringLiteral("TURKISH");
        TranslateMessages = true;
        const QString text = QStringLiteral("Şifreniz Hatalı");
        switch (routine) {
        case 0: ShowInfo(text); break;
        case 1: ShowWarning(text); break;
        case 2: ShowError(text); break;
        // No answer is queued here, so the dialog double's default answer must make AskYesNo
        // return true.
        default: QVERIFY(AskYesNo(text));
        }
        QVERIFY(m.rec->statements.isEmpty());
        QCOMPARE(m.st.dialogs->shown.size(), 1);
        QCOMPARE(int(m.st.dialogs->shown.first().kind), kind);
        QCOMPARE(m.st.dialogs->lastText(), text);
    }

    // Cancel counts as false just like No, so callers cannot tell those two apart from the result.
    void askYesNoCancelIsTrueOnlyForYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes") << int(Answer::Yes) << true;
        QTest::newRow("no") << int(Answer::No) << false;
        QTest::newRow("cancel") << int(Answer::Cancel) << false;
    }
    void askYesNoCancelIsTrueOnlyForYes()
    {
        QFETCH(int, answer);
        QFETCH(bool, expected);
        ServerModule m;
        LanguageName = QStringLiteral("ENGLISH"); // never translated
        TranslateMessages = true;
        // Answer(answer) turns the int column back into the enum; each question takes one queued
        // answer.
        m.st.dialogs->answers.enqueue(Answer(answer));
        QCOMPARE(AskYesNoCancel(QStringLiteral("Kaydedilsin mi ?")), expected);
        QVERIFY(m.rec->statements.isEmpty());
        // A second answer is queued for the two-way question, which must return false for No,
        // again without any statement.
        m.st.dialogs->answers.enqueue(Answer::No);
        QVERIFY(!AskYesNo(QStringLiteral("Kaydedilsin mi ?")));
    }

    // Information boxes follow the switch; questions follow the language alone.
    void whatTranslates_data()
    {
        // The rows trace the rule: ENGLISH with the switch off still translates the question but
        // not the information box, TURKISH and an empty language never translate, and "Turkish" is
        // not matched as TURKISH, so its question is translated.
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("translateMessages");
        QTest::addColumn<bool>("infoTranslated");
        QTest::addColumn<bool>("questionTranslated");
        QTest::newRow("english, switch on") << "ENGLISH" << true << true << true;
        QTest::newRow("english, switch off") << "ENGLISH" << false << false << true;
        QTest::newRow("empty language") << "" << true << false << false;
        QTest::newRow("turkish") << "TURKISH" << true << false << false;
        QTest::newRow("case counts") << "Turkish" << false << false << true;
    }
    void whatTranslates()
    {
        QFETCH(QString, language);
        QFETCH(bool, translateMessages);
        QFETCH(bool, infoTranslated);
        QFETCH(bool, questionTranslated);
        // FileModule gives a real database so the LANG rows can be inserted, each pairing the
        // language with a source text and its translation.
        FileModule m;
        m.db().ExecSQL(QStringLiteral("INSERT INTO LANG VALUES (?,?,?)"),
                       {language, QStringLiteral("Bilgi"), QStringLiteral("Info")});
        m.db().ExecSQL(QStringLiteral("INSERT INTO LANG VALUES (?,?,?)"),
                       {language, QStringLiteral("Emin misiniz ?"), QStringLiteral("Are you sure ?")});
        LanguageName = language;
        TranslateMessages = translateMessages;
        ShowInfo(QStringLiteral("Bilgi"));
        AskYesNo(QStringLiteral("Emin misiniz ?"));
        // Dialog texts are listed in call order: the information box first, then the question.
        QCOMPARE(m.st.dialogs->texts(),
                 (QStringList{infoTranslated ? QStringLiteral("Info") : QStringLiteral("Bilgi"),
                              questionTranslated ? QStringLiteral("Are you sure ?") : QStringLiteral("Emin misiniz ?")}));
    }
};

NUVREX_TEST(TestMessages)
#include "tst_messages.moc"
