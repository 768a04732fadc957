/*
 * Builds a syntax tree from script source by recursive descent. Each grammar rule is a Parser
 * method that reads tok(), consumes tokens with next() or the accept and expect helpers, and
 * returns an owned ast node, throwing ScriptError at the first fault. Tokens come lazily from a
 * Lexer into a deque window starting at index base. forget trims passed tokens unless an
 * initializer may rewind, and the current token is cached until the index moves. A depth counter,
 * raised by Depth guards, and height checks on expression nodes cap how deep input may nest.
 */
#include "core/script/parser.h"

#include "core/script/lexer.h"
#include "core/script/scripterror.h"

#include <QScopeGuard>
#include <QSet>

#include <deque>

namespace script {

using namespace ast;

namespace {

// Reserved words of Pascal the language does not have.
bool unsupportedWord(const Token &t)
{
    // The lexer treats these words as keywords, so refusing them here gives "Not supported: word"
    // rather than a generic "Identifier expected".
    static const QSet<QString> words = {
        QStringLiteral("AS"),        QStringLiteral("ASM"),          QStringLiteral("CLASS"),
        QStringLiteral("CONSTRUCTOR"), QStringLiteral("DESTRUCTOR"), QStringLiteral("FILE"),
        QStringLiteral("FINALIZATION"), QStringLiteral("GOTO"),      QStringLiteral("IMPLEMENTATION"),
        QStringLiteral("INITIALIZATION"), QStringLiteral("INLINE"),  QStringLiteral("INTERFACE"),
        QStringLiteral("IS"),        QStringLiteral("LABEL"),        QStringLiteral("LIBRARY"),
        QStringLiteral("OBJECT"),    QStringLiteral("PROPERTY"),     QStringLiteral("RESOURCESTRING"),
        QStringLiteral("THREADVAR"), QStringLiteral("UNIT"),
    };
    return t.type == Token::Type::Keyword && words.contains(t.key);
}

class Parser
{
public:
    explicit Parser(const QString &source) : lexer(source) {}

    ExprPtr wholeExpression()
    {
        ExprPtr e = expression();
        // Anything left after the expression, such as the "2" in "1 2", is an error, so the whole
        // source must be one expression.
        if (!atEnd())
            expected(QStringLiteral("End of expression"));
        return e;
    }

    std::unique_ptr<Script> script()
    {
        auto s = std::make_unique<Script>();
        if (acceptKeyword("PROGRAM")) {
            s->programName = identifier();
            // The parenthesized names are read and discarded; only the program name is kept.
            if (acceptSymbol("(")) { // program files, as old compilers listed them
                do
                    identifier();
                while (acceptSymbol(","));
                expectSymbol(")");
            }
            expectSymbol(";");
        }
        // uses clauses and declaration sections may come in any order and number; the loop stops
        // at the first token that starts neither.
        for (;;) {
            if (tok().isKeyword("USES"))
                uses();
            else if (!declaration(s->decls))
                break;
        }
        // Runs after every routine at this level has been read, so a body declared after its
        // forward header still satisfies it.
        checkForwards(s->decls);
        // A source holding only declarations is a complete script with no main part.
        if (atEnd())
            return s;
        s->mainOffset = tok().offset;
        s->main = std::make_unique<CompoundStmt>(pos());
        // The main part is either "begin ... end." or a bare statement list; after "begin ... end"
        // without a dot, a ';' lets more statements follow, as in "begin a end; b".
        if (tok().isKeyword("BEGIN")) {
            s->main->body.push_back(compound());
            if (tok().isSymbol(".")) // text after "end." is not read
                return s;
            if (!atEnd()) {
                expectSymbol(";");
                statementList(s->main->body);
            }
        } else {
            statementList(s->main->body);
        }
        if (!atEnd())
            expected(QStringLiteral("';'"));
        return s;
    }

private:
    // --- tokens ---

    // Tokens are read as the parser reaches them (a fault deep in a long text is refused before
    // the rest is read). Those passed are let go, but for a few a statement still holds and
    // those an initializer may go back to.
    const Token &at(size_t k) const
    {
        // Reads until token k is buffered or EndOfFile has been read; the index is clamped to the
        // last token, so looking past the end keeps returning EndOfFile. A deque keeps references
        // to its elements valid while more are appended.
        while (base + t.size() <= k && (t.empty() || t.back().type != Token::Type::EndOfFile))
            t.push_back(lexer.next());
        return t[std::min(k - base, t.size() - 1)];
    }
    void forget()
    {
        constexpr size_t kKept = 16;
        // Trims only when no initializer may rewind and at least 32 tokens lie behind i. With base
        // 0 and i 32, it drops 16 and keeps the 16 tokens before i, so a reference taken a few
        // steps back (as type() holds k across next()) still points at live storage.
        if (rewinds > 0 || i < base + 2 * kKept)
            return;
        const size_t drop = i - kKept - base;
        t.erase(t.begin(), t.begin() + qsizetype(drop));
        base += drop;
    }
    const Token &tok() const
    {
        // The pointer is cleared whenever i changes, so the cache never outlives its token.
        if (!current)
            current = &at(i);
        return *current;
    }
    const Token &peek(size_t n = 1) const { return at(i + n); }
    bool atEnd() const { return tok().type == Token::Type::EndOfFile; }
    Pos pos() const { return Pos{tok().line, tok().column}; }
    static Pos posOf(const Token &k) { return Pos{k.line, k.column}; }
    void next()
    {
        // i never moves past EndOfFile, so repeated next() at the end leaves tok() at EndOfFile.
        if (!atEnd()) {
            ++i;
            current = nullptr;
        }
        forget();
    }
    bool acceptSymbol(const char *s)
    {
        if (!tok().isSymbol(s))
            return false;
        next();
        return true;
    }
    bool acceptKeyword(const char *k)
    {
        if (!tok().isKeyword(k))
            return false;
        next();
        return true;
    }
    // Words such as FORWARD, ABSOLUTE, ON and OUT are not reserved; they arrive as identifiers and
    // are matched by key, so a variable may still bear such a name.
    bool isWord(const char *w) const { return tok().type == Token::Type::Identifier && tok().key == QLatin1String(w); }

