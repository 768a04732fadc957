#include "core/script/parser.h"

#include "core/script/lexer.h"
#include "core/script/scripterror.h"

#include <QSet>

namespace script {

using namespace ast;

namespace {

// Reserved words of Pascal the subset does not have.
bool unsupportedWord(const Token &t)
{
    static const QSet<QString> words = {
        QStringLiteral("ARRAY"),     QStringLiteral("AS"),         QStringLiteral("ASM"),
        QStringLiteral("CLASS"),     QStringLiteral("CONSTRUCTOR"), QStringLiteral("DESTRUCTOR"),
        QStringLiteral("FILE"),      QStringLiteral("FINALIZATION"), QStringLiteral("GOTO"),
        QStringLiteral("IMPLEMENTATION"), QStringLiteral("IN"),    QStringLiteral("INITIALIZATION"),
        QStringLiteral("INLINE"),    QStringLiteral("INTERFACE"),  QStringLiteral("IS"),
        QStringLiteral("LABEL"),     QStringLiteral("LIBRARY"),    QStringLiteral("OBJECT"),
        QStringLiteral("PACKED"),    QStringLiteral("PROGRAM"),    QStringLiteral("PROPERTY"),
        QStringLiteral("RECORD"),    QStringLiteral("RESOURCESTRING"), QStringLiteral("SET"),
        QStringLiteral("STRING"),    QStringLiteral("THREADVAR"),  QStringLiteral("TYPE"),
        QStringLiteral("UNIT"),      QStringLiteral("WITH"),
    };
    return t.type == Token::Type::Keyword && words.contains(t.key);
}

class Parser
{
public:
    explicit Parser(std::vector<Token> tokens) : t(std::move(tokens)) {}

    ExprPtr wholeExpression()
    {
        ExprPtr e = expression();
        if (!atEnd())
            expected(QStringLiteral("End of expression"));
        return e;
    }

