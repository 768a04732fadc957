// The parts of the script window's editor: Pascal colours, the completion list and parameter
// hints of the memo interface, the code explorer, the searches of the find and replace dialogs
// and the names the editor finds under the mouse.
#include "testregistry.h"

#include "core/script/engine.h"
#include "core/script/tescripter.h"
#include "formtools/scriptwindow/findreplace.h"
#include "formtools/scriptwindow/memointerface.h"
#include "formtools/scriptwindow/pascalstyler.h"
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/sourceexplorer.h"
#include "platform/scripteddialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using formtools::MemoInterface;

namespace {

// The kind of colour a character of a line got: k(eyword), s(tring), c(omment), n(umber) or
// "." for plain text.
QString kinds(const formtools::PascalStyler &styler, const QTextBlock &block)
{
    // Every character starts as '.', so any character no format range covers is read as plain
    // text.
    QString out(block.text().size(), QLatin1Char('.'));
    for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
        // '?' is left for a format that matches none of the four styler formats, so a stray format
        // shows up in the comparison instead of passing as plain.
        QChar k = QLatin1Char('?');
        if (r.format == styler.keywordFormat)
            k = QLatin1Char('k');
        else if (r.format == styler.stringFormat)
            k = QLatin1Char('s');
        else if (r.format == styler.commentFormat)
            k = QLatin1Char('c');
        else if (r.format == styler.numberFormat)
            k = QLatin1Char('n');
        // Marks each character from the range's start for its length; for "x := 1" with a number
        // range at start 5, length 1, the result is ".....n".
        for (int i = r.start; i < r.start + r.length; ++i)
            out[i] = k;
    }
    return out;
}

} // namespace

