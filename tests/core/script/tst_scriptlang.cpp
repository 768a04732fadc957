// The script language, one table of sources: the value left in r (with its type), what the
// script printed, or the error it raised.
#include "testregistry.h"

#include "core/script/engine.h"

#include <QTest>

using script::Value;

namespace {

// Puts the type name before the text, for example "Integer:4". A row thus checks the type as well
// as the value, so a Double 4 would not pass as an Integer 4.
QString typed(const Value &v)
{
    return v.typeName() + QLatin1Char(':') + v.toString();
}

} // namespace

// A single data-driven test. Each row gives a source plus the r, console output and error expected
// from it.
class TestScriptLang : public QObject
{
    Q_OBJECT

private slots:
    // An empty error means the script must finish. An empty result means r is not compared, so
    // rows that only print or only fail leave it empty.
    void run_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("result");  // type:text of r; empty: not checked
        QTest::addColumn<QString>("console"); // Print and WriteLn lines joined with '|'
        QTest::addColumn<QString>("error");   // with "(line" the whole text, else the message

        // operators and literals
        QTest::newRow("div and mod before +") << "r := 7 div 2 + 7 mod 2" << "Integer:4" << "" << "";
        // Inside quotes, '' is one quote. #13#10 attach CR and LF to the strings on either side
        // with no + between them.
        QTest::newRow("quotes and character codes") << "r := 'It''s'#13#10'ok'" << "String:It's\r\nok" << "" << "";
        // #$41 is a hex character code (65, 'A') and #66 is decimal ('B'). Written together, they
        // join into one string.
        QTest::newRow("hex character code") << "r := #$41#66" << "String:AB" << "" << "";
        // $FF is 255, and all three comment forms are skipped. 255 + 0.5 is a Double printed with
        // a decimal comma.
        QTest::newRow("hex, real and comments") << "r := $FF { a } + (* b *) 0.5 // c" << "Double:255,5" << "" << "";
        // 1.5E2 is 150 and 1e-1 is 0.1, leaving 149.9.
        QTest::newRow("exponent") << "r := 1.5E2 - 1e-1" << "Double:149,9" << "" << "";
        // / always yields a Double, even when it divides exactly: 6 / 3 gives Double 2, not
        // Integer 2.
        QTest::newRow("slash gives a double") << "r := 6 / 3" << "Double:2" << "" << "";
        // Integers are 64-bit. Going past the largest one raises an error instead of wrapping
        // round.
        QTest::newRow("integer overflow") << "r := 9223372036854775807 + 1" << "" << "" << "Integer overflow";
        QTest::newRow("div by zero") << "r := 1 div 0" << "" << "" << "Division by zero";
        QTest::newRow("slash by zero") << "r := 1 / 0" << "" << "" << "Division by zero";
        // Trace: 2 + 7 + 5 + 16 + 8 + (-1) = 37. "not 0" is bitwise, so it gives -1.
        QTest::newRow("bit operators") << "r := (6 and 3) + (6 or 3) + (6 xor 3) + (1 shl 4) + (32 shr 2) + (not 0)"
                                       << "Integer:37" << "" << "";
        // not binds tighter than =, so this is (not 1) = 2, that is -2 = 2, which is False.
        QTest::newRow("precedence of not and =") << "r := not 1 = 2" << "Boolean:False" << "" << "";
        QTest::newRow("unary minus") << "r := -2 * -3 - -1" << "Integer:7" << "" << "";
        // Text that reads as a number is added as a number, giving the Double 5, not the text
        // "23".
        QTest::newRow("number text joins a number") << "r := '2' + 3" << "Double:5" << "" << "";
        QTest::newRow("text joins text") << "r := 'a' + 'b' + IntToStr(1)" << "String:ab1" << "" << "";
        QTest::newRow("text that is no number")
            << "r := 'a' + 3" << "" << "" << "Could not convert variant of type (String) into type (Double)";
        // Null carries through arithmetic. The result is Null, whose text is empty.
        QTest::newRow("Null in arithmetic") << "r := Null + 1" << "Null:" << "" << "";
        // A Null condition is an error, not False.
        QTest::newRow("Null in a condition") << "if Null then r := 1" << ""
                                             << "" << "Could not convert variant of type (Null) into type (Boolean)";
        // Null equals nothing but Null. "Null <> ''" is True, so Null is distinct from the empty
        // string.
        QTest::newRow("Null equals only Null") << "r := (Null = Null) and not (Null = 0) and (Null <> '')"
                                               << "Boolean:True" << "" << "";
        // '10' > 9 compares 10 with 9 as numbers. Two texts still compare as text.
        QTest::newRow("text beside number compares as number") << "r := ('10' > 9) and ('abc' < 'abd')"
                                                                << "Boolean:True" << "" << "";
        // StrToDate reads day.month.year, and adding 1 moves one day. 2024 is a leap year, so the
        // day after 28.02 is 29.02.
        QTest::newRow("date moves by days") << "r := DateToStr(StrToDate('28.02.2024') + 1)" << "String:29.02.2024" << "" << "";
        QTest::newRow("string index from 1") << "s := 'abc'; r := s[2] + s[1]" << "String:ba" << "" << "";
        QTest::newRow("string index written") << "s := 'abc'; s[3] := 'x'; r := s" << "String:abx" << "" << "";
        // s has three characters, so index 4 is out of range.
        QTest::newRow("string index out of range") << "s := 'abc'; r := s[4]" << "" << "" << "String index out of range";
        QTest::newRow("names ignore case") << "VAR x; BEGIN X:=1; x:=X+1; R := x END." << "Integer:2" << "" << "";
        // A = 2, B = A * 3 = 6 and v = 4 give 12. A typed constant may be computed from an earlier
        // constant.
        QTest::newRow("const and typed var")
            << "const A = 2; B: Integer = A * 3; var v: Integer = 4; w, z: string; begin r := A + B + v end."
            << "Integer:12" << "" << "";
        QTest::newRow("uses is read over") << "uses Classes, Forms; begin r := 1 end." << "Integer:1" << "" << "";

