// Named and system passwords and the report design lock: dialogs answered by a modal runner,
// values kept as salted hashes in CONFIG.
#include "coretest.h"
#include "testregistry.h"

#include "core/dialogs/countercode.h"
#include "core/dialogs/passwordchecks.h"
#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/login/passwordhash.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace coretest;

namespace {

// How the password dialog is answered.
enum class Reply { Ok, Cancel, CloseWindow };

// The framework on a file database with a scripted password dialog.
struct PasswordStation {
    // Every form shown modally goes through the runner: its caption is recorded, and a form that
    // is not the password dialog gets "<other>" and result 0. The password dialog gets `typed` in
    // its field and is closed as `reply` says, and the runner returns the dialog's result.
    PasswordStation()
    {
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
        core::SetModalRunner([this](QWidget *form) {
            auto *dialog = qobject_cast<TFSifreGir *>(form);
            captions << (dialog ? dialog->windowTitle() : QStringLiteral("<other>"));
            if (!dialog)
                return 0;
            dialog->ESifre->setText(typed);
            if (reply == Reply::Ok)
                dialog->BtnPost->click();
            else if (reply == Reply::Cancel)
                dialog->BtnVazgec->click();
            else
                dialog->reject(); // the window button
            return dialog->result();
        });
    }
    // The runner captures `this`, so it is cleared before the station goes.
    ~PasswordStation() { core::SetModalRunner({}); }

    // Writes a CONFIG row in section 'Sistem'; the value is stored exactly as given, plain or
    // hashed.
    void store(const QString &key, const QString &value)
    {
        module.DB->ExecSQL(QStringLiteral("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES ('NUVREX','Sistem',?,?)"),
                           {key, value});
    }
    QVariant stored(const QString &key)
    {
        return scalar(*module.DB, QStringLiteral("SELECT VALUESTR FROM CONFIG WHERE SECTIONSTR='Sistem' AND KEYNAME=?"), {key});
    }

    Station st;
    TFSDM module{nullptr, false};
    QStringList captions;
    QString typed;
    Reply reply = Reply::Ok;
};

// The message every refused check in these tests is expected to show.
const QString kNoRights = QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !");

// Answers the lock's input box from the challenge in its caption.
class LockDialogs : public nvx::ScriptedDialogs
{
public:
    enum class Answer { Right, OffByOne, Text, Empty, Cancel };
    Answer answer = Answer::Right;
    // The sum the right answer is built from; it matches the default the counter-code test expects
    // written to CONFIG.
    int sum = 83641;
    QString title;
    QString prompt;

    // Records the caption and prompt for later checks and reads the challenge number after the
    // "Guvenlik Kodu:" prefix. With sum 83641 and caption "Guvenlik Kodu:1000", Right answers
    // "82641" and OffByOne "82642". Cancel returns false, as a dismissed box would.
    bool inputText(const QString &t, const QString &p, QString &value, bool password) override
    {
        title = t;
        prompt = p;
        const int challenge = t.mid(QStringLiteral("Guvenlik Kodu:").size()).toInt();
        switch (answer) {
        case Answer::Right: value = QString::number(sum - challenge); return true;
        case Answer::OffByOne: value = QString::number(sum - challenge + 1); return true;
        case Answer::Text: value = QStringLiteral("abc"); return true;
        case Answer::Empty: value.clear(); return true;
        case Answer::Cancel: return false;
        }
        return false;
    }
};

} // namespace

// QTest data columns of Reply and Answer need these metatype declarations.
Q_DECLARE_METATYPE(Reply)
Q_DECLARE_METATYPE(LockDialogs::Answer)

class TestPasswords : public QObject
{
    Q_OBJECT

private slots:
    // A name with no CONFIG row passes without any dialog or message and gets a row with an empty
    // value.
    void aNewNamedPasswordPassesAndCreatesItsRow()
    {
        PasswordStation ps;
        QVERIFY(CheckNamedPassword(QStringLiteral("Yeni")));
        QVERIFY(ps.captions.isEmpty());
        QVERIFY(ps.st.dialogs->shown.isEmpty());
        const QVariant v = ps.stored(QStringLiteral("Yeni"));
        QVERIFY(v.isValid());
        QCOMPARE(v.toString(), QString());
    }

