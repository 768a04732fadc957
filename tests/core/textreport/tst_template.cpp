// Header lines of text templates: printer codes, header slots and keywords, template files.
#include "core/textreport/template/detailgroups.h"
#include "core/textreport/template/headerslots.h"
#include "core/textreport/template/memoryrecordsource.h"
#include "core/textreport/template/printercodes.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templateexpander.h"
#include "core/textreport/template/templatefile.h"
#include "core/textreport/textoutput.h"
#include "platform/dialogs.h"
#include "platform/scripteddialogs.h"
#include "testfolder.h"
#include "testregistry.h"

#include <QDateTime>
#include <QTest>

using namespace core;

namespace {

// The user, company, subtitle, program date and database name are fixed, so slot output never
// depends on the machine. BUGUN counts from this fixed program date.
TemplateContext fixedContext()
{
    TemplateContext c;
    c.userCode = [] { return QStringLiteral("ADMIN"); };
    c.companyName = [] { return QStringLiteral("OTEL A"); };
    c.reportSubtitle = [] { return QStringLiteral("ALT BASLIK"); };
    c.programDate = [] { return QDate(2026, 3, 15); };
    c.databaseName = [] { return QStringLiteral("DEMO"); };
    return c;
}

// The one record holds a value of each kind: NOT contains brackets, and BOS is a null float.
MemoryRecordSource headerSource()
{
    MemoryRecordSource h;
    h.addField(QStringLiteral("ADET"), ValueKind::Float);
    h.addField(QStringLiteral("AD"));
    h.addField(QStringLiteral("SAYI"), ValueKind::Integer);
    h.addField(QStringLiteral("TUTAR"), ValueKind::Currency);
    h.addField(QStringLiteral("SAAT"), ValueKind::DateTime);
    h.addField(QStringLiteral("NOT"));
    h.addField(QStringLiteral("BOS"), ValueKind::Float);
    h.addRecord({3.0, QStringLiteral("ABC"), 1234, 1234.5, QDateTime(QDate(2026, 3, 15), QTime(18, 5, 33)),
                 QStringLiteral("a]b[c"), QVariant()});
    return h;
}

} // namespace

// Dialogs are scripted per test, so every count of shown messages starts at zero.
class TemplateTest : public QObject
{
    Q_OBJECT
    std::shared_ptr<nvx::ScriptedDialogs> m_dialogs;
    std::shared_ptr<nvx::Dialogs> m_old;

private slots:
    void init()
    {
        m_dialogs = std::make_shared<nvx::ScriptedDialogs>();
        m_old = nvx::setDialogs(m_dialogs);
    }
    void cleanup() { nvx::setDialogs(m_old); }

