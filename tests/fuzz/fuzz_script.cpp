// Scripts as user menus and stored forms hand them to the engine: compiled and run through its
// public entry with a short time limit, beside stand-ins for the framework's routines a menu
// command calls (they only answer). Messages the script shows go nowhere.
#include "fuzzdriver.h"

#include "core/script/engine.h"
#include "core/script/stdroutines.h"


fuzz::Driver fuzz::driver()
{
    // Set once when the driver is built, not for each input, and kept for every run after.
    script::setConsoleHandler([](const QString &) {});
    return {"script",
            [](const QByteArray &input) {
                // A new engine for each input, so nothing one script defines or registers carries
                // over to the next.
                script::Engine engine;
                engine.setTimeLimit(300);
                // Procedures are registered with their argument counts and do nothing. A script
                // can then call them as a menu command would, and only the count is checked
                // against them.
                engine.registerProcedure(QStringLiteral("FCSR"), 2, [](const script::Args &) {});
                engine.registerProcedure(QStringLiteral("RaporHazirla"), 1, [](const script::Args &) {});
                engine.registerProcedure(QStringLiteral("FRYazdir"), 2, [](const script::Args &) {});
                // Confirm answers true, so scripts take the branch that follows a yes.
                engine.registerFunction(QStringLiteral("Confirm"), 1, [](const script::Args &) { return script::Value(true); });
                engine.setSource(fuzz::text(input));
                // Compile errors and run errors are caught apart, so the outcome's prefix tells
                // which stage stopped. Exceptions of any other type escape to the driver loop as
                // faults.
                try {
                    engine.compile();
                } catch (const script::ScriptError &e) {
                    return QStringLiteral("not compiled: ") + fuzz::outcomeOf(e.plainMessage());
                }
                try {
                    engine.execute();
                    return QStringLiteral("ran");
                } catch (const script::ScriptError &e) {
                    return QStringLiteral("stopped: ") + fuzz::outcomeOf(e.plainMessage());
                }
            },
            {"begin ", " end;", " end.", "procedure P; ", "function F(a: Integer): Integer; ", "var ", "const ", "type ",
             "array[1..3] of Integer", "array of string", "record a: Integer; end", "set of Char", "(", ")", "[", "]",
             ":= ", ";", ",", "..", "'", "''", "#13", "$FF", "1e308", "9223372036854775807", " div ", " mod ", " shl ",
             " shr ", " and ", " or ", " xor ", "not ", "if ", " then ", " else ", "while ", " do ", "for i := ",
             " to ", " downto ", "repeat ", " until ", "case ", " of ", "try ", " except ", " finally ", "raise ",
             "with ", "forward;", "exit;", "break;", "continue;", "Result", "FormatDateTime('dddd', ",
             "FormatFloat('#,##0.00', ", "Format('%d', [", "Copy(", "IntToStr(", "StrToInt(", "StringOfChar('x', ",
             "SetLength(", "High(", "Low(", "Round(", "Trunc(", "Chr(", "Ord(", "FCSR('FCari', 1);", "Confirm('x')",
             "ShowMessage(", "WriteLn(", "{", "}", "//", "(*", "*)"}};
}