        // statements
        QTest::newRow("case with else") << "case 4 of 1..3: r:='a'; 5: r:='b' else r:='c' end" << "String:c" << "" << "";
        // 'k' lies outside 'a'..'j' and matches the list 'x', 'k', so r is 2.
        QTest::newRow("case range and list") << "case 'k' of 'a'..'j': r := 1; 'x', 'k': r := 2; end" << "Integer:2" << "" << "";
        QTest::newRow("if else") << "if 1 > 2 then r := 'a' else if 2 > 1 then r := 'b' else r := 'c'" << "String:b" << "" << "";
        // Adds 1 through 5 for a total of 15.
        QTest::newRow("while") << "i := 0; r := 0; while i < 5 do begin i := i + 1; r := r + i end" << "Integer:15" << "" << "";
        // i goes 10, 7, 4, 1, -2. until is tested after each pass, so the loop stops at the first
        // value below 0.
        QTest::newRow("repeat") << "i := 10; repeat i := i - 3 until i < 0; r := i" << "Integer:-2" << "" << "";
        // Even values skip the Print. At 9, the i > 7 test breaks, so only 1, 3, 5 and 7 are
        // printed.
        QTest::newRow("for with continue and break")
            << "for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i > 7 then break; Print(i) end"
            << "" << "1|3|5|7" << "";
        // 1 downto 3 is an empty range, so 'never' is not printed.
        QTest::newRow("for downto") << "for i := 3 downto 1 do Print(i); for i := 1 downto 3 do Print('never')"
                                    << "" << "3|2|1" << "";
        // continue in a repeat still goes to the until test. i = 2 skips its Print, and i = 4
        // breaks.
        QTest::newRow("repeat with break and continue")
            << "i := 0; repeat i := i + 1; if i = 2 then continue; if i = 4 then break; Print(i) until i > 9"
            << "" << "1|3" << "";
        // The failed division leaves r unassigned. The except part then sets the String 'E'.
        QTest::newRow("try except") << "try r:=1 div 0 except r:='E' end" << "String:E" << "" << "";
        // finally runs, and the error then continues outward, so 'after' is never printed.
        QTest::newRow("try finally runs then raises")
            << "try r := 1 div 0 finally Print('F') end; Print('after')" << "" << "F" << "Division by zero";
        // The inner finally prints before the outer except handles the exception.
        QTest::newRow("raise caught outside finally")
            << "try try raise Exception.Create('X') finally Print('F') end except Print('E') end" << "" << "F|E" << "";
        // A bare raise inside except raises the same exception again, so its message A becomes the
        // script's error.
        QTest::newRow("raise again from except")
            << "try raise Exception.Create('A') except Print('E'); raise end" << "" << "E" << "A";
        QTest::newRow("exception message") << "r := Exception.Create('M').Message" << "String:M" << "" << "";
        // break leaves the loop through the finally, so F is printed before 'out'.
        QTest::newRow("break leaves finally first")
            << "while True do try break finally Print('F') end; Print('out')" << "" << "F|out" << "";
        // There is no short-circuit: F runs in both conditions although False and True already
        // decide them. That gives two F lines.
        QTest::newRow("and and or evaluate both sides")
            << "function F; begin Print('F'); Result := True end; begin if False and F() then Print('then'); "
               "if True or F then ; end."
            << "" << "F|F" << "";