// Each test builds its own editor, styler, engine or dialog, so no state carries from one test to
// the next.
class TestScriptEditor : public QObject
{
    Q_OBJECT

private slots:
    void colours_data()
    {
        // Each expected string has one kind letter per character of its line, and there is one
        // string for each line of the text.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // per line
        // Keywords match in any case: "Begin" at 0 to 4 and "END" at 13 to 15 are k, the 1 at 11
        // is n, and x, ":=" and ";" stay plain.
        QTest::newRow("keywords any case, names plain")
            << "Begin x := 1 END;" << QStringList{"kkkkk......n.kkk."};
        // The whole run from the first quote to the last, 13 characters, is one string: the
        // doubled quote and the #code between two quoted parts do not break it.
        QTest::newRow("strings with doubled quotes and #codes")
            << "s := 'it''s'#13'x';" << QStringList{".....sssssssssssss."};
        // "2.5e3" at 5 to 9 and "$1F" at 13 to 15 are whole numbers, so the dot, the exponent and
        // the "$" are coloured with the digits.
        QTest::newRow("numbers: reals, exponents, hex") << "a := 2.5e3 + $1F;" << QStringList{".....nnnnn...nnn."};
        // The keyword and the quoted text after "//" take the comment colour, not their own.
        QTest::newRow("a line comment ends the line") << "x := 1 // begin 'a'" << QStringList{".....n.cccccccccccc"};
        // On the second line the comment covers " end }" (six characters), so the "end" inside it
        // is not a keyword; only "if" after the brace is.
        QTest::newRow("a brace comment carries on to the next line")
            << "x { begin\n end } if" << QStringList{"..ccccccc", "cccccc.kk"};
        QTest::newRow("(* *) comments too") << "(* a\nb *) while" << QStringList{"cccc", "cccc.kkkkk"};
        // Only "do" at 15 and 16 is a keyword: "end" and "begin" are prefixes of longer names
        // here, and a keyword must stand as a whole word.
        QTest::newRow("a keyword inside a name is not one") << "endx beginning do" << QStringList{"...............kk"};
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QPlainTextEdit editor;
        // The styler is made on the document before the text is set; the test then reads each
        // block's layout formats.
        formtools::PascalStyler styler(editor.document());
        editor.setPlainText(text);
        QStringList got;
        // Walks every block in order, so a wrong number of lines fails the comparison too.
        for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next())
            got << kinds(styler, b);
        QCOMPARE(got, expected);
    }

    void closingACommentRecoloursTheLinesBelow()
    {
        QPlainTextEdit editor;
        formtools::PascalStyler styler(editor.document());
        editor.setPlainText(QStringLiteral("{ open\nbegin\nend"));
        const QTextDocument &doc = *editor.document();
        QCOMPARE(kinds(styler, doc.findBlockByNumber(2)), QStringLiteral("ccc"));
        QTextCursor c(editor.document()->findBlockByNumber(0));
        c.movePosition(QTextCursor::EndOfBlock);
        // Only the first line is edited, yet the next two lines must lose their comment colour.
        // The styler has to carry the closed state forward to the blocks below.
        c.insertText(QStringLiteral(" }"));
        QCOMPARE(kinds(styler, doc.findBlockByNumber(1)), QStringLiteral("kkkkk"));
        QCOMPARE(kinds(styler, doc.findBlockByNumber(2)), QStringLiteral("kkk"));
    }

    void completions_data()
    {
        QTest::addColumn<QString>("text"); // | marks the caret
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // The script declares a variable, a constant and a procedure with two parameters; several
        // rows add text after it.
        const QString script = QStringLiteral("var Toplam;\nconst Oran = 2;\nprocedure Hesapla(A; var B);\nbegin end;\n");
        QTest::newRow("the script's names, registered and standard ones")
            << script + "begin\n  |" << QStringList{"Toplam", "Oran", "Hesapla", "Host", "Twice", "IntToStr", "Inc"}
            << QStringList{"Caption"};
        // "to" matches "Toplam" without regard to case, while "Oran" and "Twice" do not start with
        // it and are left out.
        QTest::newRow("those starting with what is typed") << script + "begin\n  to|"
                                                           << QStringList{"Toplam"} << QStringList{"Oran", "Twice"};
        QTest::newRow("half-typed text still offers them")
            << script + "begin\n  x := Top|" << QStringList{"Toplam"} << QStringList{};
        QTest::newRow("a routine's locals too, not their types")
            << "procedure P;\nvar Yerel: Integer;\nbegin\n  |" << QStringList{"Yerel", "P"} << QStringList{"Integer"};
        // The open "{" leaves nothing that parses, so "Toplam" can only come from the names kept
        // by the earlier call on the complete script.
        QTest::newRow("an open comment keeps the names of the last text")
            << "{ not\nTo|" << QStringList{"Toplam"} << QStringList{};
        // "SelectAll" is the method registered for QLineEdit in completions(); "maxLength" is
        // expected as it stands, with a lower-case first letter.
        QTest::newRow("members after a component's name")
            << "Edit1.|" << QStringList{"Text", "SetFocus", "SelectAll", "maxLength"} << QStringList{"Toplam", "IntToStr"};
        // After "self." the form's child widgets are offered, so "Edit1" is there but not that
        // edit's own member "Text".
        QTest::newRow("members after Self, with the form's components")
            << "x := self.ed|" << QStringList{"Edit1"} << QStringList{"Text"};
        QTest::newRow("through a chain of names") << "Self.Edit1.te|" << QStringList{"Text"} << QStringList{"Edit1"};
        QTest::newRow("nothing after an unknown name") << "Bilinmez.|" << QStringList{} << QStringList{"Text", "Toplam"};
    }
    void completions()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // The form and its child edit give "Self" and "Edit1" something to resolve to; the
        // scripter is built on this form.
        QWidget form;
        form.setObjectName(QStringLiteral("Frm"));
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("Edit1"));
        TEScripter scripter(&form);
        QObject host;
        scripter.registerObject(QStringLiteral("Host"), &host);
        scripter.registerFunction(QStringLiteral("Twice"), 1, [](const script::Args &a) { return a[0]; });
        scripter.registerClass(QStringLiteral("QLineEdit"))
            .method(QStringLiteral("SelectAll"), 0, [](const script::Value &, const script::Args &) { return script::Value(); });
        MemoInterface memo;
        memo.setScripter(&scripter);
        // The text as it was before the typing began.
        const QString whole = text;
        // Position of the '|' marker; once it is removed the same number is the caret in the typed
        // text. For "Edit1.|" the caret is 6 in "Edit1.".
        const int caret = int(whole.indexOf(QLatin1Char('|')));
        const QString before = QStringLiteral("var Toplam;\nconst Oran = 2;\nprocedure Hesapla(A; var B);\nbegin end;\n");
        // This first call is made only for its side effect: its result is dropped, but the memo
        // keeps the names it found.
        memo.completions(before, int(before.size()));
        QString typed = whole;
        typed.remove(caret, 1);
        const QStringList got = memo.completions(typed, caret);
        for (const QString &p : present)
            QVERIFY2(got.contains(p), qPrintable(p + QStringLiteral(" missing from ") + got.join(QLatin1Char(','))));
        for (const QString &a : absent)
            QVERIFY2(!got.contains(a), qPrintable(a));
        // The list must already be in case-insensitive order, so a lower-case name is placed by
        // its letters and not after all capitalised ones.
        QStringList sorted = got;
        std::sort(sorted.begin(), sorted.end(), [](const QString &x, const QString &y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
        QCOMPARE(got, sorted);
    }

    // The standard names the completion list offers are those the engine knows: each routine of
    // the language is offered, and each name offered compiles as a name the engine has.
    void theListOfStandardRoutinesIsTheEngines()
    {
        // A bare engine with nothing registered, so only the standard names are offered.
        script::Engine scripter;
        MemoInterface memo;
        memo.setScripter(&scripter);
        // Empty text with the caret at 0 asks for the whole list.
        const QStringList offered = memo.completions(QString(), 0);
        const QStringList routines = {
            // System
            "Write", "WriteLn", "Length", "SetLength", "High", "Low", "SizeOf", "Copy", "Concat", "Pos", "Delete",
            "Insert", "Val", "Str", "UpCase", "StringOfChar", "Chr", "Ord", "Succ", "Pred", "Odd", "Include",
            "Exclude", "Assigned", "Inc", "Dec", "Round", "Trunc", "Abs", "Sqr", "Sqrt", "Sin", "Cos", "ArcTan",
            "Ln", "Exp", "Frac", "Int", "Pi", "Random", "Randomize", "VarIsNull", "VarToStr",
            // SysUtils
            "ShowMessage", "ExceptionMessage", "Sleep", "IntToStr", "StrToInt", "StrToInt64", "StrToIntDef",
            "TryStrToInt", "FloatToStr", "FloatToStrF", "StrToFloat", "StrToFloatDef", "TryStrToFloat",
            "BoolToStr", "FormatFloat", "FormatCurr", "Format", "IntToHex", "Trim", "TrimLeft", "TrimRight",
            "UpperCase", "LowerCase", "AnsiUpperCase", "AnsiLowerCase", "CompareStr", "CompareText",
            "AnsiCompareText", "SameText", "QuotedStr", "StringReplace", "DateToStr", "TimeToStr", "DateTimeToStr",
            "StrToDate", "StrToTime", "StrToDateTime", "FormatDateTime", "Now", "Date", "Time", "EncodeDate",
            "EncodeTime", "DecodeDate", "DecodeTime", "DayOfWeek", "IncMonth", "IsLeapYear",
            // StrUtils, Math, DateUtils
            "PosEx", "LeftStr", "RightStr", "MidStr", "IfThen", "Power", "Max", "Min", "Floor", "Ceil", "Sign",
            "Tan", "Log10", "RoundTo", "EncodeDateTime", "DaysInAMonth", "DaysBetween", "IncDay", "YearOf",
            "MonthOf", "DayOf",
            // exceptions
            "Exception", "EConvertError", "EDivByZero", "ERangeError", "EIntOverflow"};
        for (const QString &r : routines)
            QVERIFY2(offered.contains(r), qPrintable(r + QStringLiteral(" is not offered")));
        // Each offered name is compiled as "x := Name". Any other compile error, such as a routine
        // used without its arguments, is accepted; only an undeclared name fails.
        for (const QString &name : offered) {
            scripter.setSource(QStringLiteral("x := %1").arg(name));
            try {
                scripter.compile();
            } catch (const script::ScriptError &e) {
                QVERIFY2(!e.plainMessage().startsWith(QLatin1String("Undeclared identifier")), qPrintable(e.message()));
            }
        }
    }

    void parameterHints_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("hint");
        // The lookup ignores case: "hesapla" yields the declared spelling, with "; " between
        // parameters and "var" kept.
        QTest::newRow("script routine") << "hesapla" << "Hesapla(A; var B)";
        QTest::newRow("without parameters") << "Bos" << "Bos()";
        // A registered routine's arity gives numbered parameters; arity -1, as given to Log, gives
        // "...".
        QTest::newRow("registered, fixed arity") << "Twice" << "Twice(Arg1)";
        QTest::newRow("registered, any arity") << "Log" << "Log(...)";
        // An optional parameter of a standard routine is shown in brackets.
        QTest::newRow("standard with an optional one") << "Copy" << "Copy(Arg1; Arg2; [Arg3])";
        QTest::newRow("not a routine") << "Toplam" << "";
    }
    void parameterHints()
    {
        QFETCH(QString, routine);
        QFETCH(QString, hint);
        script::Engine scripter;
        scripter.registerFunction(QStringLiteral("Twice"), 1, [](const script::Args &a) { return a[0]; });
        scripter.registerProcedure(QStringLiteral("Log"), -1, [](const script::Args &) {});
        MemoInterface memo;
        memo.setScripter(&scripter);
        // The text ends inside a call to Hesapla, yet each row's hint follows the routine name
        // passed, not the text at its end.
        const QString text = QStringLiteral("var Toplam;\nprocedure Hesapla(A; var B); begin end;\n"
                                            "procedure Bos; begin end;\nbegin\n  Hesapla(");
        QCOMPARE(memo.parameterHint(text, routine), hint);
    }

    void theCompletionListInTheEditor()
    {
        script::Engine scripter;
        scripter.registerFunction(QStringLiteral("Topla"), 2, [](const script::Args &a) { return a[0]; });
        formtools::ScriptEditor editor;
        MemoInterface memo;
        memo.setScripter(&scripter);
        memo.setEditor(&editor);
        // The window has to be shown and exposed before key clicks reach the editor and the
        // completion popup can appear.
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setPlainText(QStringLiteral("var Toplam;\nbegin\n  "));
        editor.moveCursor(QTextCursor::End);
        QTest::keyClicks(&editor, QStringLiteral("Top"));
        // Ctrl+Space opens the list for the word before the caret, "Top": the registered "Topla"
        // and the variable "Toplam".
        QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
        QAbstractItemView *popup = memo.completer()->popup();
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->model()->rowCount(), 2); // Topla, Toplam
        // Enter goes to the list, which puts its choice in place of what was typed.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        // The chosen name takes the place of "Top" rather than being added after it, which would
        // give "TopToplam".
        QCOMPARE(editor.toPlainText(), QStringLiteral("var Toplam;\nbegin\n  Toplam"));
        QVERIFY(!popup->isVisible());
    }

    void codeExplorer()
    {
        formtools::SourceExplorer explorer;
        QVERIFY(explorer.parse(QStringLiteral("var A, B;\nconst K = 1;\n\nprocedure P(X; var Y);\nbegin end;\n"
                                              "function F: Integer;\nbegin end;\nbegin end.")));
        // Each child is written as "shown text@line", with the line taken from the item's
        // Qt::UserRole data.
        auto texts = [](QTreeWidgetItem *group) {
            QStringList out;
            for (int i = 0; i < group->childCount(); ++i)
                out << group->child(i)->text(0) + QLatin1Char('@') + group->child(i)->data(0, Qt::UserRole).toString();
            return out;
        };
        // A procedure keeps its parameter list in its text; the function shows only its name,
        // without its result type.
        QCOMPARE(texts(explorer.routinesItem()), (QStringList{"P(X; var Y)@4", "F@6"}));
        // A and B, declared on the same line, are two entries with the same line.
        QCOMPARE(texts(explorer.globalsItem()), (QStringList{"A@1", "B@1", "K@2"}));
        // Text that does not parse keeps the list.
        QVERIFY(!explorer.parse(QStringLiteral("procedure Q(; begin")));
        QCOMPARE(explorer.routinesItem()->childCount(), 2);
        // A click goes to the line.
        QSignalSpy chosen(&explorer, &formtools::SourceExplorer::lineChosen);
        emit explorer.itemClicked(explorer.routinesItem()->child(1), 0);
        // A group item carries no line, so clicking it emits nothing and only the click on F is
        // counted.
        emit explorer.itemClicked(explorer.routinesItem(), 0); // a group has no line
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), 6);
    }

    void theExplorerFollowsTheEditor()
    {
        formtools::ScriptEditor editor;
        formtools::SourceExplorer explorer;
        explorer.attach(&editor);
        QCOMPARE(explorer.routinesItem()->childCount(), 0);
        editor.setPlainText(QStringLiteral("procedure Yeni; begin end;"));
        // The explorer catches up after the edit rather than at once, so QTRY_COMPARE polls until
        // the count holds or its time runs out.
        QTRY_COMPARE(explorer.routinesItem()->childCount(), 1);
    }

    void searches_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QList<int>>("hits"); // positions found one after the other from the top
        // In "ab; AB; abc" the candidates are at 0, 4 and 8. Matching case drops "AB" at 4; whole
        // words drop "abc" at 8.
        QTest::newRow("any case") << "ab" << false << false << QList<int>{0, 4, 8};
        QTest::newRow("matching case") << "ab" << true << false << QList<int>{0, 8};
        QTest::newRow("whole words") << "ab" << false << true << QList<int>{0, 4};
        QTest::newRow("none") << "zz" << false << false << QList<int>{};
    }
    void searches()
    {
        QFETCH(QString, find);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QList<int>, hits);
        QPlainTextEdit editor;
        editor.setPlainText(QStringLiteral("ab; AB; abc"));
        formtools::SearchOptions o;
        o.matchCase = matchCase;
        o.wholeWord = wholeWord;
        QList<int> got;
        // The loop ends only because findText returns false after the last hit instead of starting
        // again from the top.
        while (formtools::findText(&editor, find, o))
            got << editor.textCursor().selectionStart();
        QCOMPARE(got, hits);
        QPlainTextEdit copy;
        copy.setPlainText(editor.toPlainText());
        // The count of replacements must equal the hits found one by one. Replacing with "ab",
        // which holds the search text, must not be counted twice.
        QCOMPARE(formtools::replaceAll(&copy, find, QStringLiteral("ab"), o), int(hits.size()));
    }

    void replacing()
    {
        // Messages go to the scripted dialogs and are recorded there instead of being shown; the
        // previous dialogs are put back at the end.
        auto dialogs = std::make_shared<nvx::ScriptedDialogs>();
        const auto old = nvx::setDialogs(dialogs);
        QPlainTextEdit editor;
        editor.setPlainText(QStringLiteral("a := a + a;"));
        formtools::ReplaceTextDialog d(&editor, nullptr);
        d.FindText->setText(QStringLiteral("a"));
        d.ReplaceText->setText(QStringLiteral("aa"));
        // Replace finds first, then replaces what it found and finds the next.
        QVERIFY(d.findNext());
        QVERIFY(d.replace());
        QCOMPARE(editor.toPlainText(), QStringLiteral("aa := a + a;"));
        QCOMPARE(editor.textCursor().selectionStart(), 6);
        // Replacing with a text holding the one looked for ends.
        QCOMPARE(d.replaceAllText(), 4);
        QCOMPARE(editor.toPlainText(), QStringLiteral("aaaa := aa + aa;"));
        // One undo restores the text from before the replace-all, so all four replacements form a
        // single undo step.
        editor.undo();
        QCOMPARE(editor.toPlainText(), QStringLiteral("aa := a + a;"));
        d.FindText->setText(QStringLiteral("yok"));
        QCOMPARE(d.replaceAllText(), 0);
        // Only the failed replace-all produced a message; the finds and replaces that succeeded
        // showed none.
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("Text not found")});
        nvx::setDialogs(old);
    }

    void namesUnderTheMouse_data()
    {
        QTest::addColumn<int>("column"); // 1-based, in "  x := Edit1.Text + 12;"
        QTest::addColumn<QString>("name");
        QTest::newRow("a variable") << 3 << "x";
        QTest::newRow("an object") << 8 << "Edit1";
        // Column 15 is the "e" of "Text", and the name returned includes its object: "Edit1.Text".
        // Column 8 is the "E" of "Edit1", which gives the object alone.
        QTest::newRow("a member with its object") << 15 << "Edit1.Text";
        // Column 5 is the ":" of ":=", and column 22 is the "2" of "12"; neither gives a name.
        QTest::newRow("an operator") << 5 << "";
        QTest::newRow("a number") << 22 << "";
    }
    void namesUnderTheMouse()
    {
        QFETCH(int, column);
        QFETCH(QString, name);
        formtools::ScriptEditor editor;
        editor.resize(600, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setPlainText(QStringLiteral("begin\n  x := Edit1.Text + 12;\nend."));
        QTextCursor c(editor.document()->findBlockByNumber(1));
        // Moves column - 1 characters into the second line, so the cursor stands just before the
        // character in that column.
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column - 1);
        // The centre of the cursor rectangle lies on the boundary between characters; 2 pixels to
        // the right puts the point inside the character in that column.
        const QPoint at = editor.cursorRect(c).center() + QPoint(2, 0);
        QCOMPARE(editor.nameAt(at), name);
        editor.setHintProvider([](const QString &n) { return QStringLiteral("hint of ") + n; });
        // With no name under the mouse, hintAt gives an empty string rather than the provider's
        // text for an empty name.
        QCOMPARE(editor.hintAt(at), name.isEmpty() ? QString() : QStringLiteral("hint of ") + name);
        // Far right of the line nothing is under the mouse.
        QCOMPARE(editor.nameAt(QPoint(550, at.y())), QString());
    }
};

NUVREX_TEST(TestScriptEditor)
#include "tst_scripteditor.moc"