    // Every row is run twice: once with "Gizli1" stored as a hash and once as plain text. The
    // "other case" row shows the comparison keeps case.
    void namedPassword_data()
    {
        QTest::addColumn<bool>("hashed"); // stored as a hash or as an old plain value
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("passes");
        for (bool hashed : {false, true}) {
            const QByteArray form = hashed ? "hash: " : "plain: ";
            QTest::newRow(form + "right") << hashed << "Gizli1" << Reply::Ok << true;
            QTest::newRow(form + "other case") << hashed << "gizli1" << Reply::Ok << false;
            QTest::newRow(form + "empty") << hashed << "" << Reply::Ok << false;
            QTest::newRow(form + "cancel") << hashed << "Gizli1" << Reply::Cancel << false;
            QTest::newRow(form + "window closed") << hashed << "Gizli1" << Reply::CloseWindow << false;
        }
    }
    // Exactly one dialog is shown, captioned with the name plus " Giriniz".
    void namedPassword()
    {
        QFETCH(bool, hashed);
        QFETCH(QString, typed);
        QFETCH(Reply, reply);
        QFETCH(bool, passes);
        PasswordStation ps;
        const QString name = QStringLiteral("Raporlama Şifresi");
        ps.store(name, hashed ? core::HashPassword(QStringLiteral("Gizli1"), 1000) : QStringLiteral("Gizli1"));
        ps.typed = typed;
        ps.reply = reply;
        QCOMPARE(CheckNamedPassword(name), passes);
        // This checks that the check asks once and is captioned from the key name.
        QCOMPARE(ps.captions, QStringList{QStringLiteral("Raporlama Şifresi Giriniz")});
        QCOMPARE(ps.st.dialogs->texts(), passes ? QStringList() : QStringList{kNoRights});
        // PasswordConfirmed follows the button, not the outcome: it is true for Ok even when the
        // password is wrong.
        QCOMPARE(PasswordConfirmed, reply == Reply::Ok);
        // a wrong entry leaves an old plain value as it was
        QCOMPARE(core::IsPasswordHash(ps.stored(name).toString()), hashed || passes);
    }