        // routines
        QTest::newRow("var parameters, Result and the function's name")
            << "procedure Swap(var a, b); var t; begin t := a; a := b; b := t end;\n"
               "function Twice(x: Integer): Integer; begin Result := x * 2 end;\n"
               "function Thrice(const x); begin Thrice := x * 3 end;\n"
               "var p, q; begin p := 1; q := 2; Swap(p, q); r := IntToStr(p) + IntToStr(q) + IntToStr(Twice(4)) + "
               "IntToStr(Thrice(2)) end."
            << "String:2186" << "" << "";
        // F(1) exits with Result 1 and F(0) reaches Result 2, so 1 * 10 + 2 gives 12.
        QTest::newRow("exit leaves the routine")
            << "function F(x); begin Result := 1; if x > 0 then exit; Result := 2 end; begin r := F(1) * 10 + F(0) end."
            << "Integer:12" << "" << "";
        // 20! is 2432902008176640000, which still fits in a 64-bit integer.
        QTest::newRow("recursion") << "function Fact(n); begin if n <= 1 then Result := 1 else Result := n * Fact(n - 1) end;\n"
                                      "begin r := Fact(20) end."
                                   << "Integer:2432902008176640000" << "" << "";
        // x is first assigned in the main block, so it is global, and P's assignment changes it.
        QTest::newRow("assigned in the main block is global")
            << "procedure P; begin x := 5 end; begin x := 1; P; r := x end." << "Integer:5" << "" << "";
        // t is assigned only inside P, so it belongs to P. Reading it in the main block fails at
        // the t after "r :=".
        QTest::newRow("assigned only in a routine is its own")
            << "procedure P; begin t := 5 end; begin P; r := t end." << "" << ""
            << "Undeclared identifier 't' (line 1, column 46)";
        // 256 calls deep still succeeds: 255 levels each add 1 to the innermost 1.
        QTest::newRow("256 nested calls") << "function D(n); begin if n = 0 then Result := 1 else Result := D(n - 1) + 1 end;\n"
                                             "begin r := D(255) end."
                                          << "Integer:256" << "" << "";
        // Endless recursion ends in a script error, not a crash.
        QTest::newRow("endless recursion") << "procedure P; begin P end; begin P end." << "" << "" << "Stack overflow";
        // Each call deep inside a high expression: the stack runs out long before the call limit.
        QTest::newRow("recursion through high expressions")
            << "function F(n); begin if n = 0 then Result := 0 else Result := F(n - 1)" + QString(" + 1").repeated(990)
                   + " end;\nbegin r := F(90000) end."
            << "" << "" << "Stack overflow";