    std::unique_ptr<Script> script()
    {
        auto s = std::make_unique<Script>();
        for (;;) {
            if (tok().isKeyword("USES"))
                uses();
            else if (tok().isKeyword("VAR"))
                varSection(s->vars);
            else if (tok().isKeyword("CONST"))
                constSection(s->consts);
            else if (tok().isKeyword("PROCEDURE") || tok().isKeyword("FUNCTION"))
                s->routines.push_back(routine());
            else if (unsupportedWord(tok()))
                notSupported(tok());
            else
                break;
        }
        if (atEnd())
            return s;
        s->mainOffset = tok().offset;
        s->main = std::make_unique<CompoundStmt>(pos());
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

    const Token &tok() const { return t[i]; }
    const Token &peek(size_t n = 1) const { return t[std::min(i + n, t.size() - 1)]; }
    bool atEnd() const { return tok().type == Token::Type::EndOfFile; }
    Pos pos() const { return Pos{tok().line, tok().column}; }
    static Pos posOf(const Token &k) { return Pos{k.line, k.column}; }
    void next()
    {
        if (!atEnd())
            ++i;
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

    [[noreturn]] void error(const QString &message, const Token &at) const
    {
        throw ScriptError(message, at.line, at.column);
    }
    [[noreturn]] void expected(const QString &what) const
    {
        error(QStringLiteral("%1 expected but %2 found").arg(what, tok().describe()), tok());
    }
    [[noreturn]] void notSupported(const Token &at) const
    {
        error(QStringLiteral("Not supported: %1").arg(at.type == Token::Type::Keyword ? at.text.toLower() : at.text), at);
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
            if (++p.depth > kMaxNesting)
                p.error(QStringLiteral("Nesting too deep"), p.tok());
        }
        ~Depth() { --p.depth; }
        Parser &p;
    };

    // --- declarations ---

    void uses()
    {
        next();
        do {
            identifier();
            while (acceptSymbol("."))
                identifier();
        } while (acceptSymbol(","));
        expectSymbol(";");
    }

    // Types are optional and not checked; kinds of data the language does not have are refused.
    void skipType()
    {
        int nesting = 0;
        bool any = false;
        while (!atEnd()) {
            const Token &k = tok();
            if (nesting == 0 && (k.isSymbol(";") || k.isSymbol(")") || k.isSymbol("=")))
                break;
            if (k.isKeyword("ARRAY") || k.isKeyword("RECORD") || k.isKeyword("SET") || k.isKeyword("FILE")
                || k.isKeyword("CLASS") || k.isKeyword("OBJECT") || k.isSymbol("^"))
                notSupported(k);
            if (k.isSymbol("(") || k.isSymbol("["))
                ++nesting;
            else if (k.isSymbol(")") || k.isSymbol("]"))
                --nesting;
            any = true;
            next();
        }
        if (!any)
            expected(QStringLiteral("Type"));
    }

    void varSection(std::vector<VarDecl> &into)
    {
        next();
        do {
            std::vector<VarDecl> group;
            do {
                const Pos p = pos();
                group.push_back(VarDecl{identifier(), p, nullptr});
            } while (acceptSymbol(","));
            if (acceptSymbol(":"))
                skipType();
            if (acceptSymbol("=")) {
                if (group.size() > 1)
                    expected(QStringLiteral("';'"));
                group.back().init = expression();
            }
            expectSymbol(";");
            for (VarDecl &d : group)
                into.push_back(std::move(d));
        } while (tok().type == Token::Type::Identifier);
    }

    void constSection(std::vector<ConstDecl> &into)
    {
        next();
        do {
            const Pos p = pos();
            ConstDecl c{identifier(), p, nullptr};
            if (acceptSymbol(":"))
                skipType();
            expectSymbol("=");
            c.value = expression();
            expectSymbol(";");
            into.push_back(std::move(c));
        } while (tok().type == Token::Type::Identifier);
    }

    std::unique_ptr<Routine> routine()
    {
        auto r = std::make_unique<Routine>();
        r->function = tok().isKeyword("FUNCTION");
        next();
        r->pos = pos();
        r->name = identifier();
        r->key = r->name.toUpper();
        if (acceptSymbol("(")) {
            if (!acceptSymbol(")")) {
                do
                    paramGroup(r->params);
                while (acceptSymbol(";"));
                expectSymbol(")");
            }
        }
        if (acceptSymbol(":"))
            skipType();
        expectSymbol(";");
        for (;;) {
            if (tok().isKeyword("VAR"))
                varSection(r->vars);
            else if (tok().isKeyword("CONST"))
                constSection(r->consts);
            else if (tok().isKeyword("PROCEDURE") || tok().isKeyword("FUNCTION") || unsupportedWord(tok()))
                notSupported(tok());
            else
                break;
        }
        if (!tok().isKeyword("BEGIN"))
            expected(QStringLiteral("'BEGIN'"));
        r->bodyPos = pos();
        r->body = compound();
        if (!atEnd())
            expectSymbol(";");
        return r;
    }

    void paramGroup(std::vector<Param> &into)
    {
        bool byRef = false;
        if (acceptKeyword("VAR"))
            byRef = true;
        else if (acceptKeyword("CONST"))
            byRef = false;
        else if (tok().type == Token::Type::Identifier && tok().key == QLatin1String("OUT")
                 && peek().type == Token::Type::Identifier) {
            next();
            byRef = true;
        }
        std::vector<Param> group;
        do {
            const Pos p = pos();
            group.push_back(Param{identifier(), p, byRef});
        } while (acceptSymbol(","));
        if (acceptSymbol(":"))
            skipType();
        if (tok().isSymbol("="))
            notSupported(tok());
        for (Param &p : group)
            into.push_back(std::move(p));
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
            StmtPtr s = statement();
            if (s->kind != Stmt::Kind::Empty)
                into.push_back(std::move(s));
            if (!acceptSymbol(";"))
                return;
        }
    }

    bool endsStatement(const Token &k) const
    {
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
            if (unsupportedWord(k))
                notSupported(k);
            expected(QStringLiteral("Statement"));
        }
        if (k.type != Token::Type::Identifier)
            expected(QStringLiteral("Statement"));
        const bool plain = !(peek().isSymbol(":=") || peek().isSymbol("(") || peek().isSymbol(".") || peek().isSymbol("["));
        if (plain && k.key == QLatin1String("BREAK")) {
            next();
            return std::make_unique<Stmt>(Stmt::Kind::Break, p);
        }
        if (plain && k.key == QLatin1String("CONTINUE")) {
            next();
            return std::make_unique<Stmt>(Stmt::Kind::Continue, p);
        }
        if (plain && k.key == QLatin1String("EXIT")) {
            next();
            return std::make_unique<Stmt>(Stmt::Kind::Exit, p);
        }
        // "on E: Exception do" of an except block.
        if (k.key == QLatin1String("ON") && peek().type == Token::Type::Identifier)
            notSupported(k);
        return simpleStatement();
    }

    StmtPtr simpleStatement()
    {
        const Pos p = pos();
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
            expected(QStringLiteral("':='"));
        }
        if (!endsStatement(tok()))
            expected(QStringLiteral("';'"));
        return std::make_unique<CallStmt>(p, std::move(target), name);
    }