    [[noreturn]] void error(const QString &message, const Token &at) const
    {
        throw ScriptError(message, at.line, at.column);
    }
    [[noreturn]] void expected(const QString &what) const
    {
        error(QStringLiteral("%1 expected but %2 found").arg(what, tok().describe(lexer.source())), tok());
    }
    [[noreturn]] void notSupported(const Token &at) const
    {
        // A keyword is shown in lower case as written, a symbol by its key, e.g. "Not supported:
        // goto".
        error(QStringLiteral("Not supported: %1").arg(at.type == Token::Type::Keyword ? at.text.toLower() : at.key), at);
    }
    void expectSymbol(const char *s)
    {
        if (!acceptSymbol(s))
            expected(QStringLiteral("'%1'").arg(QLatin1String(s)));
    }
    void expectKeyword(const char *k)
    {
        if (!acceptKeyword(k))
            expected(QStringLiteral("'%1'").arg(QLatin1String(k)));
    }
    QString identifier()
    {
        // Reserved words are refused, so no keyword can serve as a name; the returned text keeps
        // its original spelling.
        if (tok().type != Token::Type::Identifier) {
            if (unsupportedWord(tok()))
                notSupported(tok());
            expected(QStringLiteral("Identifier"));
        }
        const QString name = tok().text;
        next();
        return name;
    }

    struct Depth {
        Depth(Parser &p) : p(p)
        {
            // Counts up on entry and down in the destructor, so depth equals the number of guarded
            // rules currently open; going past kMaxNesting throws at the token being read.
            if (++p.depth > kMaxNesting)
                p.error(QStringLiteral("Nesting too deep"), p.tok());
        }
        ~Depth() { --p.depth; }
        Parser &p;
    };

    // --- declarations ---

    void uses()
    {
        // Unit names, dotted or not, are consumed and discarded.
        next();
        do {
            identifier();
            while (acceptSymbol("."))
                identifier();
        } while (acceptSymbol(","));
        expectSymbol(";");
    }

    // One section of declarations; false when the token starts none.
    bool declaration(Declarations &d)
    {
        // Each branch reads a whole section or routine; callers loop while this returns true.
        if (tok().isKeyword("VAR"))
            varSection(d.vars);
        else if (tok().isKeyword("CONST"))
            constSection(d);
        else if (tok().isKeyword("TYPE"))
            typeSection(d);
        else if (tok().isKeyword("PROCEDURE") || tok().isKeyword("FUNCTION"))
            routine(d);
        else if (unsupportedWord(tok()))
            notSupported(tok());
        else
            return false;
        return true;
    }

    // --- types ---

    TypeSpecPtr named(const QString &name, Pos p)
    {
        auto ts = std::make_shared<TypeSpec>();
        ts->kind = TypeSpec::Kind::Named;
        ts->name = name;
        ts->pos = p;
        return ts;
    }