        // standard routines
        QTest::newRow("Length") << "r := Length('Şeker')" << "Integer:5" << "" << "";
        // The parts are 'BCD', then 'A' (start 0 acts as 1), then 'B' (the count is clipped), then
        // '' (start past the end).
        QTest::newRow("Copy") << "r := Copy('ABCDEF',2,3) + Copy('AB', 0, 1) + Copy('AB', 2, 99) + Copy('AB', 5, 1)"
                              << "String:BCDAB" << "" << "";
        // Pos gives 4. Trim keeps the inner space. QuotedStr doubles the embedded quote and adds
        // outer quotes.
        QTest::newRow("Pos Trim QuotedStr") << "r := IntToStr(Pos('lo', 'Hello')) + Trim('  a b ') + QuotedStr('O''Neil')"
                                            << "String:4a b'O''Neil'" << "" << "";
        // Only ASCII letters change case. ı and Ç stay as they are.
        QTest::newRow("UpperCase and LowerCase are ASCII") << "r := UpperCase('abcı') + LowerCase('ABÇ')"
                                                           << "String:ABCıabÇ" << "" << "";
        QTest::newRow("Chr and Ord") << "r := Chr(65) + IntToStr(Ord('a'))" << "String:A97" << "" << "";
        // Round takes halves away from zero, giving 3 and -3. Trunc(-2.7) gives -2. Abs(-1.5)
        // prints as 1,5.
        QTest::newRow("Round halves away, Trunc, Abs")
            << "r := IntToStr(Round(2.5)) + IntToStr(Round(-2.5)) + IntToStr(Trunc(-2.7)) + FloatToStr(Abs(-1.5))"
            << "String:3-3-21,5" << "" << "";
        // 5 + 1 + 10 - 2 gives 14.
        QTest::newRow("Inc and Dec") << "r := 5; Inc(r); Inc(r, 10); Dec(r, 2)" << "Integer:14" << "" << "";
        // Leading blanks are accepted and '$10' is read as hex 16. The failed 'x' gives the
        // default 7, so 12 + 7 + 16 is 35.
        QTest::newRow("StrToInt and StrToIntDef") << "r := StrToInt(' 12') + StrToIntDef('x', 7) + StrToInt('$10')"
                                                  << "Integer:35" << "" << "";
        // A trailing non-digit makes the whole text invalid. It is not read as 12.
        QTest::newRow("StrToInt of no number") << "r := StrToInt('12x')" << "" << "" << "'12x' is not a valid integer value";
        // StrToFloat reads a decimal comma. 1.25 + 0.1 + 0.2 prints as 1,55.
        QTest::newRow("StrToFloat and FloatToStr") << "r := FloatToStr(StrToFloat('1,25') + 0.1 + 0.2)"
                                                   << "String:1,55" << "" << "";
        // '.' groups thousands and ',' marks decimals. '0.##' drops zero decimals, giving 2. The
        // second section after ';' formats negatives: -3.456 becomes (3,46).
        QTest::newRow("FormatFloat") << "r := FormatFloat('#,##0.00', 1234.5) + ' ' + FormatFloat('0.##', 2) + ' ' + "
                                        "FormatFloat('0.00;(0.00)', -3.456) + ' ' + FormatFloat('#,##0', -1234567)"
                                     << "String:1.234,50 2 (3,46) -1.234.567" << "" << "";
        // Adding 0.5 day gives 12:00. In the format, '/' prints the date separator '.', and yy
        // gives two digits. dddd and mmmm give full day and month names.
        QTest::newRow("dates and times")
            << "d := StrToDate('05.03.2024') + 0.5; r := DateToStr(d) + '|' + TimeToStr(d) + '|' + DateTimeToStr(d) + '|' + "
               "FormatDateTime('dd/mm/yy hh:nn dddd mmmm', d)"
            << "String:05.03.2024|12:00:00|05.03.2024 12:00:00|05.03.24 12:00 Salı Mart" << "" << "";
        // '000' pads 5 to 005. '#' prints nothing for 0. 2.675 rounds to 2,68. The third section
        // is used for zero.
        QTest::newRow("FormatFloat digits and exponent")
            << "r := FormatFloat('000', 5) + '|' + FormatFloat('#', 0) + '|' + FormatFloat('0.00', 2.675) + '|' + "
               "FormatFloat('0.0E+00', 12345) + '|' + FormatFloat('#,##0.00;-#,##0.00;sıfır', 0)"
            << "String:005||2,68|1,2E+04|sıfır" << "" << "";
        // 0.75 day plus one minute is 18:01. mm right after hh means minutes and elsewhere month.
        // Double-quoted text is copied literally, and d and m are not padded.
        QTest::newRow("FormatDateTime minutes after hours and quoted text")
            << "r := FormatDateTime('hh:mm \"saat\" d.m.yyyy ddd mmm', StrToDate('01.02.2024') + 0.75 + 1 / 1440)"
            << "String:18:01 saat 1.2.2024 Per Şub" << "" << "";
        // 31 February does not exist, so the text is rejected as a date.
        QTest::newRow("StrToDate of no date") << "r := StrToDate('31.02.2024')" << "" << "" << "'31.02.2024' is not a valid date";
        QTest::newRow("Now Date Time") << "r := (Date <= Now) and (Now < Date + 1) and (Time < 1) and (Trunc(Now) = Date)"
                                       << "Boolean:True" << "" << "";
        // VarToStr(Null) is empty, so only the two Booleans show.
        QTest::newRow("VarIsNull and VarToStr") << "r := VarToStr(Null) + VarToStr(VarIsNull(Null)) + VarToStr(VarIsNull(0))"
                                                << "String:TrueFalse" << "" << "";

