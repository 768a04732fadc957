// The texts of the report design front end: the template drawn from grid columns, the table
// structure text, the field chooser's SELECT, the checks of memo line 1, the wizard's SQL and
// the names of the files it writes.
#include "testfolder.h"
#include "testregistry.h"

#include "reports/querydesign/designtext.h"
#include "reports/querydesign/sqlwizard.h"

#include <QFile>
#include <QTest>

using namespace reports::design;
using core::FieldKind;

// QTest::addColumn and QFETCH can only carry types known to Qt's meta-type system, so these three
// declarations are what let the data-driven rows below hold field kinds and wizard table and join
// lists.
Q_DECLARE_METATYPE(core::FieldKind)
Q_DECLARE_METATYPE(QList<WizardTable>)
Q_DECLARE_METATYPE(QList<WizardJoin>)

class TestDesignText : public QObject
{
    Q_OBJECT

private slots:
    // Compares the whole template against a golden text file rather than inline strings, so any
    // change in spacing or line layout shows up as a full-line difference.
    void templateFromColumns()
    {
        // The five columns cover a wide float, a very narrow string, one whose last member is
        // false, and a date, so the golden file exercises capping, dropping and kind marks in a
        // single template.
        const QList<TemplateColumn> columns{
            {QStringLiteral("KODU"), QStringLiteral("KODU"), FieldKind::String, 80, true},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), FieldKind::Float, 200, true},
            {QStringLiteral("NOTU"), QStringLiteral("NOTU"), FieldKind::String, 6, true},
            {QStringLiteral("GIZLI"), QStringLiteral("GIZLI"), FieldKind::String, 80, false},
            {QStringLiteral("TARIH"), QStringLiteral("TARIH"), FieldKind::Date, 40, true},
        };
        // The golden file is found by the running slot's name, so renaming this test also means
        // renaming tests/reports/data/templateFromColumns.txt.
        QFile golden(testsupport::sourcePath(QStringLiteral("tests/reports/data/") + QLatin1String(QTest::currentTestFunction())
                                             + QStringLiteral(".txt")));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
        // Splitting on the newline leaves an empty last element because the file ends with one; a
        // golden file without that final newline would lose a real line here.
        expected.removeLast(); // the file ends with a line end
        QCOMPARE(templateLines(columns), expected);
    }

    // Width = pixels / 8, at most 20, at least the slot name + 2; the slot marks the kind.
    void slotsAndWidths_data()
    {
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("slot");
        // 400 / 8 = 50 is capped to 20 characters, which gives the bracket, AD, 16 blanks and the
        // closing bracket; 16 / 8 = 2 is raised to the name plus two, which gives "[AD]".
        QTest::newRow("wide text is cut to 20") << FieldKind::String << 400 << "[AD                ]";
        QTest::newRow("narrow text grows to its name") << FieldKind::String << 16 << "[AD]";
        // 80 / 8 = 10 characters; integer-like kinds (including Boolean and AutoInc) get a ">"
        // mark and ":N", money kinds get "$", time kinds get ":D", and memo gets no mark.
        QTest::newRow("integer") << FieldKind::Integer << 80 << "[>AD:N   ]";
        QTest::newRow("small integer") << FieldKind::SmallInt << 80 << "[>AD:N   ]";
        QTest::newRow("flag") << FieldKind::Boolean << 80 << "[>AD:N   ]";
        QTest::newRow("auto-increment") << FieldKind::AutoInc << 80 << "[>AD:N   ]";
        QTest::newRow("large integer") << FieldKind::LargeInt << 80 << "[>AD:N   ]";
        QTest::newRow("currency") << FieldKind::Currency << 80 << "[$AD:N   ]";
        QTest::newRow("BCD") << FieldKind::BCD << 80 << "[$AD:N   ]";
        QTest::newRow("time") << FieldKind::Time << 80 << "[AD:D    ]";
        QTest::newRow("date and time") << FieldKind::DateTime << 80 << "[AD:D    ]";
        QTest::newRow("memo") << FieldKind::Memo << 80 << "[AD      ]";
        // One character from 8 pixels still keeps the column, in contrast to the 7 pixels in
        // noColumnsGiveAnEmptyDetail, where the column disappears.
        QTest::newRow("8 pixels are shown") << FieldKind::String << 8 << "[AD]";
    }
    void slotsAndWidths()
    {
        QFETCH(FieldKind, kind);
        QFETCH(int, pixels);
        QFETCH(QString, slot);
        const QStringList lines = templateLines({{QStringLiteral("AD"), QStringLiteral("Ad"), kind, pixels, true}});
        // The detail line is always the last line and wraps every slot in braces; the caption is
        // at index 9 and the dash line at index 10.
        QCOMPARE(lines.last(), QStringLiteral("{ ") + slot + QLatin1Char('}'));
        // Caption and dash lines have the slot's width.
        QCOMPARE(lines.at(10), QStringLiteral("  ") + QString(slot.size(), u'-'));
        QCOMPARE(lines.at(9).size(), 2 + slot.size());
    }

    // Slot A is 40 / 8 = 5 characters, but its 15-character caption is printed whole, so caption B
    // starts one blank after it rather than above its own slot, while the detail line keeps its
    // slot positions.
    void longCaptionsAreNotCut()
    {
        const QStringList lines =
            templateLines({{QStringLiteral("A"), QStringLiteral("Çok Uzun Başlık"), FieldKind::String, 40, true},
                           {QStringLiteral("B"), QStringLiteral("B"), FieldKind::String, 40, true}});
        QCOMPARE(lines.at(9), QStringLiteral("  Çok Uzun Başlık B    "));
        QCOMPARE(lines.at(11), QStringLiteral("{ [A  ] [B  ]}"));
    }

    // 7 pixels give no character, so the only column is dropped, but the template still has its 12
    // lines and ends with an empty "{}" detail.
    void noColumnsGiveAnEmptyDetail()
    {
        const QStringList lines = templateLines({{QStringLiteral("A"), QStringLiteral("A"), FieldKind::String, 7, true}});
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines.last(), QStringLiteral("{}"));
    }

    void structureText()
    {
        // Field names are padded to 15 characters before " :  "; the 18-character name is not cut,
        // and a memo shows no size, whereas a string shows its size in brackets.
        const QStringList lines = structureLines(QStringLiteral("URUN"), {{QStringLiteral("KODU"), FieldKind::String, 20},
                                                                           {QStringLiteral("ACIKLAMA_UZUN_ALAN"), FieldKind::Memo, 0}});
        QCOMPARE(lines, (QStringList{"URUN", "", "", "Field Name          Field Type ", "---------------     ------------",
                                     "KODU" + QString(11, u' ') + " :  String(20)", "ACIKLAMA_UZUN_ALAN :  Memo"}));
    }

    void structureKinds_data()
    {
        // fieldTypeText prints the size only for string kinds; Time and DateTime both read "Date",
        // AutoInc reads "AutoNumber", and Currency, Blob and Unknown all fall to "UnKnown".
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("wide string") << FieldKind::WideString << "String(8)";
        QTest::newRow("small integer") << FieldKind::SmallInt << "SmallInt";
        QTest::newRow("integer") << FieldKind::Integer << "Integer";
        QTest::newRow("word") << FieldKind::Word << "Word";
        QTest::newRow("boolean") << FieldKind::Boolean << "Boolean";
        QTest::newRow("float") << FieldKind::Float << "Float";
        QTest::newRow("date") << FieldKind::Date << "Date";
        QTest::newRow("time") << FieldKind::Time << "Date";
        QTest::newRow("date and time") << FieldKind::DateTime << "Date";
        QTest::newRow("auto-increment") << FieldKind::AutoInc << "AutoNumber";
        QTest::newRow("memo") << FieldKind::Memo << "Memo";
        QTest::newRow("large integer") << FieldKind::LargeInt << "LargeInt";
        QTest::newRow("currency") << FieldKind::Currency << "UnKnown";
        QTest::newRow("blob") << FieldKind::Blob << "UnKnown";
        QTest::newRow("unknown") << FieldKind::Unknown << "UnKnown";
    }
    void structureKinds()
    {
        QFETCH(FieldKind, kind);
        QFETCH(QString, text);
        QCOMPARE(fieldTypeText(kind, 8), text);
    }

    void chooserSelect_data()
    {
        // Expected strings keep their exact blanks: two before FROM after a field list, one before
        // FROM after "*", a trailing blank after "WHERE 1=1", and " ORDER BY" only when an order
        // is given.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("sql");
        QTest::newRow("two fields") << QStringList{"A", "B"} << false << "" << "SELECT A,B  FROM T WHERE 1=1 ";
        QTest::newRow("ordered") << QStringList{"A"} << false << "A" << "SELECT A  FROM T WHERE 1=1  ORDER BY A";
        QTest::newRow("all fields") << QStringList{"A", "B"} << true << "" << "SELECT * FROM T WHERE 1=1 ";
        QTest::newRow("nothing chosen") << QStringList{} << false << "" << "SELECT  FROM T WHERE 1=1 ";
    }
    void chooserSelect()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, all);
        QFETCH(QString, order);
        QFETCH(QString, sql);
        QCOMPARE(reports::design::chooserSelect(fields, QStringLiteral("T"), all, order), sql);
    }

    void statementChecks_data()
    {
        // isQueryText accepts SELECT only if it starts within the first four characters and
        // TRANSFORM even at the ninth, in any case; isRefusedStatement matches words such as USERS
        // inside longer names, and refuses FOLYOISL only for DELETE or UPDATE.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("query");
        QTest::newRow("plain select") << "SELECT * FROM URUN" << false << true;
        QTest::newRow("lower case") << "select * from urun" << false << true;
        QTest::newRow("select at 4") << "   SELECT 1" << false << true;
        QTest::newRow("select after 4") << "/*x*/ SELECT 1" << false << false;
        QTest::newRow("crosstab") << "TRANSFORM SUM(A) SELECT B FROM T PIVOT C" << false << true;
        QTest::newRow("crosstab at 9") << "        TRANSFORM X" << false << true;
        QTest::newRow("update") << "UPDATE URUN SET FIYAT=1" << false << false;
        QTest::newRow("user table") << "SELECT * FROM USERS" << true << true;
        QTest::newRow("a column named like it") << "SELECT USERID FROM ADISYON" << true << true;
        QTest::newRow("settings") << "select * from config" << true << true;
        QTest::newRow("folio delete") << "DELETE FROM FOLYOISL" << true << false;
        QTest::newRow("folio update") << "update folyoisl set X=1" << true << false;
        QTest::newRow("folio read") << "SELECT * FROM FOLYOISL" << false << true;
    }
    void statementChecks()
    {
        QFETCH(QString, line);
        QFETCH(bool, refused);
        QFETCH(bool, query);
        QCOMPARE(isRefusedStatement(line), refused);
        QCOMPARE(isQueryText(line), query);
    }

    void runTextRewrites()
    {
        // Every BUGUN is replaced by the given date text, and the DATEDIFF unit is quoted only
        // when the last argument is true and the unit is not already quoted.
        QCOMPARE(runText(QStringLiteral("SELECT * FROM F WHERE TARIH=BUGUN OR T2<BUGUN"), QStringLiteral("#05/28/2026#"), true),
                 QStringLiteral("SELECT * FROM F WHERE TARIH=#05/28/2026# OR T2<#05/28/2026#"));
        QCOMPARE(runText(QStringLiteral("SELECT DATEDIFF(d,A,B) FROM T"), QStringLiteral("x"), true),
                 QStringLiteral("SELECT DATEDIFF(\"d\",A,B) FROM T"));
        QCOMPARE(runText(QStringLiteral("SELECT DATEDIFF(d,A,B) FROM T"), QStringLiteral("x"), false),
                 QStringLiteral("SELECT DATEDIFF(d,A,B) FROM T"));
        QCOMPARE(runText(QStringLiteral("SELECT DATEDIFF(\"d\",A,B) FROM T"), QStringLiteral("x"), true),
                 QStringLiteral("SELECT DATEDIFF(\"d\",A,B) FROM T"));
    }

    void previewNames_data()
    {
        // Blank names and names holding "/", "\" or ".." fall back to "Rapor"; other names are cut
        // to their first eight characters, so "MEHMETALI01" becomes "MEHMETAL".
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("name");
        QTest::newRow("no user") << "" << "Rapor";
        QTest::newRow("short code") << "ALI" << "ALI";
        QTest::newRow("first eight") << "MEHMETALI01" << "MEHMETAL";
        QTest::newRow("separator") << "a/b" << "Rapor";
        QTest::newRow("back slash") << "a\\b" << "Rapor";
        QTest::newRow("parent") << ".." << "Rapor";
        QTest::newRow("blanks") << "   " << "Rapor";
    }
    void previewNames()
    {
        QFETCH(QString, user);
        QFETCH(QString, name);
        QCOMPARE(previewReportName(user), name);
    }

    void exportNames_data()
    {
        // A trailing blank in the caption is dropped, path separators become underscores and the
        // leading dots are removed, and an empty caption falls back to a fixed name; the extension
        // is always appended after a dot.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("caption") << "Rapor Tasarim " << "Rapor Tasarim.html";
        QTest::newRow("separators") << "../../etc/x" << "_.._etc_x.html";
        QTest::newRow("empty") << "" << "Moravin.html";
    }
    void exportNames()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QCOMPARE(exportFileName(caption, QStringLiteral("html")), name);
    }

    void wizardSql_data()
    {
        // Fields are qualified with their table only when there are joined tables, no ticked field
        // gives "*", an ON clause keeps the join's own order, each earlier join is nested in
        // parentheses, and tables without joins are separated by commas.
        QTest::addColumn<QList<WizardTable>>("tables");
        QTest::addColumn<QList<WizardJoin>>("joins");
        QTest::addColumn<QString>("sql");
        QTest::newRow("no table") << QList<WizardTable>{} << QList<WizardJoin>{} << "";
        QTest::newRow("one field") << QList<WizardTable>{{"URUN", {"KODU"}}} << QList<WizardJoin>{} << "SELECT KODU FROM URUN";
        QTest::newRow("nothing ticked") << QList<WizardTable>{{"URUN", {}}} << QList<WizardJoin>{} << "SELECT * FROM URUN";
        QTest::newRow("two joined")
            << QList<WizardTable>{{"URUN", {"KODU"}}, {"GRUP", {"ADI"}}}
            << QList<WizardJoin>{{"URUN", "GRUP", "GRUP", "KODU"}}
            << "SELECT URUN.KODU, GRUP.ADI FROM URUN INNER JOIN GRUP ON URUN.GRUP = GRUP.KODU";
        QTest::newRow("join named the other way")
            << QList<WizardTable>{{"URUN", {}}, {"GRUP", {}}} << QList<WizardJoin>{{"GRUP", "KODU", "URUN", "GRUP"}}
            << "SELECT * FROM URUN INNER JOIN GRUP ON GRUP.KODU = URUN.GRUP";
        QTest::newRow("three joined")
            << QList<WizardTable>{{"A", {"X"}}, {"B", {}}, {"C", {"Z"}}}
            << QList<WizardJoin>{{"A", "K", "B", "K"}, {"C", "K", "B", "K"}}
            << "SELECT A.X, C.Z FROM (A INNER JOIN B ON A.K = B.K) INNER JOIN C ON C.K = B.K";
        QTest::newRow("not joined") << QList<WizardTable>{{"A", {}}, {"B", {}}} << QList<WizardJoin>{}
                                    << "SELECT * FROM A, B";
    }
    void wizardSql()
    {
        QFETCH(QList<WizardTable>, tables);
        QFETCH(QList<WizardJoin>, joins);
        QFETCH(QString, sql);
        QCOMPARE(buildWizardSql(tables, joins), sql);
    }

    void wizardTop()
    {
        // "SELECT TOP 100 " is 15 characters, and the 1200 x characters are cut to 1000, so the
        // result has 1015 characters; in oneLine, "\r\n" becomes two blanks and "\n" becomes one.
        QCOMPARE(wizardTopSql(QStringLiteral("SELECT KODU FROM URUN")), QStringLiteral("SELECT TOP 100 KODU FROM URUN"));
        QCOMPARE(wizardTopSql(QStringLiteral("SELECT ") + QString(1200, u'x')).size(), 15 + 1000);
        QCOMPARE(oneLine(QStringLiteral("SELECT A\r\nFROM B\nWHERE 1=1")), QStringLiteral("SELECT A  FROM B WHERE 1=1"));
    }
};

// Q_OBJECT is declared inside this source file, so the moc output for it has to be included after
// the class, as the next line does.
NUVREX_TEST(TestDesignText)
#include "tst_designtext.moc"
