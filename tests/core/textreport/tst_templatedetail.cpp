// Detail lines of text templates: per-record slots, markers, totals kept for the group lines,
// bold records, the split byte, SQL lines and the missing-field question.
#include "core/textreport/template/detailexpansion.h"
#include "core/textreport/template/detailgroups.h"
#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templateexpander.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"
#include "testregistry.h"

#include <QDateTime>
#include <QTest>

using namespace core;

namespace {

// Builds a source with one field of each value kind and one record; it is returned by value, so
// each test gets its own source and may add records or move the cursor freely.
MemoryRecordSource lines()
{
    MemoryRecordSource d;
    d.addField(QStringLiteral("AD"));
    d.addField(QStringLiteral("ADET"), ValueKind::Float);
    d.addField(QStringLiteral("FIYAT"), ValueKind::Float);
    d.addField(QStringLiteral("TUTAR"), ValueKind::Float);
    d.addField(QStringLiteral("SAYI"), ValueKind::Integer);
    d.addField(QStringLiteral("PARA"), ValueKind::Currency);
    d.addField(QStringLiteral("SAAT"), ValueKind::DateTime);
    d.addField(QStringLiteral("SAATTXT"));
    // Values follow field order: TUTAR 1234.5 and SAYI 1234 exercise thousands grouping, SAAT is a
    // real date-time and SAATTXT holds the same kind of moment as text.
    d.addRecord({QStringLiteral("ABC"), 3.0, 2.5, 1234.5, 1234, 7.0, QDateTime(QDate(2026, 1, 2), QTime(9, 7)),
                 QStringLiteral("02.01.2026 21:30:00")});
    return d;
}

// Records the totals the closing lines would print.
struct CapturingGroups : DetailGroups {
    // Indexed the way the tests read it: totals[1] is the first slot of the template line,
    // totals[2] the second, and so on.
    std::array<ColumnTotals, kMaxColumns + 1> totals{};
    QStringList keys;
    // Stays -1 until closing runs, so a test can tell that the closing step was reached.
    int records = -1;
    // Called for each record with that record's key, so duplicates are kept: three records keyed
    // X, X, Y give three entries.
    void groupKeyFilled(DetailExpansion &, const QString &key) override { keys << key; }
    void closing(DetailExpansion &e) override
    {
        // Taken before the base closing runs, so the values are those the closing lines would
        // print.
        totals = e.columns();
        records = e.records;
        // Still delegates, so the default closing output is produced as usual.
        DetailGroups::closing(e);
    }
};

// The record lines alone: group and closing lines have their own suite.
DetailGroups &recordsOnly()
{
    // One static instance is shared by every call; the plain base type is used so no group or
    // closing lines are captured.
    static DetailGroups plain;
    return plain;
}

// No header source is passed, only the detail one. The default name T.LST gives list behaviour;
// tests pass .RPF or .RPR names to get form filler, bold records or condition lines.
ExpandedReport expand(const QStringList &tpl, MemoryRecordSource &detail, const QString &name = "T.LST",
                      const TemplateContext &ctx = TemplateContext(), DetailGroups &g = recordsOnly())
{
    return expandTemplate(tpl, name, nullptr, &detail, ctx, g);
}

} // namespace

class TemplateDetailTest : public QObject
{
    Q_OBJECT
    std::shared_ptr<nvx::ScriptedDialogs> m_dialogs;
    std::shared_ptr<nvx::Dialogs> m_old;

private slots:
    // Fresh scripted dialogs per test, so recorded texts and queued answers never carry over; the
    // previous dialogs are kept and restored in cleanup.
    void init()
    {
        m_dialogs = std::make_shared<nvx::ScriptedDialogs>();
        m_old = nvx::setDialogs(m_dialogs);
    }
    void cleanup() { nvx::setDialogs(m_old); }

