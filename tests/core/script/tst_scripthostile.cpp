// Scripts no one would write but anyone may store: nesting of every kind 100, 10,000 and a
// million deep ends in a result or in "Nesting too deep" (never a crash), a row of operators of
// any length is no nesting, and the inputs that once crashed the engine or ran past an array end
// in a clear error or the right result.
#include "testregistry.h"

#include "core/script/engine.h"
#include "core/script/parser.h"

#include <QTest>

using script::Value;

namespace {

// The value left in r, or the error's message (with its position when it has one).
QString outcome(const QString &source)
{
    script::Engine engine;
    engine.setSource(source);
    try {
        engine.execute();
    } catch (const script::ScriptError &e) {
        return e.message();
    }
    return engine.variable(QStringLiteral("r")).toString();
}

QString repeated(const char *text, int n)
{
    return QString::fromUtf8(text).repeated(n);
}

// A script with its nesting n deep.
using Nest = QString (*)(int n);

const std::pair<const char *, Nest> kNests[] = {
    {"parentheses", [](int n) { return "r := " + repeated("(", n) + "1" + repeated(")", n); }},
    {"unary minus", [](int n) { return "r := " + repeated("- ", n) + "1"; }},
    {"not", [](int n) { return "r := " + repeated("not ", n) + "True"; }},
    {"calls in arguments",
     [](int n) {
         return "function F(x: Integer): Integer; begin Result := x end;\nbegin r := " + repeated("F(", n) + "1"
                + repeated(")", n) + " end.";
     }},
    {"indexes in indexes",
     [](int n) { return "var a: array[0..0] of Integer;\nbegin r := " + repeated("a[", n) + "0" + repeated("]", n) + " + 1 end."; }},
    {"begin and end", [](int n) { return repeated("begin ", n) + "r := 1" + repeated(" end", n); }},
    {"if then", [](int n) { return repeated("if True then ", n) + "r := 1"; }},
    {"else if", [](int n) { return repeated("if False then r := 0 else ", n) + "r := 1"; }},
    {"while", [](int n) { return "r := 1; " + repeated("while False do ", n) + "r := 0"; }},
    {"repeat", [](int n) { return repeated("repeat ", n) + "r := 1" + repeated(" until True", n); }},
    {"for", [](int n) { return repeated("for i := 1 to 1 do ", n) + "r := 1"; }},
    {"case", [](int n) { return repeated("case 1 of 1: ", n) + "r := 1" + repeated(" end", n); }},
    {"try", [](int n) { return repeated("try ", n) + "r := 1" + repeated(" finally end", n); }},
    {"with", [](int n) { return "type T = record X: Integer; end; var v: T;\nbegin " + repeated("with v do ", n) + "X := 1; r := v.X end."; }},
    {"with a, b, c",
     [](int n) { return "type T = record X: Integer; end; var v: T;\nbegin with v" + repeated(", v", n - 1) + " do X := 1; r := v.X end."; }},
    {"ranges of an array", [](int n) { return "var a: array[" + repeated("0..0, ", n - 1) + "0..0] of Integer;\nbegin r := 1 end."; }},
    {"routines in routines",
     [](int n) { return repeated("procedure P;\n", n) + repeated("begin end;\n", n) + "begin r := 1 end."; }},
    {"records in records", [](int n) { return "type T = " + repeated("record A: ", n) + "Integer" + repeated(" end", n) + ";\nbegin r := 1 end."; }},
    {"arrays of arrays", [](int n) { return "var a: " + repeated("array of ", n) + "Integer;\nbegin r := 1 end."; }},
    {"sets of sets", [](int n) { return "r := 1 in " + repeated("[", n) + "1" + repeated("]", n); }},
};

} // namespace

class TestScriptHostile : public QObject
{
    Q_OBJECT

private slots:
    void nesting_data()
    {
        QTest::addColumn<int>("construct");
        QTest::addColumn<int>("depth");
        for (size_t k = 0; k < std::size(kNests); ++k)
            for (int depth : {100, 10000, 1000000})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 deep").arg(QLatin1String(kNests[k].first)).arg(depth)))
                    << int(k) << depth;
    }
    void nesting()
    {
        QFETCH(int, construct);
        QFETCH(int, depth);
        const QString result = outcome(kNests[construct].second(depth));
        if (depth > script::kMaxNesting)
            QVERIFY2(result.startsWith(QLatin1String("Nesting too deep (line ")), qPrintable(result.left(200)));
        else if (QLatin1String(kNests[construct].first) == QLatin1String("sets of sets"))
            QVERIFY2(result.startsWith(QLatin1String("Ordinal type required")), qPrintable(result)); // a set holds no sets
        else
            QVERIFY2(result == QLatin1String("1") || result == QLatin1String("True"), qPrintable(result.left(200)));
    }