    void headerSlot_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // A slot's width is the whole bracketed text: "[>ADET ]" is 8 characters, so the value 3
        // is right-aligned in 8. ">" aligns right, ":" centres, "$" or "~" gives two decimals,
        // "~n" gives n decimals, and "*M" or "/M" scale by a million.
        QTest::newRow("right-aligned") << "[>ADET ]" << "       3";
        QTest::newRow("centred") << "[:AD  ]" << "  ABC  ";
        QTest::newRow("integer is text") << "[SAYI   ]" << "1234     ";
        // Numbers use "." for thousands and "," for decimals.
        QTest::newRow("currency gets 2 decimals") << "[TUTAR     ]" << "1.234,50    ";
        QTest::newRow("dollar") << "[$ADET   ]" << "      3,00";
        QTest::newRow("tilde digit") << "[~3ADET   ]" << "      3,000";
        QTest::newRow("tilde without digit") << "[~ADET    ]" << "       3,00";
        QTest::newRow("times a million") << "[ADET*M     ]" << "3.000.000    ";
        QTest::newRow("per million") << "[~6ADET/M   ]" << "     0,000003";
        QTest::newRow("null number") << "[>BOS ]" << "       ";
        QTest::newRow("value cut") << "[AD]" << "ABC ";
        QTest::newRow("brackets in value") << "[NOT  ]" << "a b c  ";
        QTest::newRow("colon and letter removed") << "[AD:X  ]" << "ABC     ";
        // An unknown field name fills its slot with "UNDEFINED", and ".1" picks the field at index
        // 1, which is AD.
        QTest::newRow("missing field") << "[YOK       ]" << "UNDEFINED   ";
        QTest::newRow("field index") << "[.1   ]" << "ABC    ";
        QTest::newRow("time field") << "[SAAT  ]" << "18:05   ";
        // PYETKILI comes from userCode, UNVAN1 in any case from companyName, and UNVAN2 from
        // reportSubtitle. MORAVIN falls back to the database name, and FILITRE is filled with
        // blanks.
        QTest::newRow("user") << "[PYETKILI]" << "ADMIN     ";
        QTest::newRow("business date") << "[BUGUN     ]" << "15.03.2026  ";
        QTest::newRow("business date plus") << "[BUGUN+7   ]" << "22.03.2026  ";
        QTest::newRow("filter is empty") << "x[FILITRE]x" << "x         x";
        QTest::newRow("company any case") << "[unvan1  ]" << "OTEL A    ";
        QTest::newRow("subtitle") << "[UNVAN2      ]" << "ALT BASLIK    ";
        QTest::newRow("title defaults to database") << "[moravin]" << "DEMO     ";
        QTest::newRow("words") << "[%TUTAR                                     ]"
                               << "YALNIZ:BinİkiYüzOtuzDörtTL-ElliKR tur.       ";
        QTest::newRow("two slots") << "[AD ]-[>ADET]" << "ABC  -      3";
        QTest::newRow("stray closing bracket") << "a]b[AD  ]" << "a]bABC   ";
        // A stray "]" before any "[" stays as it is, and a "[" with no closing bracket leaves the
        // rest of the line untouched.
        QTest::newRow("unclosed slot") << "x[AD" << "x[AD";
    }
    void headerSlot()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        const MemoryRecordSource h = headerSource();
        const QString out = fillHeaderSlots(line, &h, fixedContext());
        QCOMPARE(out, expected);
        // Every slot is replaced by exactly its own width, so the line length never changes.
        QCOMPARE(out.size(), line.size());
    }

    void todayAndTitleParameter()
    {
        TemplateContext c = fixedContext();
        // MORAVIN is looked up in section "Rapor Baslik" under the database name as the key, and
        // the parameter's value wins over the database-name fallback.
        c.getParam = [](const QString &s, const QString &k, const QString &d) {
            return s == u"Rapor Baslik" && k == u"DEMO" ? QStringLiteral("LOKANTA") : d;
        };
        // A null record source is accepted when the line uses no field slots. GTARIH is the
        // current date, not the program date.
        const QString out = fillHeaderSlots(QStringLiteral("[GTARIH    ][MORAVIN  ]"), nullptr, c);
        QCOMPARE(out, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + "  LOKANTA    ");
    }

    void conversionErrorsStop_data()
    {
        QTest::addColumn<QString>("line");
        // A non-numeric day offset, a non-numeric field index, or an index past the last field
        // throws nvx::Refusal instead of filling the slot.
        QTest::newRow("days not a number") << "[BUGUN+X ]";
        QTest::newRow("index not a number") << "[.A  ]";
        QTest::newRow("index beyond fields") << "[.99 ]";
    }
    void conversionErrorsStop()
    {
        QFETCH(QString, line);
        const MemoryRecordSource h = headerSource();
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, fillHeaderSlots(line, &h, fixedContext()));
    }

    void printerCodes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("messages");
        // Each <...> group of three-digit decimals, ignoring blanks, becomes its characters
        // followed by one space for each character of the group. So the 10-character "<027015>AB"
        // comes out 12 characters long.
        QTest::newRow("two bytes") << "<027015>AB" << QString("\x1b\x0f        AB") << 0;
        QTest::newRow("blanks inside") << "<027 015>" << QString("\x1b\x0f         ") << 0;
        // Decoded "<" and ">" are not parsed again, and values above 127 are read as CP1254
        // characters.
        QTest::newRow("decoded angle brackets stay") << "<060062>x" << QString("<>        x") << 0;
        QTest::newRow("closing before opening") << "a>b<065>" << QString("a>bA     ") << 0;
        QTest::newRow("unclosed") << "a<065" << QString("a<065") << 0;
        QTest::newRow("high byte is the CP1254 character") << "<128>" << QString::fromUtf16(u"€     ") << 0;
        // A bad group shows one message and keeps only the bytes decoded before the fault. In
        // "<0271>", the trailing "1" is the fault, so one byte survives, followed by six spaces.
        QTest::newRow("first group bad") << "<ABC>x" << QString("     x") << 1;
        QTest::newRow("bytes before a bad group kept") << "<0271>" << QString("\x1b      ") << 1;
        QTest::newRow("above 255") << "<300>" << QString("     ") << 1;
        QTest::newRow("two codes") << "<027>A<015>" << QString("\x1b     A\x0f     ") << 0;
    }
    void printerCodes()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(int, messages);
        QCOMPARE(decodePrinterCodes(line, fixedContext()), expected);
        QCOMPARE(m_dialogs->shown.size(), messages);
        if (messages)
            QCOMPARE(m_dialogs->lastText(), QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı"));
    }

    void paperStationCode()
    {
        QString code;
        QCOMPARE(DecodePrinterCodes(code), QString("\x1b" "c0\x04") + QString(14, u' '));
        QCOMPARE(code.left(4), QString("\x1b" "c0\x04"));
    }

    void linesWithoutDetail()
    {
        // Codes are decoded before slots are filled; lines without markers pass unchanged.
        const MemoryRecordSource h = headerSource();
        // The copy is passed so expandTemplate can work on its own record source, leaving h
        // unchanged.
        MemoryRecordSource hh = h;
        const QStringList tpl = {QStringLiteral("<027>[AD  ]"), QStringLiteral("plain line")};
        const ExpandedReport r = expandTemplate(tpl, QStringLiteral("X.RPF"), &hh, nullptr, fixedContext(),
                                                defaultDetailGroups());
        QCOMPARE(r.lines, QStringList({QString("\x1b") + "     ABC   ", "plain line"}));
        // This template names no page header lines, so both come back empty.
        QVERIFY(r.pageHeaderLine1.isEmpty() && r.pageHeaderLine2.isEmpty());
    }

    void templateFile()
    {
        testsupport::TestFolder folder;
        // The file is stored with an upper-case name and loaded with a lower-case one, and its
        // CP1254 bytes are decoded into text.
        folder.writeFile(QStringLiteral("Tsr/ADISYON.RPF"), QByteArray("A\r\n\xc7\xde\r\n")); // CP1254 "ÇŞ"
        QCOMPARE(loadTemplate(QStringLiteral("adisyon.rpf")), QStringList({"A", u"ÇŞ"_qs}));
        try {
            loadTemplate(QStringLiteral("YOK.RPF"));
            QFAIL("a missing template must refuse");
        } catch (const nvx::Refusal &r) {
            QVERIFY(r.message().endsWith(QStringLiteral("YOK.RPF Form Dosyasi Bulunamadi")));
        }
        // A name with a parent-directory part is refused as well.
        QVERIFY_THROWS_EXCEPTION(nvx::Refusal, loadTemplate(QStringLiteral("../DB/x.RPF")));
    }

    void textFileOutput()
    {
        testsupport::TestFolder folder;
        // The queued input answers the save prompt. ".Txt" is appended to the given name, and each
        // line is written followed by CR LF.
        m_dialogs->inputs.enqueue(folder.filePath(QStringLiteral("Text/liste")));
        QVERIFY(SaveTextReportFile({QString("\x1b" "A"), u"Ş"_qs}));
        QCOMPARE(folder.readFile(QStringLiteral("Text/liste.Txt")), QByteArray("\x1b" "A\r\n\xc5\x9e\r\n"));
        // With no input queued, the prompt counts as cancelled and SaveTextReportFile returns
        // false.
        QVERIFY(!SaveTextReportFile({QStringLiteral("x")})); // cancelled
    }
};

NUVREX_TEST(TemplateTest)
#include "tst_template.moc"