        // structured data
        QTest::newRow("a dynamic array is shared, a static array and a record are copied")
            << "type TP = record X: Integer; end;\n"
               "var a, b: array of Integer; s, t: array[1..2] of Integer; p, q: TP;\n"
               "begin SetLength(a, 1); b := a; b[0] := 5; s[1] := 1; t := s; t[1] := 9; p.X := 2; q := p; q.X := 7;\n"
               "r := IntToStr(a[0]) + IntToStr(s[1]) + IntToStr(p.X) end."
            << "String:512" << "" << "";
        // Typed variables start at their type's zero, while the untyped v is not Null. The string
        // shows as [] because it is empty.
        QTest::newRow("typed variables start at their type's zero, untyped ones empty")
            << "var i: Integer; b: Boolean; x: Double; s: string; a: array[1..2] of Integer; v;\n"
               "begin r := VarToStr(i) + VarToStr(b) + VarToStr(x) + '[' + s + ']' + VarToStr(a[2]) + VarToStr(VarIsNull(v)) end."
            << "String:0False0[]0False" << "" << "";
        // a[1] goes 0, 5, 4; q.N goes 0, 1; and Inc moves the Char 'x' to 'y'.
        QTest::newRow("Inc and Dec on elements, fields and characters")
            << "type TR = record N: Integer; end; var a: array[0..1] of Integer; q: TR; c: Char;\n"
               "begin Inc(a[1], 5); Dec(a[1]); Inc(q.N); c := 'x'; Inc(c); r := IntToStr(a[1]) + IntToStr(q.N) + c end."
            << "String:41y" << "" << "";
        QTest::newRow("set arithmetic") << "r := (([1..5] - [2, 3]) = [1, 4, 5]) and (3 in [1..2] + [3]) and not (2 in [1..3] * [3..4])"
                                        << "Boolean:True" << "" << "";
        QTest::newRow("in over an array") << "r := (2 in [1, 2]) and not ('c' in ['a', 'b'])" << "Boolean:True" << "" << "";
        // s becomes 'aab'. '5' + 1 gives 6 because number text adds as a number. 'x' + Null gives
        // Null, which VarToStr prints as empty.
        QTest::newRow("appending keeps what + means")
            << "s := 'a'; s := s + s + 'b'; t := '5'; t := t + 1; u := 'x'; u := u + Null; r := s + '|' + VarToStr(t) + '|' + VarToStr(u)"
            << "String:aab|6|" << "" << "";
        // A variable may take a standard routine's name: Max and Low here are plain variables.
        QTest::newRow("a variable named like a standard routine")
            << "Max := 3; Low := Max + 1; r := Low" << "Integer:4" << "" << "";
        // Integer('A') is 65 and Char(66) is 'B'. Boolean(1) is True. Double(1) / 4 prints 0,25.
        QTest::newRow("typecasts") << "r := IntToStr(Integer('A')) + Char(66) + VarToStr(Boolean(1)) + FloatToStr(Double(1) / 4)"
                                   << "String:65BTrue0,25" << "" << "";
        // Walk(k) makes 1 + 2 * Walk(k - 1) calls and Walk(0) makes 1, so Walk(4) makes 31. The
        // nested routine increments its outer routine's local calls.
        QTest::newRow("nested routine recursing over its outer variables")
            << "function Count(n: Integer): Integer;\n"
               "var calls: Integer;\n"
               "  procedure Walk(k: Integer); begin Inc(calls); if k > 0 then begin Walk(k - 1); Walk(k - 1) end end;\n"
               "begin calls := 0; Walk(n); Result := calls end;\n"
               "begin r := Count(4) end."
            << "Integer:31" << "" << "";
        // F(1) uses b = 10 and gives 11. 11 * 100 + F(1, 2) gives 1100 + 3 = 1103.
        QTest::newRow("default parameters") << "function F(a: Integer; b: Integer = 10): Integer; begin Result := a + b end;\n"
                                               "begin r := F(1) * 100 + F(1, 2) end."
                                            << "Integer:1103" << "" << "";
        // 'a' is written before F runs. F's WriteLn then ends the line "ainside", and 2 and 'b'
        // start the next line, which the final WriteLn ends.
        QTest::newRow("Write is written as its parts are evaluated")
            << "function F: Integer; begin WriteLn('inside'); Result := 2 end; begin Write('a', F, 'b'); WriteLn end."
            << "" << "ainside|2b" << "";

        // with
        QTest::newRow("with over records, nested and with a, b")
            << "type TP = record X, Y: Integer; end; TQ = record P: TP; N: string; end;\n"
               "var q: TQ; a: array[1..2] of TP; i: Integer;\n"
               "begin with q, P do begin X := 1; Y := X + 1; N := 'n' end;\n"
               "i := 1; with a[i] do begin X := 5; i := 2; Y := 6 end;\n"
               "r := IntToStr(q.P.X) + IntToStr(q.P.Y) + q.N + IntToStr(a[1].X) + IntToStr(a[1].Y) + IntToStr(a[2].Y) end."
            << "String:12n560" << "" << "";
        // Inside with p, X is p.X, so the outer X stays 9 and p.X becomes 1.
        QTest::newRow("a field of the with comes before the names outside it")
            << "type TP = record X: Integer; end; var p: TP; X: Integer;\n"
               "begin X := 9; with p do X := 1; r := IntToStr(X) + IntToStr(p.X) end."
            << "String:91" << "" << "";
        // with works on a record returned by a function call: X is 4, so r is 8.
        QTest::newRow("with over a record a function returns") << "type TP = record X: Integer; end;\n"
                                                                "function Make: TP; begin Result.X := 4 end;\n"
                                                                "begin with Make do r := X * 2 end."
                                                             << "Integer:8" << "" << "";

        // exception classes
        QTest::newRow("the engine's errors have their standard classes")
            << "function Cls(n: Integer): string;\n"
               "var a: array[1..2] of Integer;\n"
               "begin\n"
               "  try\n"
               "    case n of\n"
               "      1: StrToInt('x');\n"
               "      2: n := n div 0;\n"
               "      3: a[n] := 1;\n"
               "      4: n := High(Int64) + n;\n"
               "      5: raise Exception.Create('e');\n"
               "      6: raise EConvertError.CreateFmt('%d-%s', [7, 'x']);\n"
               "    end;\n"
               "    Result := 'none';\n"
               "  except\n"
               "    on E: EIntError do Result := 'int ' + E.ClassName;\n"
               "    on E: Exception do Result := E.ClassName + ' ' + E.Message;\n"
               "  end;\n"
               "end;\n"
               "begin r := Cls(1) + '|' + Cls(2) + '|' + Cls(3) + '|' + Cls(4) + '|' + Cls(5) + '|' + Cls(6) + '|' + Cls(7) end."
            << "String:EConvertError 'x' is not a valid integer value|int EDivByZero|int ERangeError|int EIntOverflow|"
               "Exception e|EConvertError 7-x|none"
            << "" << "";
        // No handler matches the exception's class, so the exception goes on and becomes the
        // script's error.
        QTest::newRow("an exception no handler takes goes on")
            << "try StrToInt('x') except on E: EDivByZero do r := 1 end" << "" << "" << "'x' is not a valid integer value";
        // Division by zero matches no on handler, so the else part runs.
        QTest::newRow("else takes what no handler took")
            << "try r := 1 div 0 except on E: EConvertError do r := 'c' else r := 'else' end" << "String:else" << "" << "";
        // The changed message travels with the re-raised object, which keeps the class
        // ERangeError.
        QTest::newRow("a message changed and raised again")
            << "try try raise ERangeError.Create('a') except on E: Exception do begin E.Message := E.Message + 'b'; raise E "
               "end end except on E: ERangeError do r := E.ClassName + ':' + E.Message end"
            << "String:ERangeError:ab" << "" << "";