    TypeSpecPtr type()
    {
        Depth guard(*this);
        // PACKED is accepted and has no effect.
        acceptKeyword("PACKED");
        const Token &k = tok();
        const Pos p = pos();
        auto ts = std::make_shared<TypeSpec>();
        ts->pos = p;
        if (k.isKeyword("ARRAY")) {
            next();
            if (acceptSymbol("[")) {
                ts->kind = TypeSpec::Kind::Array;
                do {
                    // each range is one more array inside: a level of nesting
                    if (depth + int(ts->ranges.size()) >= kMaxNesting)
                        error(QStringLiteral("Nesting too deep"), tok());
                    // A range may be a single expression with no "..", e.g. array[Color] keeps
                    // only low and leaves high null.
                    ExprPtr low = simpleExpression();
                    ExprPtr high;
                    if (acceptSymbol(".."))
                        high = simpleExpression();
                    ts->ranges.emplace_back(std::move(low), std::move(high));
                } while (acceptSymbol(","));
                expectSymbol("]");
            } else {
                ts->kind = TypeSpec::Kind::DynArray;
            }
            expectKeyword("OF");
            // "array of const" has no element type of its own, so it is kept as a named type
            // "const".
            if (ts->kind == TypeSpec::Kind::DynArray && tok().isKeyword("CONST")) {
                ts->element = named(QStringLiteral("const"), pos()); // array of const
                next();
            } else {
                ts->element = type();
            }
            return ts;
        }
        if (k.isKeyword("RECORD")) {
            next();
            ts->kind = TypeSpec::Kind::Record;
            // Every name in "a, b: Integer" shares one TypeSpecPtr, and the ';' after the last
            // field may be left out because a missing ';' ends the loop before END.
            while (!tok().isKeyword("END")) {
                if (tok().isKeyword("CASE"))
                    notSupported(tok());
                std::vector<std::pair<QString, Pos>> names;
                do {
                    const Pos np = pos();
                    names.emplace_back(identifier(), np);
                } while (acceptSymbol(","));
                expectSymbol(":");
                const TypeSpecPtr ft = type();
                for (auto &[name, np] : names)
                    ts->fields.push_back(TypeSpec::Field{name, np, ft});
                if (!acceptSymbol(";"))
                    break;
            }
            expectKeyword("END");
            return ts;
        }
        if (k.isKeyword("SET")) {
            next();
            expectKeyword("OF");
            ts->kind = TypeSpec::Kind::Set;
            ts->element = type();
            return ts;
        }
        if (k.isKeyword("STRING")) {
            next();
            if (acceptSymbol("[")) { // a short string's length: every text may be as long as it likes
                // The length expression is parsed for its syntax and dropped, so string[20]
                // becomes the same named type as string.
                expression();
                expectSymbol("]");
            }
            return named(QStringLiteral("string"), p);
        }
        if (k.isSymbol("(")) {
            next();
            ts->kind = TypeSpec::Kind::Enum;
            do {
                ts->namePos.push_back(pos());
                ts->names.push_back(identifier());
            } while (acceptSymbol(","));
            expectSymbol(")");
            return ts;
        }
        if (k.isKeyword("FILE") || k.isKeyword("CLASS") || k.isKeyword("OBJECT") || k.isKeyword("INTERFACE")
            || k.isKeyword("PROCEDURE") || k.isKeyword("FUNCTION") || k.isSymbol("^"))
            notSupported(k);
        // An identifier not followed by ".." or "." names a type; before "..", it starts a
        // subrange such as Low..High, which is handled below.
        if (k.type == Token::Type::Identifier && !peek().isSymbol("..") && !peek().isSymbol(".")) {
            next();
            return named(k.text, p);
        }
        // Only the last identifier of a dotted name is kept, so "System.Integer" names Integer.
        if (k.type == Token::Type::Identifier && peek().isSymbol(".")) { // Unit.TypeName
            next();
            QString name;
            while (acceptSymbol("."))
                name = identifier();
            return named(name, p);
        }
        // Tokens that cannot begin a type are refused here as "Type expected" rather than as a
        // malformed expression.
        if (k.type == Token::Type::EndOfFile || k.isSymbol(";") || k.isSymbol(")") || k.isSymbol("="))
            expected(QStringLiteral("Type"));
        // Subrange bounds are simple expressions, so a relational operator cannot appear in them;
        // e.g. 1..10 or -5..5.
        ts->kind = TypeSpec::Kind::Subrange;
        ts->low = simpleExpression();
        expectSymbol("..");
        ts->high = simpleExpression();
        return ts;
    }

    // (1, 2, 3) or (X: 1; Y: 2), nested as deep as the type; anything else is an expression.
    ExprPtr initializer()
    {
        Depth guard(*this);
        if (!tok().isSymbol("("))
            return expression();
        const size_t start = i;
        // Raising rewinds keeps forget from dropping the tokens back to start, and the scope guard
        // lowers it again on every exit, including a thrown error.
        ++rewinds;
        const auto done = qScopeGuard([this] { --rewinds; });
        auto list = std::make_unique<InitListExpr>(pos());
        next();
        // An identifier followed by ':' marks the record form; otherwise the items are positional.
        if (tok().type == Token::Type::Identifier && peek().isSymbol(":")) {
            do {
                // Allows a ';' after the last field, as in (X: 1; Y: 2;).
                if (tok().isSymbol(")"))
                    break;
                list->fields.push_back(identifier());
                expectSymbol(":");
                list->items.push_back(initializer());
            } while (acceptSymbol(";"));
            expectSymbol(")");
            return list;
        }
        do
            list->items.push_back(initializer());
        while (acceptSymbol(","));
        expectSymbol(")");
        if (list->items.size() > 1)
            return list;
        // For "(1 + 2) * 3" the list holds one item, 1 + 2, so i goes back to the '(' and the text
        // is reparsed as an expression that includes the "* 3".
        i = start; // one item in parentheses is an expression: (1 + 2) * 3
        // The cached pointer belongs to the later index, so it must be cleared when i moves back.
        current = nullptr;
        return expression();
    }