    StmtPtr ifStatement()
    {
        auto s = std::make_unique<IfStmt>(pos());
        next();
        s->condition = expression();
        expectKeyword("THEN");
        s->then = statement();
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
                l.low = expression();
                if (acceptSymbol(".."))
                    l.high = expression();
                b.labels.push_back(std::move(l));
            } while (acceptSymbol(","));
            expectSymbol(":");
            b.body = statement();
            s->branches.push_back(std::move(b));
            if (!acceptSymbol(";"))
                break;
        }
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
        if (acceptKeyword("EXCEPT"))
            s = std::make_unique<TryStmt>(Stmt::Kind::TryExcept, p);
        else if (acceptKeyword("FINALLY"))
            s = std::make_unique<TryStmt>(Stmt::Kind::TryFinally, p);
        else
            expected(QStringLiteral("'EXCEPT' or 'FINALLY'"));
        s->body = std::move(body);
        statementList(s->handler);
        expectKeyword("END");
        return s;
    }

    StmtPtr raiseStatement()
    {
        auto s = std::make_unique<RaiseStmt>(pos());
        next();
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

    // A long chain of operators builds a deep tree too.
    ExprPtr bounded(ExprPtr e) const
    {
        if (e->height > kMaxHeight)
            error(QStringLiteral("Nesting too deep"), tok());
        return e;
    }

    ExprPtr expression()
    {
        Depth guard(*this);
        ExprPtr left = simpleExpression();
        Op op;
        while (relational(tok(), op)) {
            const Pos p = pos();
            next();
            left = bounded(std::make_unique<BinaryExpr>(p, op, std::move(left), simpleExpression()));
        }
        if (tok().isKeyword("IN") || tok().isKeyword("IS"))
            notSupported(tok());
        return left;
    }

    ExprPtr simpleExpression()
    {
        ExprPtr left = term();
        Op op;
        while (additive(tok(), op)) {
            const Pos p = pos();
            next();
            left = bounded(std::make_unique<BinaryExpr>(p, op, std::move(left), term()));
        }
        return left;
    }

    ExprPtr term()
    {
        ExprPtr left = factor();
        Op op;
        for (;;) {
            if (tok().isKeyword("AS"))
                notSupported(tok());
            if (!multiplicative(tok(), op))
                return left;
            const Pos p = pos();
            next();
            left = bounded(std::make_unique<BinaryExpr>(p, op, std::move(left), factor()));
        }
    }

    ExprPtr factor()
    {
        Depth guard(*this);
        const Token &k = tok();
        const Pos p = pos();
        switch (k.type) {
        case Token::Type::Integer:
            next();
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
                return bounded(std::make_unique<UnaryExpr>(p, UnOp::Neg, factor()));
            }
            if (k.key == QLatin1String("+")) {
                next();
                return factor();
            }
            if (k.key == QLatin1String("(")) {
                next();
                ExprPtr e = expression();
                expectSymbol(")");
                return postfix(std::move(e));
            }
            if (k.key == QLatin1String("@") || k.key == QLatin1String("^") || k.key == QLatin1String("["))
                notSupported(k);
            break;
        case Token::Type::EndOfFile:
            break;
        }
        expected(QStringLiteral("Expression"));
    }

    ExprPtr designator()
    {
        const Pos p = pos();
        return postfix(std::make_unique<NameExpr>(p, identifier()));
    }

    ExprList arguments()
    {
        ExprList args;
        expectSymbol("(");
        if (acceptSymbol(")"))
            return args;
        do
            args.push_back(expression());
        while (acceptSymbol(","));
        expectSymbol(")");
        return args;
    }

    ExprPtr postfix(ExprPtr e)
    {
        for (;;) {
            const Pos p = pos();
            if (acceptSymbol(".")) {
                if (tok().type != Token::Type::Identifier && tok().type != Token::Type::Keyword)
                    expected(QStringLiteral("Identifier"));
                const Pos mp = pos();
                const QString name = tok().text;
                next();
                e = std::make_unique<MemberExpr>(mp, std::move(e), name);
            } else if (tok().isSymbol("(")) {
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
                ExprPtr index = expression();
                if (tok().isSymbol(","))
                    notSupported(tok());
                expectSymbol("]");
                e = std::make_unique<IndexExpr>(p, std::move(e), std::move(index));
            } else if (tok().isSymbol("^")) {
                notSupported(tok());
            } else {
                return e;
            }
            e = bounded(std::move(e));
        }
    }

    std::vector<Token> t;
    size_t i = 0;
    int depth = 0;
};

} // namespace

std::unique_ptr<ast::Script> parseScript(const QString &source)
{
    return Parser(tokenize(source)).script();
}

ast::ExprPtr parseExpression(const QString &source)
{
    return Parser(tokenize(source)).wholeExpression();
}

} // namespace script