    void recordLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // ~2 gives two decimals with dot thousands and comma decimals: 1234.5 prints as 1.234,50,
        // right-aligned in the slot width.
        QTest::newRow("tilde 2") << "{[~2TUTAR ]}" << "   1.234,50 ";
        QTest::newRow("integer grouped") << "{[SAYI ]}" << " 1.234   ";
        // + drops the decimals by rounding: 1234.5 becomes 1.235.
        QTest::newRow("plus has no decimals") << "{[+TUTAR  ]}" << "      1.235 ";
        QTest::newRow("currency always 2") << "{[>PARA  ]}" << "      7,00 ";
        // The digit after | sets the decimals: ADET 3 prints as 3,000.
        QTest::newRow("bar digit") << "{[|3ADET  ]}" << "      3,000 ";
        QTest::newRow("centred") << "{[:AD    ]}" << "    ABC    ";
        QTest::newRow("row number") << "{[>#]}" << "    1 ";
        // &01*02 multiplies the first and second slots of the same line: 3 * 2.5 = 7,50.
        QTest::newRow("operation") << "{[ADET][FIYAT][+&01*02 ]}" << " 3     3            7,50 ";
        // The line has only two slots, so slot 03 is empty and counts as 0; the division then
        // prints 0,00.
        QTest::newRow("division by zero") << "{[ADET][+&01/03 ]}" << " 3           0,00 ";
        // Slot 02 lies to the right and is not filled yet when slot 1 is computed, so 0 + 0 prints
        // as 0,00.
        QTest::newRow("column to the right counts 0") << "{[+&02+02 ][ADET]}" << "       0,003      ";
        // 3 - 2.5 = 0.5 and the BA suffix marks this positive result as (B).
        QTest::newRow("balance suffix") << "{[ADET][FIYAT][+&01-02BA   ]}" << " 3     3            0,50 (B) ";
        QTest::newRow("time of a date-time") << "{[SAAT  ]}" << " 09:07    ";
        QTest::newRow("time from text") << "{[SAATTXT]}" << " 21:30     ";
        // *M scales by a million, so ADET 3 prints as 3.000.000.
        QTest::newRow("scaled") << "{[>ADET*M    ]}" << "     3.000.000 ";
        // Text after the closing brace, including the 05, does not show up in the first record
        // line.
        QTest::newRow("count after brace removed") << "{[AD ]}05 tail" << " ABC   ";
        // The angle-bracket code is copied as written and shifts the slot that follows it.
        QTest::newRow("printer codes untouched") << "{<027>[AD ]}" << " <027>ABC   ";
    }
    void recordLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // A fresh source per data row, so every row starts on the first record.
        MemoryRecordSource d = lines();
        const ExpandedReport r = expand({line}, d);
        QVERIFY(!r.lines.isEmpty());
        QCOMPARE(r.lines.first(), expected);
    }

    void nullNumberPrintsBlanks()
    {
        MemoryRecordSource d;
        d.addField(QStringLiteral("TUTAR"), ValueKind::Float);
        d.addRecord({QVariant()});
        CapturingGroups g;
        const ExpandedReport r = expand({QStringLiteral("{[~2TUTAR ]}")}, d, "T.LST", TemplateContext(), g);
        // A null float prints as blanks the width of the slot (12 here) and adds nothing to the
        // grand total.
        QCOMPARE(r.lines.first(), QString(12, u' '));
        QCOMPARE(g.totals[1].grand, 0.0);
    }

    void recordsFillerAndCursor()
    {
        MemoryRecordSource d;
        d.addField(QStringLiteral("AD"));
        d.addRecord({QStringLiteral("A")});
        d.addRecord({QStringLiteral("B")});
        // The cursor is left on the second record; the checks below show that after expansion it
        // is on index 0.
        d.first();
        d.next();
        const ExpandedReport r = expand({QStringLiteral("head 1"), QStringLiteral("head 2"),
                                         QStringLiteral("{[>#][AD]}05"), QStringLiteral("foot")},
                                        d, "T.RPF");
        // 05 asks for five detail lines: the two records plus three empty filler lines. The " "
        // line takes the template line's place, and the footer follows.
        QCOMPARE(r.lines, QStringList({"head 1", "head 2", "    1A    ", "    2B    ", "", "", "", " ", "foot"}));
        QCOMPARE(r.pageHeaderLine1, QStringLiteral("head 1"));
        QCOMPARE(r.pageHeaderLine2, QStringLiteral("head 2"));
        QCOMPARE(d.recordIndex(), 0);
        // The source is switched off once for the run and switched back on once.
        QCOMPARE(d.disabled, 1);
        QCOMPARE(d.enabled, 1);
    }

    void splitByte()
    {
        MemoryRecordSource d = lines();
        const ExpandedReport r = expand({QString::fromUtf16(u"{[AD ]\u00e9[>ADET]}")}, d);
        QCOMPARE(r.lines.mid(0, 2), QStringList({" ABC  ", "      3 "}));
    }

    void totalsAndGroupHooks()
    {
        MemoryRecordSource d;
        d.addField(QStringLiteral("GRUP"));
        d.addField(QStringLiteral("A"), ValueKind::Float);
        d.addField(QStringLiteral("B"), ValueKind::Float);
        d.addRecord({QStringLiteral("X"), 10.0, 4.0});
        d.addRecord({QStringLiteral("X"), 5.0, QVariant()});
        d.addRecord({QStringLiteral("Y"), 1.0, 8.0});
        CapturingGroups g;
        // ^GRUP is the group key slot. &&02-03 works on the totals so far rather than on the
        // record's own values, and BA adds the suffix.
        const ExpandedReport r = expand({QStringLiteral("{[^GRUP][+A  ][+B  ][+&&02-03BA    ]}")}, d, "T.LST",
                                        TemplateContext(), g);
        QCOMPARE(g.keys, QStringList({"X", "X", "Y"}));
        QCOMPARE(g.records, 3);
        QCOMPARE(g.totals[2].grand, 16.0);
        QCOMPARE(g.totals[3].grand, 12.0);
        // Grand of the running column: 16 - 12 = 4.
        QCOMPARE(g.totals[4].grand, 4.0); // running difference of the totals
        // Without group resets the group totals run on: 10-4, 15-4, 16-12.
        QCOMPARE(r.lines.mid(0, 3), QStringList({" X          10     4        6,00 (B) ",
                                                 " X           5             11,00 (B) ",
                                                 " Y           1     8        4,00 (B) "}));
    }

    void accountingTemplatesCountThreeCharacterCodes()
    {
        MemoryRecordSource d;
        d.addField(QStringLiteral("KODU"));
        d.addField(QStringLiteral("BORC"), ValueKind::Float);
        d.addRecord({QStringLiteral("100"), 5.0});
        d.addRecord({QStringLiteral("100.01"), 5.0});
        CapturingGroups g;
        // For this template name, only the three-character code 100 counts: grand and group hold
        // 5, the sub-group total stays 0, and 100.01 is left out.
        expand({QStringLiteral("{[KODU  ][+BORC ]}")}, d, "fmizan.lst", TemplateContext(), g);
        QCOMPARE(g.totals[2].grand, 5.0);
        QCOMPARE(g.totals[2].group, 5.0);
        QCOMPARE(g.totals[2].sub, 0.0);
        CapturingGroups other;
        // Under any other name both records count: 5 + 5 = 10.
        expand({QStringLiteral("{[KODU  ][+BORC ]}")}, d, "LISTE.LST", TemplateContext(), other);
        QCOMPARE(other.totals[2].grand, 10.0);
    }

    void boldRecords()
    {
        MemoryRecordSource d;
        d.addField(QStringLiteral("AD"));
        d.addField(QStringLiteral("FONT"), ValueKind::Integer);
        d.addRecord({QStringLiteral("A"), 1});
        d.addRecord({QStringLiteral("B"), 0});
        TemplateContext c;
        // Only the key is checked; the section argument is ignored, and every other key gets its
        // default.
        c.getStationParam = [](const QString &s, const QString &k, const QString &def) {
            return k == u"FONT Alanina Göre Koyu Yaz" ? QStringLiteral("1") : def;
        };
        const ExpandedReport r = expand({QStringLiteral("{[AD]}")}, d, "T.RPF", c);
        // With the setting on and a .RPF name, the record whose FONT is 1 is wrapped in the ESC G
        // and ESC H printer codes, while the FONT 0 record prints plain.
        QCOMPARE(r.lines.mid(0, 2), QStringList({QString("\x1bG A    \x1bH"), " B    "}));
        // The default context gives every parameter its default, so no printer codes are added.
        const ExpandedReport off = expand({QStringLiteral("{[AD]}")}, d);
        QCOMPARE(off.lines.first(), QStringLiteral(" A    "));
    }

    void missingFieldAskedOnce()
    {
        MemoryRecordSource d = lines();
        // The second record sets only the first field.
        d.addRecord({QStringLiteral("DEF")});
        // YOK and 3X are not fields. The question shows up once for YOK over both records, and 3X
        // raises none. Expansion goes on, and the unknown slots print as blanks.
        const ExpandedReport r = expand({QStringLiteral("{[AD ][YOK ][3X ]}")}, d);
        QCOMPARE(m_dialogs->texts(), QStringList({"YOK isimli alan hatali ; Devam Edilsin mi ?"}));
        QCOMPARE(r.lines.mid(0, 2), QStringList({" ABC              ", " DEF              "}));
    }

    void missingFieldAnsweredNoStops()
    {
        MemoryRecordSource d = lines();
        d.addRecord({QStringLiteral("DEF")});
        // Answering No ends the expansion with a Refusal. The checks after it show the cursor back
        // on index 0 and the source switched on again even on this path.
        m_dialogs->answers.enqueue(nvx::Answer::No);
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, expand({QStringLiteral("{[.99 ]}")}, d));
        QCOMPARE(d.recordIndex(), 0);
        QCOMPARE(d.enabled, 1);
    }

    void conditionsAboveHeaderLines()
    {
        // Leading and trailing blanks are there to show the trimming.
        QString conditions = QStringLiteral("   TARIH > 01.01.2026 AND A VERY LONG CONDITION   ");
        TemplateContext c;
        c.reportConditions = [&] { return conditions; };
        c.setReportConditions = [&](const QString &s) { conditions = s; };
        MemoryRecordSource d = lines();
        const ExpandedReport r = expand({"title", "h1", "h2", "{[AD      ]}"}, d, "Q.RPR", c);
        // The conditions are trimmed, cut to their first ten characters and given one leading
        // blank, then written back through setReportConditions.
        QCOMPARE(conditions, QStringLiteral(" TARIH > 01"));
        // The conditions line and an empty line go in right after the title. The page header still
        // comes from h1 and h2, not from the inserted lines.
        QCOMPARE(r.lines, QStringList({"title", " TARIH > 01", "", "h1", "h2", " ABC        ", " "}));
        QCOMPARE(r.pageHeaderLine1, QStringLiteral("h1"));
        // Forms (.RPF) leave the conditions alone.
        conditions = QStringLiteral("X");
        // Only the record line and the blank replacement line come out, so no condition lines were
        // added.
        QCOMPARE(expand({"{[AD]}"}, d, "F.RPF", c).lines.size(), 2);
    }

    void sqlLine()
    {
        TemplateContext c;
        // The date comes back already quoted and is pasted into the statement as it is.
        c.sqlProgramDate = [] { return QStringLiteral("'03.15.2026'"); };
        c.queryFilter = [] { return QStringLiteral("GRUP=1"); };
        QString ran;
        MemoryRecordSource q = lines();
        // The source runSql returns replaces the detail source passed to expand, so the record
        // lines come from q.
        c.runSql = [&](const QString &sql) -> RecordSource * {
            ran = sql;
            return &q;
        };
        MemoryRecordSource unused;
        // The marker line opens the SQL part and the next line is the statement. BUGUN is replaced
        // by the program date, and the query filter is ANDed on, both in parentheses.
        const ExpandedReport r = expand({QStringLiteral(">>>>>>>>>>>>>>> SQL"),
                                         QStringLiteral("SELECT * FROM URUN WHERE TARIH=BUGUN"),
                                         QStringLiteral("{[AD ]}")},
                                        unused, "Q.RPR", c);
        QCOMPARE(ran, QStringLiteral("SELECT * FROM URUN WHERE (TARIH='03.15.2026') AND (GRUP=1)"));
        QCOMPARE(r.lines, QStringList({" ABC   ", " "}));
    }

    void markerOnLastLineEndsCleanly()
    {
        MemoryRecordSource d = lines();
        // A marker with nothing after it ends expansion with no error and adds no lines, not even
        // the blank one.
        const ExpandedReport r = expand({QStringLiteral("a"), QStringLiteral(">>>>>>>>>>>>>>>")}, d);
        QCOMPARE(r.lines, QStringList({"a"}));
    }
};

NUVREX_TEST(TemplateDetailTest)
#include "tst_templatedetail.moc"