    void varSection(std::vector<VarDecl> &into)
    {
        next();
        // The section runs on while the token after each ';' is an identifier, so the next keyword
        // ends it.
        do {
            std::vector<VarDecl> group;
            do {
                const Pos p = pos();
                group.push_back(VarDecl{identifier(), p, nullptr, nullptr});
            } while (acceptSymbol(","));
            TypeSpecPtr ts;
            // The type may be left out, as in "var x = 5;", which leaves type null and parses the
            // value as a plain expression.
            if (acceptSymbol(":"))
                ts = type();
            if (isWord("ABSOLUTE"))
                notSupported(tok());
            if (acceptSymbol("=")) {
                // An initial value is allowed for a single name only; "var a, b: Integer = 0;" is
                // refused.
                if (group.size() > 1)
                    expected(QStringLiteral("';'"));
                group.back().init = ts ? initializer() : expression();
            }
            expectSymbol(";");
            // Every variable of the group gets the same shared TypeSpecPtr.
            for (VarDecl &d : group) {
                d.type = ts;
                into.push_back(std::move(d));
            }
        } while (tok().type == Token::Type::Identifier);
    }

    void constSection(Declarations &d)
    {
        next();
        do {
            const Pos p = pos();
            ConstDecl c{identifier(), p, nullptr, nullptr};
            if (acceptSymbol(":"))
                c.type = type();
            expectSymbol("=");
            c.value = c.type ? initializer() : expression();
            expectSymbol(";");
            // order records each const as its kind and its index into consts, so the order of
            // consts and types across sections can be recovered; vars are not listed in it.
            d.order.emplace_back(Declarations::Section::Const, int(d.consts.size()));
            d.consts.push_back(std::move(c));
        } while (tok().type == Token::Type::Identifier);
    }

    void typeSection(Declarations &d)
    {
        next();
        do {
            const Pos p = pos();
            TypeDecl td{identifier(), p, nullptr};
            expectSymbol("=");
            acceptKeyword("TYPE"); // "type TName = type Integer" makes a distinct type: the same here
            td.type = type();
            expectSymbol(";");
            // Same kind of order entry as for consts, here with the index into types.
            d.order.emplace_back(Declarations::Section::Type, int(d.types.size()));
            d.types.push_back(std::move(td));
        } while (tok().type == Token::Type::Identifier);
    }

    void routine(Declarations &scope)
    {
        Depth guard(*this); // routines nested in routines
        auto r = std::make_unique<Routine>();
        r->function = tok().isKeyword("FUNCTION");
        next();
        r->pos = pos();
        // Copied by value, so the name token stays available for the mismatch error below even
        // after the window is trimmed.
        const Token nameToken = tok();
        r->name = identifier();
        r->key = r->name.toUpper();
        if (acceptSymbol("(")) {
            // Empty parentheses "()" are the same as no parameter list.
            if (!acceptSymbol(")")) {
                do
                    paramGroup(r->params);
                while (acceptSymbol(";"));
                expectSymbol(")");
            }
        }
        if (acceptSymbol(":"))
            r->resultType = type();
        expectSymbol(";");
        // A forward header is stored without a body and the routine ends here; a later routine
        // with the same key in this scope supplies the body.
        if (isWord("FORWARD")) {
            next();
            expectSymbol(";");
            r->forward = true;
            scope.routines.push_back(std::move(r));
            return;
        }
        if (isWord("OVERLOAD") || isWord("EXTERNAL"))
            notSupported(tok());
        // Nested declarations come before the body, and forwards among them must be satisfied
        // inside this routine.
        while (declaration(r->decls)) {
        }
        checkForwards(r->decls);
        if (!tok().isKeyword("BEGIN"))
            expected(QStringLiteral("'BEGIN'"));
        r->bodyPos = pos();
        r->body = compound();
        // The ';' after a body may be left out only at the end of the source.
        if (!atEnd())
            expectSymbol(";");
        // The body of a routine declared ahead.
        for (auto &earlier : scope.routines)
            if (earlier->forward && earlier->key == r->key) {
                // The body's header may omit the parameters and keep the earlier ones; if it lists
                // any, the count must match. "procedure P(a: Integer); forward;" then "procedure
                // P; begin end;" gives P with parameter a.
                if (!r->params.empty() && r->params.size() != earlier->params.size())
                    error(QStringLiteral("Declaration of '%1' differs from previous declaration").arg(r->name), nameToken);
                if (!r->params.empty())
                    earlier->params = std::move(r->params);
                if (r->resultType)
                    earlier->resultType = std::move(r->resultType);
                // If either header is a FUNCTION, the merged routine is a function.
                earlier->function = earlier->function || r->function;
                earlier->decls = std::move(r->decls);
                earlier->bodyPos = r->bodyPos;
                earlier->body = std::move(r->body);
                earlier->forward = false;
                return;
            }
        scope.routines.push_back(std::move(r));
    }

    void checkForwards(const Declarations &d) const
    {
        // Any routine still marked forward has no body in this scope and is reported at its name.
        for (const auto &r : d.routines)
            if (r->forward)
                throw ScriptError(QStringLiteral("Unsatisfied forward or external declaration: '%1'").arg(r->name),
                                  r->pos.line, r->pos.column);
    }