        // declared types
        QTest::newRow("an Integer refuses a real when compiled") << "var i: Integer; begin i := 7 / 2 end." << "" << ""
                                                                  << "Incompatible types: 'Integer' and 'Extended'";
        // At run time 7 / 2 is a Double 3.5. The type name in this message therefore differs from
        // the compile-time message above.
        QTest::newRow("and when it runs") << "var i: Integer; v; begin v := 7 / 2; i := v end." << "" << ""
                                          << "Incompatible types: 'Integer' and 'Double'";
        // 6 / 2 is the Double 3. A whole value fits, so i stores Integer 3.
        QTest::newRow("a whole real fits an Integer") << "var i: Integer; v; begin v := 6 / 2; i := v; r := i end."
                                                       << "Integer:3" << "" << "";
        // The Integer parameter refuses the Double 2.5 at the call.
        QTest::newRow("a parameter keeps its type")
            << "function Half(n: Integer): Integer; begin Result := n div 2 end; var v; begin v := 2.5; r := Half(v) end."
            << "" << "" << "Incompatible types: 'Integer' and 'Double'";
        QTest::newRow("a Double holds reals") << "var d: Double; begin d := 2; r := d end." << "Double:2" << "" << "";
        // ffFixed with precision 4 rounds to 4 significant digits, giving 1235, then shows 2
        // decimals. 0.012345 with precision 3 keeps 0.0123 and pads it to 5 decimals.
        QTest::newRow("FloatToStrF keeps its precision's digits")
            << "r := FloatToStrF(1234.5678, ffFixed, 4, 2) + ' ' + FloatToStrF(0.012345, ffNumber, 3, 5)"
            << "String:1235,00 0,01230" << "" << "";
        // EncodeDate gives a day number, which d holds as the Double 46024.
        QTest::newRow("and a date as its number") << "var d: Double; begin d := EncodeDate(2026, 1, 2); r := d end."
                                                 << "Double:46024" << "" << "";
        // r is set to 255 before the failing Inc, so this row checks both r and the error. 256
        // does not fit a Byte.
        QTest::newRow("a Byte stays in its range") << "var b: Byte; n: Integer; begin n := 255; b := n; r := b; Inc(n); b := n end."
                                                   << "Integer:255" << "" << "Range check error";
        QTest::newRow("Inc past a Byte's end") << "var b: Byte; begin b := 255; Inc(b) end." << "" << "" << "Range check error";
        // -129 lies below ShortInt's lowest value, -128.
        QTest::newRow("ShortInt below its range") << "var s: ShortInt; begin s := -128; s := s - 1 end." << "" << ""
                                                  << "Range check error";
        // 65536 is one past Word's top, 65535. Because it is a constant, the fault is found before
        // running, with a different message.
        QTest::newRow("a constant beyond a Word") << "var w: Word; begin w := 65536 end." << "" << ""
                                                  << "Constant expression violates subrange bounds";
        // At run time a two-character String cannot go into a Char.
        QTest::newRow("a Char holds one character") << "var c: Char; s: string; begin s := 'ab'; c := s end." << "" << ""
                                                    << "Incompatible types: 'Char' and 'String'";
        // 'a' + 'b' is a String of two characters, so c refuses it.
        QTest::newRow("nor grows by an append") << "var c: Char; begin c := 'a'; c := c + 'b' end." << "" << ""
                                                << "Incompatible types: 'Char' and 'String'";
        // The literal's type is reported in lower case here, not as 'String' as in the run-time
        // message.
        QTest::newRow("nor is given two when compiled") << "var c: Char; begin c := 'ab' end." << "" << ""
                                                        << "Incompatible types: 'Char' and 'string'";
        // After a := nil, the length is 0 and a = nil is True. SetLength(a, 1) makes a non-nil
        // again.
        QTest::newRow("nil empties a dynamic array")
            << "var a: array of Integer; begin SetLength(a, 3); a := nil; r := IntToStr(Length(a)) + BoolToStr(a = nil, True); "
               "SetLength(a, 1); r := r + BoolToStr(a = nil, True) end."
            << "String:0TrueFalse" << "" << "";

