// Branch conditions, the rows they select, and the branch picker over the check-list chooser.
#include "moduletest.h"
#include "testregistry.h"

#include "core/dataset/ddset.h"
#include "core/forms/branchfilter.h"
#include "core/forms/branchpicker.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/globals.h"

#include <QDialog>
#include <QListWidget>
#include <QTest>

using namespace coretest;

namespace {

// Stands in for the chooser of the reports library: what the picker needs is its check list CLB.
class TFChooserStandIn : public QDialog
{
public:
    // Only a QListWidget named CLB is placed on the dialog, because the picker looks the list up
    // by that name.
    explicit TFChooserStandIn(QWidget *parent = nullptr)
        : QDialog(parent)
    {
        auto *clb = new QListWidget(this);
        clb->setObjectName(QStringLiteral("CLB"));
    }
};

// What the chooser showed: "text" or "text*" for a ticked entry.
QStringList shown(const QListWidget *clb)
{
    // Each entry is listed in display order; a checked entry gets "*" appended, so "A Merkez"
    // ticked reads "A Merkez*".
    QStringList out;
    for (int i = 0; i < clb->count(); ++i)
        out << clb->item(i)->text() + (clb->item(i)->checkState() == Qt::Checked ? QStringLiteral("*") : QString());
    return out;
}

// Three branches are stored: A, AB and B. AB contains A as text, so it shows whether codes are
// compared as whole codes.
struct Branches : FileModule {
    Branches()
    {
        // SUBEID 1 to 3 are the ids the ERISIM rows in filtersSelectRows point at.
        for (const auto &[id, code, name] : {std::tuple{1, "A", "Merkez"}, {2, "AB", "Şube"}, {3, "B", "Depo"}})
            db().ExecSQL(QStringLiteral("INSERT INTO SUBELER (SUBEID,SUBEKODU,SUBEADI) VALUES (?,?,?)"),
                         {id, QString::fromUtf8(code), QString::fromUtf8(name)});
    }
    // The first column of a table's rows under a branch condition in eFilterSube.
    QStringList rows(const QString &table, const QString &column, const QString &branchFilter)
    {
        // The dataset is ordered on the same column it returns, so the expected lists can be
        // compared in a fixed order.
        TDDSet ds;
        ds.setConnection(module->DB);
        ds.eTableName = table;
        ds.eColumns = column;
        ds.eOrder = column;
        ds.eFilterSube = branchFilter;
        ds.Open();
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.Fields(0)->AsString();
        return out;
    }
};

} // namespace