    void paramGroup(std::vector<Param> &into)
    {
        bool byRef = false;
        // VAR and OUT pass by reference, CONST and unmarked parameters by value.
        if (acceptKeyword("VAR"))
            byRef = true;
        else if (acceptKeyword("CONST"))
            byRef = false;
        else if (tok().type == Token::Type::Identifier && tok().key == QLatin1String("OUT")
                 && peek().type == Token::Type::Identifier) {
            // OUT is taken as a mode only when another identifier follows, so a parameter named
            // Out, as in "(Out: Integer)", is still a name.
            next();
            byRef = true;
        }
        std::vector<Param> group;
        do {
            const Pos p = pos();
            group.push_back(Param{identifier(), p, byRef, nullptr, nullptr});
        } while (acceptSymbol(","));
        TypeSpecPtr ts;
        if (acceptSymbol(":"))
            ts = type();
        ExprPtr defaultValue;
        if (tok().isSymbol("=")) {
            // A default is allowed only for a single by-value parameter: "(n: Integer = 1)" is
            // accepted, "(a, b: Integer = 1)" is refused.
            if (byRef || group.size() > 1)
                notSupported(tok());
            next();
            defaultValue = expression();
        }
        for (Param &p : group) {
            p.type = ts;
            into.push_back(std::move(p));
        }
        // The default goes to the last parameter pushed, which is the group's only one.
        if (defaultValue)
            into.back().defaultValue = std::move(defaultValue);
    }

    // --- statements ---

    std::unique_ptr<CompoundStmt> compound()
    {
        auto c = std::make_unique<CompoundStmt>(pos());
        expectKeyword("BEGIN");
        statementList(c->body);
        expectKeyword("END");
        return c;
    }

    void statementList(StmtList &into)
    {
        for (;;) {
            // Empty statements, as in "begin ; ; end", are dropped, so that body stays empty.
            StmtPtr s = statement();
            if (s->kind != Stmt::Kind::Empty)
                into.push_back(std::move(s));
            // Statements are separated by ';'; the list ends at the first statement not followed
            // by one.
            if (!acceptSymbol(";"))
                return;
        }
    }

    bool endsStatement(const Token &k) const
    {
        // ELSE ends a statement, so "if a then else b" has an empty then part.
        return k.type == Token::Type::EndOfFile || k.isSymbol(";") || k.isKeyword("END") || k.isKeyword("UNTIL")
               || k.isKeyword("EXCEPT") || k.isKeyword("FINALLY") || k.isKeyword("ELSE");
    }

    StmtPtr statement()
    {
        Depth guard(*this);
        const Token &k = tok();
        const Pos p = pos();
        if (endsStatement(k))
            return std::make_unique<Stmt>(Stmt::Kind::Empty, p);
        if (k.type == Token::Type::Keyword) {
            if (k.key == QLatin1String("BEGIN"))
                return compound();
            if (k.key == QLatin1String("IF"))
                return ifStatement();
            if (k.key == QLatin1String("WHILE"))
                return whileStatement();
            if (k.key == QLatin1String("REPEAT"))
                return repeatStatement();
            if (k.key == QLatin1String("FOR"))
                return forStatement();
            if (k.key == QLatin1String("CASE"))
                return caseStatement();
            if (k.key == QLatin1String("TRY"))
                return tryStatement();
            if (k.key == QLatin1String("RAISE"))
                return raiseStatement();
            if (k.key == QLatin1String("WITH"))
                return withStatement();
            if (unsupportedWord(k))
                notSupported(k);
            expected(QStringLiteral("Statement"));
        }
        if (k.type != Token::Type::Identifier)
            expected(QStringLiteral("Statement"));
        // BREAK, CONTINUE and EXIT are identifiers; they act as statements only when no ":=", "(",
        // "." or "[" follows, so a variable named Break can still be assigned.
        const bool plain = !(peek().isSymbol(":=") || peek().isSymbol("(") || peek().isSymbol(".") || peek().isSymbol("["));
        if (plain && k.key == QLatin1String("BREAK")) {
            next();
            return std::make_unique<Stmt>(Stmt::Kind::Break, p);
        }
        if (plain && k.key == QLatin1String("CONTINUE")) {
            next();
            return std::make_unique<Stmt>(Stmt::Kind::Continue, p);
        }
        if ((plain || peek().isSymbol("(")) && k.key == QLatin1String("EXIT")) {
            next();
            auto e = std::make_unique<ExitStmt>(p);
            // "Exit" and "Exit()" carry no value; "Exit(x)" carries x.
            if (acceptSymbol("(") && !acceptSymbol(")")) {
                e->value = expression();
                expectSymbol(")");
            }
            return e;
        }
        // "on E: Exception do" outside an except block.
        if (k.key == QLatin1String("ON") && peek().type == Token::Type::Identifier)
            notSupported(k);
        return simpleStatement();
    }

    StmtPtr simpleStatement()
    {
        const Pos p = pos();
        // Assignments and calls both start with a designator; the token after it decides which.
        ExprPtr target = designator();
        if (acceptSymbol(":="))
            return std::make_unique<AssignStmt>(p, std::move(target), expression());
        QString name;
        switch (target->kind) {
        case Expr::Kind::Name:
            name = static_cast<NameExpr *>(target.get())->name;
            break;
        case Expr::Kind::Call:
            name = static_cast<CallExpr *>(target.get())->callee->name;
            break;
        case Expr::Kind::Member:
            name = static_cast<MemberExpr *>(target.get())->name;
            break;
        default:
            // Only a plain name, a call or a member access can stand as a call statement; an index
            // such as "a[1]" without ":=" is refused.
            expected(QStringLiteral("':='"));
        }
        if (!endsStatement(tok()))
            expected(QStringLiteral("';'"));
        // name is the name being called: the callee's for a call, the member's for a member
        // access.
        return std::make_unique<CallStmt>(p, std::move(target), name);
    }