    // A row of operators is read and run without recursing: its length is no depth.
    void longRowsOfOperators_data()
    {
        QTest::addColumn<int>("length");
        for (int length : {100, 10000, 100000})
            QTest::newRow(qPrintable(QString::number(length))) << length;
    }
    void longRowsOfOperators()
    {
        QFETCH(int, length);
        QCOMPARE(outcome("r := 0" + repeated(" + 1", length)), QString::number(length));
        QCOMPARE(outcome("s := ''" + repeated(" + 'x'", length) + "; r := Length(s)"), QString::number(length));
    }

    // What fuzzing found: each ends in a clear error or a right result.
    void faultsFound_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");
        // routines nested until the stack overflowed
        QTest::newRow("1,800 nested routines") << repeated("procedure P;\n", 1800) + repeated("begin end;\n", 1800)
                                              << "Nesting too deep (line 257, column 1)";
        // day and month names read at index -1
        QTest::newRow("a weekday of a serial beyond the dates") << "r := FormatDateTime('dddd', 1e10)"
                                                                << "'10000000000' is not a valid date and time (line 1, column 6)";
        QTest::newRow("a month before the dates") << "r := FormatDateTime('mmmm', -1e10)"
                                                 << "'-10000000000' is not a valid date and time (line 1, column 6)";
        QTest::newRow("the date of such a serial") << "DecodeDate(1e12, y, m, d)"
                                                  << "'1000000000000' is not a valid date and time (line 1, column 1)";
        // the bounds of a static array overflowed while its size was worked out
        QTest::newRow("an array over the whole integer range")
            << "var a: array[-9223372036854775807..9223372036854775807] of Integer; begin end." << "Array too large (line 1, column 8)";
        QTest::newRow("an array of a subrange over it")
            << "type T = -9223372036854775807 - 1..9223372036854775807; var a: array[T] of Byte; begin end."
            << "Array too large (line 1, column 64)";
        QTest::newRow("arrays of arrays too large in all")
            << "type TRow = array[1..100000] of Integer; var a: array[1..1000] of TRow; begin end."
            << "Array too large (line 1, column 49)";
        QTest::newRow("an index far below the array")
            << "var a: array[9223372036854775806..9223372036854775807] of Integer; begin a[-9223372036854775807] := 1 end."
            << "Range check error (line 1, column 74)";
        QTest::newRow("an index at the lowest integer")
            << "var a: array[1..3] of Integer; i: Integer; begin i := -9223372036854775807 - 1; a[i] := 1 end."
            << "Range check error (line 1, column 81)";
        // a standard routine's argument bits were read past the 32 of its mask
        QTest::newRow("WriteLn of 40 arguments") << "WriteLn(" + repeated("1, ", 39) + "1); r := 1" << "1";
        QTest::newRow("a set at the end of the integers")
            << "r := (9223372036854775807 in [9223372036854775806..9223372036854775807]) and not "
               "(9223372036854775807 in [9223372036854775806..9223372036854775807] - [9223372036854775807])"
            << "True";
        QTest::newRow("dynamic arrays too large in all") << "SetLength(a, 100000, 100000)" << "Array too large (line 1, column 1)";
        // runs of quotes were read again for each quote
        QTest::newRow("a date format of 200,000 quotes") << "r := Length(FormatDateTime(StringOfChar('\"', 200000), 1))"
                                                         << "0";
        QTest::newRow("a number format of 200,000 quotes") << "r := Length(FormatFloat(StringOfChar('''', 200000) + '0', 7))"
                                                           << "1";
    }
    void faultsFound()
    {
        QFETCH(QString, source);
        QFETCH(QString, result);
        QCOMPARE(outcome(source), result);
    }
};

NUVREX_TEST(TestScriptHostile)
#include "tst_scripthostile.moc"