    void aPlainValueIsAcceptedOnceAndReplacedByItsHash_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("named") << "FR Rapor Tasarım";
        QTest::newRow("system") << "Sistem Şifresi";
    }
    // A plain stored value with an apostrophe and Turkish letters is accepted once and rewritten
    // as a salted hash. The same check serves both the named and the system password.
    void aPlainValueIsAcceptedOnceAndReplacedByItsHash()
    {
        QFETCH(QString, key);
        PasswordStation ps;
        ps.store(key, QStringLiteral("eski'şifre"));
        ps.typed = QStringLiteral("eski'şifre");
        const auto check = [&] { return key == QStringLiteral("Sistem Şifresi") ? CheckSystemPassword() : CheckNamedPassword(key); };
        QVERIFY(check());
        const QString after = ps.stored(key).toString();
        QVERIFY(core::IsPasswordHash(after));
        // No trace of the plain value is left in the hash.
        QVERIFY(!after.contains(QStringLiteral("eski")));
        QVERIFY(core::VerifyPassword(QStringLiteral("eski'şifre"), after));
        QVERIFY(check()); // the hash serves from now on
        QCOMPARE(ps.stored(key).toString(), after);
        // After the rewrite, a wrong entry is still refused and shows the no-rights message.
        ps.typed = QStringLiteral("yeni");
        QVERIFY(!check());
        QCOMPARE(ps.st.dialogs->lastText(), kNoRights);
    }

    // An empty `stored` writes no row. With no system password set, only an empty entry answered
    // with Ok passes.
    void systemPassword_data()
    {
        QTest::addColumn<QString>("stored"); // plain; empty: none set
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("passes");
        QTest::newRow("none set, empty entry") << "" << "" << Reply::Ok << true;
        QTest::newRow("none set, cancel") << "" << "" << Reply::Cancel << false;
        QTest::newRow("none set, something typed") << "" << "x" << Reply::Ok << false;
        QTest::newRow("set, right") << "Sys" << "Sys" << Reply::Ok << true;
        QTest::newRow("set, empty entry") << "Sys" << "" << Reply::Ok << false;
        QTest::newRow("set, window closed") << "Sys" << "Sys" << Reply::CloseWindow << false;
    }
    void systemPassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(Reply, reply);
        QFETCH(bool, passes);
        PasswordStation ps;
        // The system password is stored only in hashed form here.
        if (!stored.isEmpty())
            ps.store(QStringLiteral("Sistem Şifresi"), core::HashPassword(stored, 1000));
        ps.typed = typed;
        ps.reply = reply;
        QCOMPARE(CheckSystemPassword(), passes);
        // the dialog is shown even while no system password is set
        QCOMPARE(ps.captions, QStringList{QStringLiteral("Please Enter System Password")});
        QCOMPARE(ps.st.dialogs->texts(), passes ? QStringList() : QStringList{kNoRights});
    }

    // The dialog is built directly here, with no modal runner. Ok sets PasswordConfirmed and keeps
    // the entry's case in EnteredPassword; Cancel clears both while the field still holds text.
    void passwordDialog()
    {
        coretest::Station st;
        TFSifreGir dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("FSifreGir"));
        QVERIFY(dialog.inherits("TFSimple")); // the openers' rights check looks for the base by name
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Şifre Giriş"));
        QCOMPARE(dialog.ESifre->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.BtnPost->text(), QStringLiteral("&Tamam"));
        QVERIFY(dialog.BtnPost->isDefault());
        dialog.ESifre->setText(QStringLiteral("abC"));
        dialog.BtnPost->click();
        QVERIFY(PasswordConfirmed);
        QCOMPARE(EnteredPassword, QStringLiteral("abC"));
        dialog.BtnVazgec->click();
        QVERIFY(!PasswordConfirmed);
        QCOMPARE(EnteredPassword, QString());
    }

    // `setting` is the CONFIG sum and `sum` is what the answer is built from. A setting of 5000
    // refuses answers built from 83641, and a setting that is no number falls back to 83641.
    void counterCode_data()
    {
        QTest::addColumn<QString>("setting"); // empty: not set
        QTest::addColumn<int>("sum");        // the sum the right answer makes
        QTest::addColumn<LockDialogs::Answer>("answer");
        QTest::addColumn<bool>("accepted");
        using A = LockDialogs::Answer;
        QTest::newRow("right answer") << "" << 83641 << A::Right << true;
        QTest::newRow("off by one") << "" << 83641 << A::OffByOne << false;
        QTest::newRow("letters") << "" << 83641 << A::Text << false;
        QTest::newRow("empty") << "" << 83641 << A::Empty << false;
        QTest::newRow("cancel") << "" << 83641 << A::Cancel << false;
        QTest::newRow("own sum") << "5000" << 5000 << A::Right << true;
        QTest::newRow("default sum refused under own sum") << "5000" << 83641 << A::Right << false;
        QTest::newRow("sum not a number") << "abc" << 83641 << A::Right << true;
    }
    // The lock dialogs replace the framework's dialogs for this test, and five rounds each draw a
    // fresh challenge.
    void counterCode()
    {
        QFETCH(QString, setting);
        QFETCH(int, sum);
        QFETCH(LockDialogs::Answer, answer);
        QFETCH(bool, accepted);
        PasswordStation ps;
        auto lock = std::make_shared<LockDialogs>();
        lock->answer = answer;
        lock->sum = sum;
        nvx::setDialogs(lock);
        if (!setting.isEmpty())
            ps.store(QStringLiteral("Rapor Tasarım Güvenlik Kodu Toplamı"), setting);
        for (int round = 0; round < 5; ++round) // a fresh challenge each time
            QCOMPARE(AskCounterCode(), accepted);
        QVERIFY(lock->title.startsWith(QStringLiteral("Guvenlik Kodu:")));
        // 14 is the length of the "Guvenlik Kodu:" prefix.
        const int challenge = lock->title.mid(14).toInt();
        // The challenge stays below the larger of the two sums. For setting "abc", `toInt` gives
        // 0, so the bound is 83641.
        QVERIFY(challenge >= 0 && challenge < qMax(sum, setting.toInt()));
        QCOMPARE(lock->prompt, QStringLiteral("Lütfen Karşı Kodu Giriniz"));
        QVERIFY(lock->shown.isEmpty()); // refusals say nothing
        if (setting.isEmpty())
            QCOMPARE(ps.stored(QStringLiteral("Rapor Tasarım Güvenlik Kodu Toplamı")).toString(), QStringLiteral("83641"));
    }
};

NUVREX_TEST(TestPasswords)
#include "tst_passwords.moc"