    StmtPtr ifStatement()
    {
        auto s = std::make_unique<IfStmt>(pos());
        next();
        s->condition = expression();
        expectKeyword("THEN");
        s->then = statement();
        // Any inner if has already taken its ELSE, so an ELSE binds to the nearest if.
        if (acceptKeyword("ELSE"))
            s->otherwise = statement();
        return s;
    }

    StmtPtr whileStatement()
    {
        auto s = std::make_unique<WhileStmt>(pos());
        next();
        s->condition = expression();
        expectKeyword("DO");
        s->body = statement();
        return s;
    }

    StmtPtr repeatStatement()
    {
        auto s = std::make_unique<RepeatStmt>(pos());
        next();
        // repeat takes a statement list directly, with no begin needed.
        statementList(s->body);
        expectKeyword("UNTIL");
        s->condition = expression();
        return s;
    }

    StmtPtr forStatement()
    {
        auto s = std::make_unique<ForStmt>(pos());
        next();
        const Pos p = pos();
        // The control variable is a plain name; fields and indexes are not allowed there.
        s->variable = std::make_unique<NameExpr>(p, identifier());
        expectSymbol(":=");
        s->from = expression();
        if (acceptKeyword("DOWNTO"))
            s->down = true;
        else
            expectKeyword("TO");
        s->to = expression();
        expectKeyword("DO");
        s->body = statement();
        return s;
    }

    StmtPtr caseStatement()
    {
        auto s = std::make_unique<CaseStmt>(pos());
        next();
        s->selector = expression();
        expectKeyword("OF");
        while (!tok().isKeyword("ELSE") && !tok().isKeyword("END")) {
            CaseStmt::Branch b;
            do {
                CaseStmt::Label l;
                // Labels are full expressions with optional ranges, e.g. "1, 3..5:".
                l.low = expression();
                if (acceptSymbol(".."))
                    l.high = expression();
                b.labels.push_back(std::move(l));
            } while (acceptSymbol(","));
            expectSymbol(":");
            b.body = statement();
            s->branches.push_back(std::move(b));
            // The ';' before ELSE or END may be left out.
            if (!acceptSymbol(";"))
                break;
        }
        // The else part is a statement list, so several statements may follow ELSE without begin.
        if (acceptKeyword("ELSE"))
            statementList(s->otherwise);
        expectKeyword("END");
        return s;
    }

    StmtPtr tryStatement()
    {
        const Pos p = pos();
        next();
        StmtList body;
        statementList(body);
        std::unique_ptr<TryStmt> s;
        // The body is parsed first because TryStmt takes its kind at construction, and the kind is
        // known only from the keyword after the body.
        if (acceptKeyword("EXCEPT"))
            s = std::make_unique<TryStmt>(Stmt::Kind::TryExcept, p);
        else if (acceptKeyword("FINALLY"))
            s = std::make_unique<TryStmt>(Stmt::Kind::TryFinally, p);
        else
            expected(QStringLiteral("'EXCEPT' or 'FINALLY'"));
        s->body = std::move(body);
        // Handlers are parsed only when the part starts with ON followed by an identifier;
        // otherwise the except part is an ordinary statement list.
        if (s->kind == Stmt::Kind::TryExcept && isWord("ON") && peek().type == Token::Type::Identifier) {
            while (isWord("ON")) {
                next();
                TryStmt::On on;
                on.pos = pos();
                const QString name = identifier();
                // "on E: Exception do" binds E and moves pos to the class name; "on Exception do"
                // has no variable.
                if (acceptSymbol(":")) {
                    on.variable = name;
                    on.pos = pos();
                    on.className = identifier();
                } else {
                    on.className = name;
                }
                expectKeyword("DO");
                on.body = statement();
                s->ons.push_back(std::move(on));
                if (!acceptSymbol(";"))
                    break;
            }
            if (acceptKeyword("ELSE")) {
                // otherwise marks an ELSE after the handlers, and its statements go into handler.
                s->otherwise = true;
                statementList(s->handler);
            }
        } else {
            statementList(s->handler);
        }
        expectKeyword("END");
        return s;
    }

    // with a, b do s is with a do with b do s.
    StmtPtr withStatement()
    {
        const Pos p = pos();
        next();
        std::vector<ExprPtr> subjects;
        // each subject is one level of nesting, as "with a do with b do" is
        const int outer = depth;
        // Restores depth on every exit; the raised depth stays in force while the body below is
        // parsed, so it counts toward its nesting.
        const auto restore = qScopeGuard([&] { depth = outer; });
        do {
            if (++depth > kMaxNesting)
                error(QStringLiteral("Nesting too deep"), tok());
            subjects.push_back(expression());
        } while (acceptSymbol(","));
        expectKeyword("DO");
        StmtPtr body = statement();
        // Built from the last subject outward, so "with a, b do s" becomes with a (with b s); the
        // outermost node takes the statement's position, the inner ones their subject's.
        for (auto it = subjects.rbegin(); it != subjects.rend(); ++it) {
            auto w = std::make_unique<WithStmt>(it == subjects.rend() - 1 ? p : (*it)->pos);
            w->subject = std::move(*it);
            w->body = std::move(body);
            body = std::move(w);
        }
        return body;
    }