        // type names
        QTest::newRow("Low and High of types")
            << "type TColor = (Red, Green, Blue); TDigit = 0..9;\n"
               "begin r := IntToStr(Ord(High(TColor))) + IntToStr(Low(TDigit)) + IntToStr(High(TDigit)) + ' ' + "
               "IntToStr(High(Integer)) + ' ' + IntToStr(Low(Byte)) + IntToStr(High(Byte)) + ' ' + IntToStr(Ord(High(Char))) + "
               "BoolToStr(High(Boolean), True) end."
            << "String:209 2147483647 0255 65535True" << "" << "";
        // SizeOf(Integer) is 4. TR takes 16 (1 + 4 + 8 plus alignment padding), three of them take
        // 48, and a Char takes 2.
        QTest::newRow("SizeOf") << "type TR = record A: Byte; B: Integer; C: Double; end; var a: array[1..3] of TR;\n"
                                   "begin r := IntToStr(SizeOf(Integer)) + ' ' + IntToStr(SizeOf(TR)) + ' ' + IntToStr(SizeOf(a)) + ' ' + "
                                   "IntToStr(SizeOf(Char)) end."
                                << "String:4 16 48 2" << "" << "";
        // A type name used as a value is refused at the name, column 40.
        QTest::newRow("a type is no value") << "type TColor = (Red, Green); begin r := TColor end." << "" << ""
                                            << "'TColor' is a type (line 1, column 40)";

        // Write and WriteLn
        QTest::newRow("flags are written TRUE and FALSE") << "WriteLn(True, ' ', 1 = 2, True:6)" << "" << "TRUE FALSE  TRUE" << "";