class TestBranchFilter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        core::RegisterFormClass<TFChooserStandIn>(QStringLiteral("TFLCSecim"));
        shownItems.clear();
        runs = 0;
    }
    void cleanup()
    {
        core::SetModalRunner({});
        core::UnregisterFormClass(QStringLiteral("TFLCSecim"));
    }

    void branchCodesFilter_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("expected");
        // Leading and trailing commas are dropped and each code is quoted inside a subselect on
        // SUBELER, so ",A,B," and "A,B" give the same text.
        const QString ab = QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A','B') )) ");
        // An empty list, or one made only of commas, gives " 1=1 ", which selects every row.
        QTest::newRow("empty") << QString() << QStringLiteral(" 1=1 ");
        QTest::newRow("a comma alone") << QStringLiteral(",") << QStringLiteral(" 1=1 ");
        QTest::newRow("two commas") << QStringLiteral(",,") << QStringLiteral(" 1=1 ");
        QTest::newRow("with commas") << QStringLiteral(",A,B,") << ab;
        QTest::newRow("without commas") << QStringLiteral("A,B") << ab;
        QTest::newRow("one code") << QStringLiteral(",A,")
                                  << QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A') )) ");
        // Apostrophes inside a code are doubled, so O'B becomes 'O''B' in the IN list.
        QTest::newRow("apostrophe doubled")
            << QStringLiteral(",O'B,A,")
            << QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('O''B','A') )) ");
    }
    void branchCodesFilter()
    {
        QFETCH(QString, list);
        QFETCH(QString, expected);
        QCOMPARE(BranchCodesFilter(list), expected);
    }

    void likeListFilter_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("expected");
        // Unlike BranchCodesFilter, an empty list here gives an empty string instead of " 1=1 ".
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("commas alone") << QStringLiteral(",,") << QString();
        // Each code becomes a LIKE on the code wrapped in commas, joined by OR, and rows whose
        // column is null or empty always match; ",A,B," yields two LIKEs plus the ISNULL part,
        // with the double space kept as is.
        QTest::newRow("two codes") << QStringLiteral(",A,B,")
                                   << QStringLiteral("(SKODU LIKE '%,A,%') OR (SKODU LIKE '%,B,%') OR  ISNULL(SKODU,'')=''");
        QTest::newRow("without commas") << QStringLiteral("A")
                                        << QStringLiteral("(SKODU LIKE '%,A,%') OR  ISNULL(SKODU,'')=''");
        QTest::newRow("apostrophe doubled") << QStringLiteral(",O'B,")
                                            << QStringLiteral("(SKODU LIKE '%,O''B,%') OR  ISNULL(SKODU,'')=''");
    }
    void likeListFilter()
    {
        QFETCH(QString, list);
        QFETCH(QString, expected);
        QCOMPARE(LikeListFilter(list, QStringLiteral("SKODU")), expected);
    }

    // The conditions as the branch part of a dataset's filter, on the file engine.
    void filtersSelectRows_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("byBranch"); // ERISIM rows of SUBEID 1..3 by their STATU
        QTest::addColumn<QStringList>("byList");   // users by the code lists they carry
        // With ",A," only branch 1 (s1) matches, and the users whose lists contain ",A," match,
        // together with unone, whose null SKODU is caught by the ISNULL part.
        QTest::newRow("A") << QStringLiteral(",A,") << QStringList{"s1"} << QStringList{"ua", "uab", "unone"};
        QTest::newRow("A and B") << QStringLiteral("A,B") << QStringList{"s1", "s3"}
                                 << QStringList{"ua", "uab", "ub", "unone"};
        // ",AB," matches branch 2 alone and no user list, because the lists hold ",A," and ",B,",
        // never ",AB,"; only unone is left.
        QTest::newRow("AB is its own code") << QStringLiteral(",AB,") << QStringList{"s2"}
                                            << QStringList{"unone"};
        // With no list, the branch condition is " 1=1 " and the list condition is empty, so every
        // row of both tables comes back.
        QTest::newRow("no list") << QString() << QStringList{"s1", "s2", "s3"}
                                 << QStringList{"ua", "uab", "ub", "unone"};
        // The doubled quote keeps the whole text as one code that no branch or list carries, so
        // the injected OR never takes effect: no ERISIM row and only unone are returned.
        QTest::newRow("quote in a code") << QStringLiteral(",A') OR ('1'='1,") << QStringList{}
                                         << QStringList{"unone"};
    }
    void filtersSelectRows()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, byBranch);
        QFETCH(QStringList, byList);
        Branches b;
        for (int id : {1, 2, 3})
            b.db().ExecSQL(QStringLiteral("INSERT INTO ERISIM (SUBEID,STATU) VALUES (?,?)"),
                           {id, QStringLiteral("s%1").arg(id)});
        // unone gets a null SKODU, which is the case the ISNULL part of LikeListFilter lets
        // through.
        const QList<std::pair<QString, QVariant>> users = {
            {"ua", ",A,"}, {"uab", ",A,B,"}, {"ub", ",B,"}, {"unone", QVariant()}};
        for (const auto &[code, skodu] : users)
            b.db().ExecSQL(QStringLiteral("INSERT INTO [USER] (KODU,SKODU) VALUES (?,?)"), {code, skodu});
        QCOMPARE(b.rows(QStringLiteral("ERISIM"), QStringLiteral("STATU"), BranchCodesFilter(list)), byBranch);
        QCOMPARE(b.rows(QStringLiteral("USER"), QStringLiteral("KODU"), LikeListFilter(list, QStringLiteral("SKODU"))),
                 byList);
    }

    void pickerStatement_data()
    {
        QTest::addColumn<QString>("userCodes");
        QTest::addColumn<QString>("expected");
        // The user's list is normalised to ",A,B," and each branch code is wrapped in commas for
        // CHARINDEX, so "A,B" without commas gives the same statement.
        const QString limited = QStringLiteral(
            "SELECT SUBEKODU+' '+SUBEADI FROM SUBELER WHERE CHARINDEX(','+SUBEKODU+',',',A,B,')>0");
        // With no user list the statement has no WHERE and selects every branch, keeping the
        // trailing space.
        QTest::newRow("all") << QString() << QStringLiteral("SELECT SUBEKODU+' '+SUBEADI FROM SUBELER ");
        QTest::newRow("user's list") << QStringLiteral(",A,B,") << limited;
        QTest::newRow("user's list without commas") << QStringLiteral("A,B") << limited;
        QTest::newRow("apostrophe doubled")
            << QStringLiteral(",O'B,")
            << QStringLiteral("SELECT SUBEKODU+' '+SUBEADI FROM SUBELER WHERE CHARINDEX(','+SUBEKODU+',',',O''B,')>0");
    }
    void pickerStatement()
    {
        QFETCH(QString, userCodes);
        QFETCH(QString, expected);
        // BranchPickerSql reads the global UserBranchCodes, so the row sets it first and empties
        // it afterwards for the next row.
        UserBranchCodes = userCodes;
        QCOMPARE(BranchPickerSql(), expected);
        UserBranchCodes.clear();
    }

    // current list, the user's ticks in the chooser and how it closes.
    void pickBranches_data()
    {
        QTest::addColumn<QString>("userCodes");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("toggle"); // entries whose tick the user flips
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QString>("expected");
        const QStringList all = {"A Merkez", "AB Şube", "B Depo"};
        // Current ",A," ticks only "A Merkez": "AB Şube" stays unticked although its code contains
        // A.
        QTest::newRow("codes compared whole") << QString() << QStringLiteral(",A,") << QStringList() << 1
                                              << QStringList{"A Merkez*", "AB Şube", "B Depo"} << QStringLiteral(",A,");
        // B is current and A is ticked by the user; the result is ",A,B,", which follows list
        // order and not the order of the ticks.
        QTest::newRow("ticked in list order") << QString() << QStringLiteral(",B,") << QStringList{"A Merkez"} << 1
                                              << QStringList{"A Merkez", "AB Şube", "B Depo*"} << QStringLiteral(",A,B,");
        // Answer 2 is treated as a cancel: every tick is flipped, yet the current list comes back
        // unchanged.
        QTest::newRow("cancel keeps the list") << QString() << QStringLiteral(",A,") << all << 2
                                               << QStringList{"A Merkez*", "AB Şube", "B Depo"} << QStringLiteral(",A,");
        // When every tick is removed, the result is an empty string rather than ",,".
        QTest::newRow("nothing ticked") << QString() << QStringLiteral(",A,B,") << QStringList{"A Merkez", "B Depo"} << 1
                                        << QStringList{"A Merkez*", "AB Şube", "B Depo*"} << QString();
        // With a user list of A and B, the chooser offers only those two branches, and AB is left
        // out.
        QTest::newRow("limited to the user's") << QStringLiteral(",A,B,") << QString() << QStringList{"B Depo"} << 1
                                               << QStringList{"A Merkez", "B Depo"} << QStringLiteral(",B,");
        // A user list without commas limits the entries in the same way; nothing is ticked, so the
        // result is empty.
        QTest::newRow("user's list without commas") << QStringLiteral("A,B") << QString() << QStringList() << 1
                                                    << QStringList{"A Merkez", "B Depo"} << QString();
    }
    void pickBranches()
    {
        QFETCH(QString, userCodes);
        QFETCH(QString, current);
        QFETCH(QStringList, toggle);
        QFETCH(int, answer);
        QFETCH(QStringList, expectedShown);
        QFETCH(QString, expected);
        Branches b;
        UserBranchCodes = userCodes;
        // The runner is installed before PickBranches runs the chooser; runs == 1 proves the
        // chooser was opened exactly once.
        answerWith(toggle, answer);
        QCOMPARE(PickBranches(current), expected);
        QCOMPARE(runs, 1);
        QCOMPARE(shownItems, expectedShown);
        UserBranchCodes.clear();
    }

    // The query returns bare codes, so each entry's whole text is the code and ",AB," ticks only
    // "AB", not "A".
    void entriesWithoutBlankAreWholeCodes()
    {
        Branches b;
        answerWith({}, 1);
        QCOMPARE(PickFromList(QStringLiteral("SELECT SUBEKODU FROM SUBELER ORDER BY SUBEID"), QStringLiteral(",AB,")),
                 QStringLiteral(",AB,"));
        QCOMPARE(shownItems, (QStringList{"A", "AB*", "B"}));
    }

    // A failed query has been reported; the chooser does not open and the choice stays.
    void failedQueryKeepsTheList()
    {
        Branches b;
        answerWith({}, 1);
        // The count of reported texts is taken first, so the test can see that the failed query
        // added a report.
        const qsizetype before = b.st.dialogs->texts().size();
        // The table does not exist: the current list is returned unchanged and the runner is never
        // called.
        QCOMPARE(PickFromList(QStringLiteral("SELECT KODU FROM YOKTABLO"), QStringLiteral(",A,")), QStringLiteral(",A,"));
        QCOMPARE(runs, 0);
        QVERIFY(b.st.dialogs->texts().size() > before);
    }

    void missingChooserKeepsTheList()
    {
        Branches b;
        // Without a registered chooser class, PickBranches cannot open the chooser and returns the
        // current list as it was.
        core::UnregisterFormClass(QStringLiteral("TFLCSecim"));
        QCOMPARE(PickBranches(QStringLiteral(",B,")), QStringLiteral(",B,"));
    }

private:
    // The runner records the entries as the chooser first showed them, flips the tick of every
    // entry whose text is in toggle, and returns answer as the dialog result.
    void answerWith(const QStringList &toggle, int answer)
    {
        // toggle and answer are captured by value, because the lambda runs later, when the code
        // under test opens the chooser.
        core::SetModalRunner([this, toggle, answer](QWidget *form) {
            ++runs;
            auto *clb = form->findChild<QListWidget *>(QStringLiteral("CLB"));
            shownItems = shown(clb);
            for (int i = 0; i < clb->count(); ++i)
                if (toggle.contains(clb->item(i)->text()))
                    clb->item(i)->setCheckState(clb->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return answer;
        });
    }

    // The entries as the last chooser showed them, before any toggles.
    QStringList shownItems;
    // How many times the chooser was run modally in the current test.
    int runs = 0;
};

NUVREX_TEST(TestBranchFilter)
#include "tst_branchfilter.moc"