    StmtPtr raiseStatement()
    {
        auto s = std::make_unique<RaiseStmt>(pos());
        next();
        // A bare "raise" leaves exception null.
        if (!endsStatement(tok()))
            s->exception = expression();
        return s;
    }

    // --- expressions ---

    static bool relational(const Token &k, Op &op)
    {
        static const std::pair<const char *, Op> ops[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt},
                                                          {"<=", Op::Le}, {">", Op::Gt}, {">=", Op::Ge}};
        for (const auto &o : ops)
            if (k.isSymbol(o.first)) {
                op = o.second;
                return true;
            }
        if (k.isKeyword("IN")) {
            op = Op::In;
            return true;
        }
        return false;
    }

    static bool additive(const Token &k, Op &op)
    {
        if (k.isSymbol("+"))
            op = Op::Add;
        else if (k.isSymbol("-"))
            op = Op::Sub;
        else if (k.isKeyword("OR"))
            op = Op::Or;
        else if (k.isKeyword("XOR"))
            op = Op::Xor;
        else
            return false;
        return true;
    }

    static bool multiplicative(const Token &k, Op &op)
    {
        if (k.isSymbol("*"))
            op = Op::Mul;
        else if (k.isSymbol("/"))
            op = Op::Div;
        else if (k.isKeyword("DIV"))
            op = Op::IntDiv;
        else if (k.isKeyword("MOD"))
            op = Op::Mod;
        else if (k.isKeyword("AND"))
            op = Op::And;
        else if (k.isKeyword("SHL"))
            op = Op::Shl;
        else if (k.isKeyword("SHR"))
            op = Op::Shr;
        else
            return false;
        return true;
    }

    // Operators beyond the first of a row make one chain, not a deeper tree (ast.h).
    using IsOp = bool (*)(const Token &, Op &);
    ExprPtr operatorRow(ExprPtr first, IsOp isOp, ExprPtr (Parser::*operand)())
    {
        Op op;
        if (!isOp(tok(), op))
            return first;
        std::vector<ChainExpr::Link> links;
        do {
            const Pos p = pos();
            next();
            links.push_back(ChainExpr::Link{op, p, (this->*operand)()});
        } while (isOp(tok(), op));
        // "a + b" gives one BinaryExpr; "a + b - c" gives a ChainExpr of a with links (+, b) and
        // (-, c), placed at the first operator, so a long row adds no height per operator.
        if (links.size() == 1)
            return bounded(std::make_unique<BinaryExpr>(links[0].pos, links[0].op, std::move(first), std::move(links[0].operand)));
        const Pos p = links[0].pos;
        return bounded(std::make_unique<ChainExpr>(p, std::move(first), std::move(links)));
    }

    // The tree of postfixes, parentheses and unary operators is bounded in height.
    ExprPtr bounded(ExprPtr e) const
    {
        // Each node carries its height; checking as nodes are built stops a deep tree before it
        // grows further.
        if (e->height > kMaxHeight)
            error(QStringLiteral("Nesting too deep"), tok());
        return e;
    }

    ExprPtr expression()
    {
        Depth guard(*this);
        // Relational operators bind loosest, then additive, then multiplicative, so "a < b + c *
        // d" groups as a < (b + (c * d)).
        ExprPtr e = operatorRow(simpleExpression(), &relational, &Parser::simpleExpression);
        if (tok().isKeyword("IS"))
            notSupported(tok());
        return e;
    }

    ExprPtr simpleExpression() { return operatorRow(term(), &additive, &Parser::term); }

    ExprPtr term() { return operatorRow(termFactor(), &multiplicative, &Parser::termFactor); }

    ExprPtr termFactor()
    {
        ExprPtr f = factor();
        // AS after a factor is refused before any operator is read.
        if (tok().isKeyword("AS"))
            notSupported(tok());
        return f;
    }

    ExprPtr factor()
    {
        Depth guard(*this);
        const Token &k = tok();
        const Pos p = pos();
        switch (k.type) {
        case Token::Type::Integer:
            next();
            // Integer and string literals take postfixes, so 'abc'[2] indexes a string literal.
            return postfix(std::make_unique<LiteralExpr>(p, Value(k.integer)));
        case Token::Type::Real:
            next();
            return std::make_unique<LiteralExpr>(p, Value(k.real));
        case Token::Type::String:
            next();
            return postfix(std::make_unique<LiteralExpr>(p, Value(k.string)));
        case Token::Type::Identifier:
            return designator();
        case Token::Type::Keyword:
            if (k.key == QLatin1String("NOT")) {
                next();
                // NOT applies to a single factor, so "not a and b" is (not a) and b.
                return bounded(std::make_unique<UnaryExpr>(p, UnOp::Not, factor()));
            }
            if (k.key == QLatin1String("NIL")) {
                next();
                return std::make_unique<LiteralExpr>(p, Value::nil());
            }
            if (unsupportedWord(k))
                notSupported(k);
            break;
        case Token::Type::Symbol:
            if (k.key == QLatin1String("-")) {
                next();
                // Unary minus also binds to a factor, so "-a * b" is (-a) * b; repeated signs
                // nest, and bounded checks each level.
                return bounded(std::make_unique<UnaryExpr>(p, UnOp::Neg, factor()));
            }
            if (k.key == QLatin1String("+")) {
                next();
                // A unary plus adds no node.
                return factor();
            }
            if (k.key == QLatin1String("(")) {
                next();
                ExprPtr e = expression();
                expectSymbol(")");
                // A parenthesized expression may take postfixes like any designator.
                return postfix(std::move(e));
            }
            if (k.key == QLatin1String("["))
                return brackets();
            if (k.key == QLatin1String("@") || k.key == QLatin1String("^"))
                notSupported(k);
            break;
        case Token::Type::EndOfFile:
            break;
        }
        // Reached by every token that cannot start a factor, including end of file.
        expected(QStringLiteral("Expression"));
    }

