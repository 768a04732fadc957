// Group heads, group and sub-group closing blocks, the underline, the grand totals line, the
// filler and the record count that close a detail expansion.
#include "core/textreport/template/detailgroups.h"
#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templateexpander.h"
#include "platform/scripteddialogs.h"
#include "testregistry.h"

#include <QTest>

using namespace core;

namespace {

// Records from CSV text: the first row names the fields ("A:float").
MemoryRecordSource records(const QString &csv)
{
    // parseCsv reads field kinds from the header row; qFatal ends the run if the fixture text
    // cannot be parsed.
    MemoryRecordSource d;
    QString error;
    if (!d.parseCsv(csv, &error))
        qFatal("bad records: %s", qPrintable(error));
    return d;
}

// Station and program parameters from a table; everything else takes its default.
TemplateContext withParams(const QHash<QString, QString> &values)
{
    TemplateContext c;
    // The table is captured by value, so the lookup still works after the caller's hash is gone.
    // The section argument is ignored, and keys missing from the table return the caller's
    // default.
    auto lookup = [values](const QString &, const QString &key, const QString &def) {
        return values.value(key, def);
    };
    // One table answers both program and station parameters.
    c.getParam = lookup;
    c.getStationParam = lookup;
    return c;
}

QStringList expand(const QString &detailLine, const QString &csv, const QString &name,
                   const TemplateContext &ctx = TemplateContext())
{
    MemoryRecordSource d = records(csv);
    // The source lives only for this call; only the produced lines are kept. The default groups
    // print the group heads, closings and grand lines these tests check.
    return expandTemplate({detailLine}, name, nullptr, &d, ctx, defaultDetailGroups()).lines;
}

// The grand totals line: the one after the underline.
QString grandLine(const QStringList &lines)
{
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines.at(i).startsWith(QLatin1String(" =")))
            return lines.at(i + 1);
    return QStringLiteral("<none>");
}

// The line printed just above the record count.
const QString kCount = QStringLiteral(" _______________");

} // namespace

class TemplateGroupsTest : public QObject
{
    Q_OBJECT
    std::shared_ptr<nvx::ScriptedDialogs> m_dialogs = std::make_shared<nvx::ScriptedDialogs>();
    std::shared_ptr<nvx::Dialogs> m_old;

private slots:
    // Installed once for the whole test case, so dialog texts pile up across tests; no test here
    // checks them.
    void initTestCase() { m_old = nvx::setDialogs(m_dialogs); }
    void cleanupTestCase() { nvx::setDialogs(m_old); }

    void expansion_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");