        // faults of the source
        QTest::newRow("expression expected") << "begin x := ; end." << "" << ""
                                             << "Expression expected but ';' found (line 1, column 12)";
        // An unknown routine is reported at its name, column 1.
        QTest::newRow("undeclared") << "Foo(1);" << "" << "" << "Undeclared identifier 'Foo' (line 1, column 1)";
        // Copy is given one argument while it needs more. Column 6 is where Copy starts.
        QTest::newRow("wrong number of arguments") << "r := Copy('a')" << "" << ""
                                                   << "Wrong number of arguments for 'Copy' (line 1, column 6)";
        QTest::newRow("script routine arguments") << "procedure P(a); begin end;\nbegin P(1, 2) end." << "" << ""
                                                  << "Wrong number of arguments for 'P' (line 2, column 7)";
        QTest::newRow("not supported") << "x := 1;\ngoto x;" << "" << "" << "Not supported: goto (line 2, column 1)";
        // Column 14 is the is operator.
        QTest::newRow("class tests are not supported") << "x := 1; if x is TButton then ;" << "" << ""
                                                       << "Not supported: is (line 1, column 14)";
        // Column 8 is the ^ of the pointer type.
        QTest::newRow("pointers are not supported") << "var p: ^Integer; begin end." << "" << ""
                                                    << "Not supported: ^ (line 1, column 8)";
        // The position is where the unclosed string starts, not the end of the text.
        QTest::newRow("unterminated string") << "r := 'abc" << "" << "" << "Unterminated string (line 1, column 6)";
        // The position is where the open comment starts.
        QTest::newRow("unterminated comment") << "r := 1 { open" << "" << "" << "Unterminated comment (line 1, column 8)";
        // The source has 12 characters, so column 13 is just past its end.
        QTest::newRow("missing end") << "begin r := 1" << "" << "" << "'END' expected but end of file found (line 1, column 13)";
        // break outside any loop is refused before running.
        QTest::newRow("break outside a loop") << "break" << "" << "" << "BREAK or CONTINUE outside of loop (line 1, column 1)";
        // Column 8 is the second declaration of a.
        QTest::newRow("duplicate") << "var a; a: Integer; begin end." << "" << "" << "Duplicate identifier 'a' (line 1, column 8)";
        // The literal 1 cannot be passed to a var parameter.
        QTest::newRow("var argument must be a variable") << "procedure P(var a); begin end; begin P(1) end." << "" << ""
                                                         << "Variable required (line 1, column 40)";
        // 300 parentheses go past the nesting limit, which is checked without comparing the
        // position.
        QTest::newRow("nesting is bounded") << "r := " + QString(300, QLatin1Char('(')) + "1" + QString(300, QLatin1Char(')'))
                                            << "" << "" << "Nesting too deep";
        // (0 + 600) is 600, and subtracting 1 * 2 five thousand times gives 600 - 10000 = -9400.
        QTest::newRow("a chain of operators is no nesting, however long")
            << "r := (0" + QString(" + 1").repeated(600) + ")" + QString(" - 1 * 2").repeated(5000) << "Integer:-9400" << ""
            << "";
        // 'a' plus 1200 pieces of 'bc' is 1 + 2400 = 2401 characters.
        QTest::newRow("a text built of a thousand parts")
            << "r := Length('a'" + QString(" + 'bc'").repeated(1200) + ")" << "Integer:2401" << "" << "";
        QTest::newRow("a long else-if chain")
            << "x := 150; " + [] {
                   QString s;
                   // Builds 200 links of "if x = i then r := i else " ending in "r := 0". x = 150
                   // takes the 150th link.
                   for (int i = 1; i <= 200; ++i)
                       s += QStringLiteral("if x = %1 then r := %1 else ").arg(i);
                   return s + QStringLiteral("r := 0");
               }()
            << "Integer:150" << "" << "";
        QTest::newRow("run error has its line") << "r := 1;\nr := r div 0" << "" << ""
                                                << "Division by zero (line 2, column 1)";
        QTest::newRow("an error inside a routine has the routine's line")
            << "procedure P;\nbegin\n  x := 1 div 0\nend;\nbegin\n  P\nend." << "" << ""
            << "Division by zero (line 3, column 3)";
        QTest::newRow("an error in a loop's condition has the loop's line")
            << "i := 0;\nwhile i < 'x' do\n  i := i + 1" << "" << ""
            << "Could not convert variant of type (String) into type (Double) (line 2, column 1)";
        // Exit with a value is refused in a procedure. Column 25 is the value.
        QTest::newRow("Exit with a value in a procedure") << "procedure P; begin Exit(1) end; begin end." << "" << ""
                                                         << "Procedure cannot have a result (line 1, column 25)";
        // P is declared forward and never given a body. Column 11 is P's name.
        QTest::newRow("forward without its body") << "procedure P; forward; begin end." << "" << ""
                                                  << "Unsatisfied forward or external declaration: 'P' (line 1, column 11)";
        // Column 36 is the second P, whose two parameters differ from the forward declaration's
        // one.
        QTest::newRow("forward and body that differ")
            << "procedure P(a); forward; procedure P(a, b); begin end; begin end." << "" << ""
            << "Declaration of 'P' differs from previous declaration (line 1, column 36)";
        // 4 lies outside 1..3.
        QTest::newRow("static array index out of range") << "var a: array[1..3] of Integer; begin a[4] := 1 end." << ""
                                                         << "" << "Range check error";
        // Two values are given for three elements.
        QTest::newRow("typed constant of the wrong length") << "const A: array[1..3] of Integer = (1, 2); begin end."
                                                            << "" << "" << "Number of elements differs from declaration";
        // 100,000,000 elements are refused as too large.
        QTest::newRow("array too large") << "var a: array[1..100000000] of Integer; begin end." << "" << ""
                                         << "Array too large";
        // SetLength accepts only a dynamic array.
        QTest::newRow("SetLength of a static array") << "var a: array[1..3] of Integer; begin SetLength(a, 5) end."
                                                     << "" << "" << "Dynamic array expected";
        // An undeclared exception class is reported at its name in the handler, column 25.
        QTest::newRow("an exception class the language lacks")
            << "try x := 1 except on E: EFooError do ; end" << "" << ""
            << "Undeclared identifier 'EFooError' (line 1, column 25)";
        // %d cannot format the text 'x'.
        QTest::newRow("Format with an argument of the wrong kind") << "r := Format('%d', ['x'])" << "" << ""
                                                                  << "Format '%d' invalid or incompatible with argument";
        QTest::newRow("Sqrt of a negative number") << "r := Sqrt(-1)" << "" << "" << "Invalid floating point operation";
        // The error names the missing field.
        QTest::newRow("record without that field") << "type T = record A: Integer; end; var v: T; begin v.B := 1 end."
                                                   << "" << "" << "Record has no field 'B'";
    }

    // Print and the console both feed one list, so printed lines keep their order across the two.
    // The engine is fresh for each row.
    void run()
    {
        QFETCH(QString, source);
        QFETCH(QString, result);
        QFETCH(QString, console);
        QFETCH(QString, error);
        script::Engine engine;
        QStringList printed;
        engine.registerProcedure(QStringLiteral("Print"), 1, [&](const script::Args &a) { printed << a[0].toString(); });
        engine.setConsole([&](const QString &line) { printed << line; });
        engine.setSource(source);
        QString raised;
        try {
            engine.execute();
        } catch (const script::ScriptError &e) {
            // The position is compared only when the expected text has one, so most rows can name
            // just the message.
            raised = error.contains(QLatin1String("(line")) ? e.message() : e.plainMessage();
        }
        // Compared even when it is empty, so a row expecting success fails if anything was raised.
        QCOMPARE(raised, error);
        // r is compared only when a result is given. This also covers a script that failed after
        // setting r.
        if (!result.isEmpty())
            QCOMPARE(typed(engine.variable(QStringLiteral("r"))), result);
        // The output lines are joined with '|', so "1|3" means two lines, 1 and 3.
        QCOMPARE(printed.join(QLatin1Char('|')), console);
    }
};

NUVREX_TEST(TestScriptLang)
#include "tst_scriptlang.moc"