    ExprPtr brackets()
    {
        auto b = std::make_unique<BracketsExpr>(pos());
        expectSymbol("[");
        if (!acceptSymbol("]")) {
            do {
                BracketsExpr::Item item;
                item.low = expression();
                if (acceptSymbol(".."))
                    item.high = expression();
                // The height comes from the tallest item: items of heights 1 and 3 give 4, while
                // "[]" keeps the node's initial height.
                b->height = std::max(b->height, 1 + std::max(item.low->height, item.high ? item.high->height : 0));
                b->items.push_back(std::move(item));
            } while (acceptSymbol(","));
            expectSymbol("]");
        }
        return bounded(std::move(b));
    }

    ExprPtr designator()
    {
        const Pos p = pos();
        return postfix(std::make_unique<NameExpr>(p, identifier()));
    }

    // An argument may carry ":width" and ":decimals" (Write and WriteLn take them).
    ExprList arguments()
    {
        ExprList args;
        expectSymbol("(");
        if (acceptSymbol(")"))
            return args;
        do {
            ExprPtr a = expression();
            // "WriteLn(x:8:2)" gives a FormattedExpr with width 8 and decimals 2, positioned at
            // the first ':'.
            if (tok().isSymbol(":")) {
                auto f = std::make_unique<FormattedExpr>(pos(), std::move(a));
                next();
                f->width = expression();
                if (acceptSymbol(":"))
                    f->decimals = expression();
                a = std::move(f);
            }
            args.push_back(std::move(a));
        } while (acceptSymbol(","));
        expectSymbol(")");
        return args;
    }

    ExprPtr postfix(ExprPtr e)
    {
        for (;;) {
            const Pos p = pos();
            if (acceptSymbol(".")) {
                // Keywords are accepted after a dot, so a member may share a reserved word's
                // spelling, and name keeps that spelling.
                if (tok().type != Token::Type::Identifier && tok().type != Token::Type::Keyword)
                    expected(QStringLiteral("Identifier"));
                const Pos mp = pos();
                const QString name = tok().text;
                next();
                e = std::make_unique<MemberExpr>(mp, std::move(e), name);
            } else if (tok().isSymbol("(")) {
                // A called name becomes a CallExpr, and a member takes arguments once; calling
                // anything else, such as the result of a call, is refused.
                if (e->kind == Expr::Kind::Name) {
                    std::unique_ptr<NameExpr> callee(static_cast<NameExpr *>(e.release()));
                    const Pos cp = callee->pos;
                    e = std::make_unique<CallExpr>(cp, std::move(callee), arguments());
                } else if (e->kind == Expr::Kind::Member && !static_cast<MemberExpr *>(e.get())->called) {
                    auto *m = static_cast<MemberExpr *>(e.get());
                    m->args = arguments();
                    m->called = true;
                } else {
                    notSupported(tok());
                }
            } else if (acceptSymbol("[")) {
                // a[i, j] is a[i][j].
                do {
                    ExprPtr index = expression();
                    // Each index wraps the previous node, and all of them take the '[' position.
                    e = bounded(std::make_unique<IndexExpr>(p, std::move(e), std::move(index)));
                } while (acceptSymbol(","));
                expectSymbol("]");
            } else if (tok().isSymbol("^")) {
                notSupported(tok());
            } else {
                return e;
            }
            // Every postfix step is checked, so a long chain of members or indexes fails once it
            // passes kMaxHeight.
            e = bounded(std::move(e));
        }
    }

    // mutable because the const reading methods tok, peek and at pull in tokens.
    mutable Lexer lexer;
    mutable std::deque<Token> t; // from token base on; a token held by reference stays put while more are read
    // Stream index of t's first token; token k lives at t[k - base].
    size_t base = 0;
    int rewinds = 0; // initializers that may go back
    // Index of the current token in the whole stream, not in t.
    size_t i = 0;
    mutable const Token *current = nullptr; // token i, once looked at
    // Open Depth guards, plus one per with subject while it is being parsed.
    int depth = 0;
};

} // namespace

std::unique_ptr<ast::Script> parseScript(const QString &source)
{
    // The Parser refers to source through its Lexer; source outlives the temporary Parser, which
    // lasts only for this call.
    return Parser(source).script();
}

ast::ExprPtr parseExpression(const QString &source)
{
    // A ScriptError from the first fault propagates to the caller.
    return Parser(source).wholeExpression();
}

} // namespace script