        // Without group keys: the records, an underline as wide as the slots, the grand line (1 +
        // 2 = 3), a blank, the count rule and the count.
        QTest::newRow("no group keys") << "{[AD ][+A  ]}" << "AD;A:float\na;1\nb;2\n" << "L.LST"
                                       << QStringList{" a         1 ", " b         2 ", " ===========",
                                                      "           3 ", " ", kCount, " Listelenen    2"};
        // The first column is summed left of the key: each group's total still holds its own
        // first record and not the next group's.
        QTest::newRow("groups A A B")
            << "{[AD    ][+A  ][^G]}" << "AD;A:float;G\na;1;X\nb;2;X\nc;4;Y\n" << "L.LST"
            << QStringList{" Grup : X",
                           " ........",
                           " a            1X    ",
                           " b            2X    ",
                           " __________________",
                           " Adet :    2  3     ",
                           "",
                           " Grup : Y",
                           " ........",
                           " c            4Y    ",
                           " __________________",
                           " Adet :    1  4     ",
                           "",
                           " ==================",
                           "              7     ",
                           " ",
                           kCount,
                           " Listelenen    3"};
        // Each group prints its head, then a head and closing for each sub-group, then its own
        // closing. Group X sums 1 + 2 + 4 = 7 over 3 records, Y sums 8, and the grand total is 15.
        QTest::newRow("sub-groups")
            << "{[^G][_S][+A  ]     }" << "G;S;A:float\nX;p;1\nX;p;2\nX;q;4\nY;q;8\n" << "L.LST"
            << QStringList{" Grup : X",
                           " ........",
                           "   Alt Grup : p.....",
                           " X   p        1      ",
                           " X   p        2      ",
                           "   .................",
                           "   Adet:   2  3      ",
                           "",
                           "   Alt Grup : q.....",
                           " X   q        4      ",
                           "   .................",
                           "   Adet:   1  4      ",
                           "",
                           " ___________________",
                           " Adet :    3  7      ",
                           "",
                           " Grup : Y",
                           " ........",
                           "   Alt Grup : q.....",
                           " Y   q        8      ",
                           "   .................",
                           "   Adet:   1  8      ",
                           "",
                           " ___________________",
                           " Adet :    1  8      ",
                           "",
                           " ===================",
                           "             15      ",
                           " ",
                           kCount,
                           " Listelenen    4"};
        // With no records, only the underline, a zero grand line and a count of 0 appear.
        QTest::newRow("empty dataset") << "{[AD ][~2A   ]}" << "AD;A:float\n" << "L.LST"
                                       << QStringList{" =============", "          0,00 ", " ", kCount,
                                                      " Listelenen    0"};
        // Forms fill their detail area and print no count.
        QTest::newRow("form with filler") << "{[AD ][+A  ]}04" << "AD;A:float\na;1\n" << "F.RPF"
                                          << QStringList{" a         1 ", " ===========", "           1 ", "",
                                                         "", ""};
        // The totals line splits where the record lines do; the underline ends with the first part.
        QTest::newRow("split byte")
            << QString::fromUtf16(u"{[AD ]\u00e9[+A  ]}") << "AD;A:float\na;1\n" << "L.LST"
            << QStringList{" a    ", "     1 ", " =====", "      ", "     1 ", " ", kCount, " Listelenen    1"};
    }
    void expansion()
    {
        QFETCH(QString, line);
        QFETCH(QString, csv);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        // A fresh source and default context for each row.
        const QStringList lines = expand(line, csv, name);
        // Below the expansion stays the blank line that took the template line's place.
        QCOMPARE(lines.constLast(), QStringLiteral(" "));
        QCOMPARE(lines.mid(0, lines.size() - 1), expected);
    }

    void totalCells_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("grand");
        // Two values that sum to 3.75, which shows the decimal and rounding rules.
        const QString ab = QStringLiteral("A:float\n1.5\n2.25\n");
        // The digit sets three decimals: 3,750.
        QTest::newRow("tilde digit") << "{[~3A    ]}" << ab << "     3,750 ";
        // ~ without a digit uses two decimals.
        QTest::newRow("tilde without digit") << "{[~A     ]}" << ab << "      3,75 ";
        // A | column gets no total; its cell is blanks the width of the slot (11).
        QTest::newRow("bar column has no total") << "{[|2A    ]}" << ab << QString(11, u' ');
        QTest::newRow("right-aligned column has no total") << "{[>A     ]}" << ab << QString(11, u' ');
        QTest::newRow("euro") << QString::fromUtf16(u"{[\u20acA     ]}") << ab << "      3,75 ";
        // + rounds 3.75 up to 4 and prints no decimals.
        QTest::newRow("plus rounds half away") << "{[+A     ]}" << ab << "         4 ";
        // A currency field always gets two decimals even under +: 1 + 2 prints as 3,00.
        QTest::newRow("currency field") << "{[+A     ]}" << "A:currency\n1\n2\n" << "      3,00 ";
        // *M scales the total like the record cells: 3 becomes 3.000.000,00.
        QTest::newRow("scaled like its records") << "{[$A*M        ]}" << "A:float\n1\n2\n"
                                                 << "   3.000.000,00 ";
        // An operation column sums its per-record results: 2*2 + 3*3 = 13, not 5*5 = 25.
        QTest::newRow("operation column") << "{[+A ][+&01*01 ]}" << "A:float\n2\n3\n" << "     5        13 ";
        // The running column takes the grand totals B 11 and C 12: 11 - 12 = -1, shown with the
        // (A) suffix for a negative value.
        QTest::newRow("running balance") << "{[+B ][+C ][+&&01-02BA     ]}" << "B:float;C:float\n10;4\n1;8\n"
                                         << "    11   12        -1,00 (A) ";
    }
    void totalCells()
    {
        QFETCH(QString, line);
        QFETCH(QString, csv);
        QFETCH(QString, grand);
        QCOMPARE(grandLine(expand(line, csv, QStringLiteral("L.LST"))), grand);
    }

    // Group totals of a balance column carry the suffix; sub-group totals do not.
    void balanceSuffixOnGroupLines()
    {
        // Both records share group X but fall in different sub-groups, so there is one group
        // closing and two sub-group closings; each balance column is its own column minus itself,
        // i.e. 0.
        const QStringList l = expand(QStringLiteral("{[^G][_S][+B  ][+&&03-03BA     ][+&03-03BA    ]}"),
                                     QStringLiteral("G;S;B:float\nX;p;2\nX;q;3\n"), QStringLiteral("L.LST"));
        // The group closing reads " Adet :" with a blank before the colon; the sub-group one is
        // indented and has none, so the two filters never overlap.
        const QStringList group = l.filter(QStringLiteral(" Adet :"));
        const QStringList sub = l.filter(QStringLiteral("   Adet:"));
        QCOMPARE(group.size(), 1);
        // On group lines a zero balance carries the (-) suffix.
        QVERIFY2(group.first().endsWith(QLatin1String("0,00 (-)       0,00 (-) ")), qPrintable(group.first()));
        QCOMPARE(sub.size(), 2);
        QVERIFY2(sub.first().endsWith(QLatin1String("0,00           0,00 ")), qPrintable(sub.first()));
    }

    void settings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("tail"); // what follows the grand totals line
        // With the count switched off, only the blank replacement line follows the grand line.
        QTest::newRow("count switched off") << "L.LST" << "Listelenen Kismi Yazsin" << "0" << QStringList{" "};
        // An empty key matches no real parameter, so every setting keeps its default.
        QTest::newRow("count on by default") << "L.LST" << "" << ""
                                             << QStringList{" ", kCount, " Listelenen    2", " "};
    }
    void settings()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QStringList, tail);
        const QStringList l = expand(QStringLiteral("{[AD ][+A  ]}"), QStringLiteral("AD;A:float\na;1\nb;2\n"), name,
                                     withParams({{key, value}}));
        // mid(4) skips the two records, the underline and the grand line.
        QCOMPARE(l.mid(4), tail);
    }

    // Trial balances may print the balance columns from the difference of the two sums.
    void trialBalanceColumns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("grand");
        // With the setting on, the last two columns are rebuilt from the difference of the two
        // before them: 7 - 2 = 5 goes in the first and 0 in the second.
        QTest::newRow("on") << "FMIZAN.LST" << "1" << "     7     2     5     0 ";
        // Switched off, the sums print as they are: 1 and 1.
        QTest::newRow("off") << "FMIZAN.LST" << "0" << "     7     2     1     1 ";
        // Other templates ignore the setting.
        QTest::newRow("other template") << "LISTE.LST" << "1" << "     7     2     1     1 ";
    }
    void trialBalanceColumns()
    {
        QFETCH(QString, name);
        QFETCH(QString, setting);
        QFETCH(QString, grand);
        const TemplateContext c = withParams({{QStringLiteral("Mizanda Bakiye Sutunlarini Fark Alarak Hesapla"), setting}});
        const QStringList l = expand(QStringLiteral("{[KODU][+A  ][+B  ][+C  ][+D  ][+E  ]}"),
                                     QStringLiteral("KODU;A:float;B:float;C:float;D:float;E:float\n100;0;7;2;1;1\n"),
                                     name, c);
        // mid(13) drops the code slot and the A column, leaving the B to E totals.
        QCOMPARE(grandLine(l).mid(13), grand);
    }

    void journalHeadingInBold()
    {
        // For this template, with the setting on, the group head is wrapped in the ESC G and ESC H
        // printer codes in place of its leading blank.
        const TemplateContext c = withParams({{QStringLiteral("FONT Alanina Göre Koyu Yaz"), QStringLiteral("1")}});
        const QStringList l = expand(QStringLiteral("{[^G    ][+A  ]}"), QStringLiteral("G;A:float\nKASA;1\n"),
                                     QStringLiteral("YEVDEF.RPR"), c);
        QCOMPARE(l.mid(0, 2), (QStringList{QStringLiteral("\x1bGKASA\x1bH"), QStringLiteral(" ....")}));
        const QStringList plain = expand(QStringLiteral("{[^G    ][+A  ]}"), QStringLiteral("G;A:float\nKASA;1\n"),
                                         QStringLiteral("YEVDEF.RPR"));
        // Without the setting, the head prints with its usual leading blank.
        QCOMPARE(plain.first(), QStringLiteral(" KASA"));
    }
};

NUVREX_TEST(TemplateGroupsTest)
#include "tst_templategroups.moc"
