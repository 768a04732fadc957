/*
 * Holds the script source and a compiled program that is built lazily. setSource and compile drop
 * the program, and compiled() rebuilds it on the next use. execute, the routine calls and the
 * watch evaluators all hand that program to the interpreter. Host objects and routines are kept in
 * deques, each with an index keyed by the upper-cased name, so registering a name again replaces
 * its entry in place. Console text is buffered one line at a time. Each line goes to the engine's
 * own console or, failing that, to the handler shared by every engine.
 */
#include "core/script/engine.h"

#include "core/script/eventbroker.h"
#include "core/script/hostmembers.h"
#include "core/script/interpreter.h"
#include "core/script/program.h"
#include "platform/dialogs.h"

namespace script {

using namespace ast;

namespace {

// Function-local statics hold the process-wide handlers. They are built on first use, so setting a
// handler never depends on static initialisation order.
std::function<void(const QString &)> &messageHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

std::function<void(const QString &)> &consoleHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

// The name of a call statement, looking into a begin..end at that end.
QString callName(const Stmt *s, bool first)
{
    // Descends through nested begin..end blocks, following the first or the last statement. An
    // empty block ends the descent with nullptr, which gives an empty name.
    while (s && s->kind == Stmt::Kind::Compound) {
        const StmtList &body = static_cast<const CompoundStmt *>(s)->body;
        s = body.empty() ? nullptr : (first ? body.front() : body.back()).get();
    }
    if (!s)
        return QString();
    if (s->kind == Stmt::Kind::Call)
        return static_cast<const CallStmt *>(s)->name.trimmed();
    // Inc and Dec statements count as calls with those names.
    if (s->kind == Stmt::Kind::IncDec)
        return static_cast<const IncDecStmt *>(s)->down ? QStringLiteral("Dec") : QStringLiteral("Inc");
    return QString();
}

} // namespace

// --- ClassBinding ---

ClassBinding &ClassBinding::method(const QString &name, int arity, MethodFn fn)
{
    // Each name is spelled once in m_spelled, even when a method and a property share it. A later
    // registration replaces the hash entry but keeps the first spelling.
    if (!m_methods.contains(name.toUpper()) && !m_properties.contains(name.toUpper()))
        m_spelled << name;
    m_methods.insert(name.toUpper(), Method{arity, std::move(fn)});
    return *this;
}

ClassBinding &ClassBinding::property(const QString &name, GetterFn get, SetterFn set)
{
    if (!m_methods.contains(name.toUpper()) && !m_properties.contains(name.toUpper()))
        m_spelled << name;
    m_properties.insert(name.toUpper(), Property{std::move(get), std::move(set)});
    return *this;
}

// Callers must pass the name already upper-cased, because that is how the keys are stored. The
// returned pointer points into the hash, so it is only good until the binding is changed again.
const ClassBinding::Method *ClassBinding::findMethod(const QString &upperName) const
{
    const auto it = m_methods.find(upperName);
    return it == m_methods.end() ? nullptr : &*it;
}

const ClassBinding::Property *ClassBinding::findProperty(const QString &upperName) const
{
    const auto it = m_properties.find(upperName);
    return it == m_properties.end() ? nullptr : &*it;
}

// --- Engine ---

Engine::Engine(QObject *parent)
    : QObject(parent)
    , m_interpreter(std::make_unique<Interpreter>(*this))
    , m_broker(std::make_unique<EventBroker>())
{
}

// The bindings go first: the handlers they wrapped are put back while the engine still exists.
Engine::~Engine()
{
    m_broker.reset();
}

void Engine::beginUpdate()
{
    ++m_updating;
}

void Engine::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored. Only the outermost end emits, and
    // only if a change happened inside. Example: begin, begin, setSource, end (count 1, nothing
    // emitted), end (count 0, sourceChanged emitted).
    if (m_updating == 0 || --m_updating > 0 || !m_pendingChange)
        return;
    m_pendingChange = false;
    emit sourceChanged();
}

void Engine::changed()
{
    if (m_updating > 0)
        m_pendingChange = true;
    else
        emit sourceChanged();
}

void Engine::setSource(const QString &source)
{
    // Setting identical text keeps the compiled program and emits nothing.
    if (source == m_source)
        return;
    m_source = source;
    m_program.reset();
    changed();
}

void Engine::compile()
{
    // The old program is dropped first, so if compileProgram throws, m_program stays null.
    m_program.reset();
    m_program = compileProgram(*this, m_source);
}

std::shared_ptr<Program> Engine::compiled()
{
    // A ScriptError from this lazy compile reaches the caller.
    if (!m_program)
        compile();
    return m_program;
}

void Engine::execute()
{
    // The local shared_ptr keeps this program alive for the whole run, even if m_program is reset
    // meanwhile.
    const std::shared_ptr<Program> program = compiled();
    m_interpreter->runMain(program);
}

bool Engine::hasRoutine(const QString &name) const
{
    // Unlike routineParamCount, this never compiles. It is false while nothing is compiled.
    return m_program && m_program->routine(name);
}

QStringList Engine::routineNames() const
{
    QStringList names;
    if (m_program)
        for (const auto &r : m_program->script->routines)
            names << r->name;
    return names;
}

int Engine::routineParamCount(const QString &name)
{
    const Routine *r = compiled()->routine(name);
    return r ? int(r->params.size()) : -1;
}

Value Engine::callRoutine(const QString &name, const Args &args)
{
    // The routine works on a copy, so var-parameter results never reach the caller's args.
    Args copy = args;
    return callRoutineInOut(name, copy);
}

Value Engine::callRoutineInOut(const QString &name, Args &args)
{
    const std::shared_ptr<Program> program = compiled();
    const Routine *r = program->routine(name);
    // The routine must exist. missingRoutine reports a missing one before *r is used.
    if (!r)
        missingRoutine(name);
    return m_interpreter->call(program, *r, args);
}

FirstAndLast Engine::firstAndLastCall(const QString &routine)
{
    const Routine *r = compiled()->routine(routine);
    if (!r)
        missingRoutine(routine);
    // Example: a body of "begin inherited; x := 1 end" gives first "inherited" and last "",
    // because an assignment is not a call.
    return FirstAndLast{callName(r->body.get(), true), callName(r->body.get(), false)};
}

int Engine::declareRoutine(const QString &name)
{
    std::shared_ptr<Program> program;
    try {
        // Only a compile fault is swallowed here, and it leaves program null.
        program = compiled();
    } catch (const ScriptError &) {
        // A script that does not compile gets the procedure at its end.
    }
    if (program)
        if (const Routine *r = program->routine(name))
            return r->bodyPos.line + 1;
    // The new procedure goes just before the main block, or at the end of the source when there is
    // no main block or the script does not compile.
    const int offset = program && program->script->mainOffset >= 0 ? program->script->mainOffset : int(m_source.size());
    const QString before = m_source.left(offset);
    QString lead;
    // At the end of a non-empty source, lead leaves one blank line after the existing text. In the
    // middle of the source, lead only makes sure the procedure starts on a fresh line.
    if (offset == m_source.size() && !before.isEmpty())
        lead = before.endsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QStringLiteral("\n\n");
    else if (!before.isEmpty() && !before.endsWith(QLatin1Char('\n')))
        lead = QStringLiteral("\n");
    // When the procedure is inserted before more text, the trailing newline leaves a blank line
    // between it and that text.
    const QString text = lead + QStringLiteral("procedure %1;\nbegin\n\nend;\n").arg(name)
                         + (offset < m_source.size() ? QStringLiteral("\n") : QString());
    // Counts the lines in front of the procedure, then adds 3 for the header, begin and the empty
    // body line. Example: before is "var x;\n" at the end of the source, so lead is "\n" and the
    // result is 1 + 1 + 3 = 5. In 1-based counting that is the empty line inside begin..end.
    const int bodyLine = int(before.count(QLatin1Char('\n')) + lead.size()) + 3;
    setSource(before + text + m_source.mid(offset));
    // setSource has already dropped the program and announced the change. A failed recompile still
    // returns the line.
    try {
        compile();
    } catch (const ScriptError &) {
    }
    return bodyLine;
}

Value Engine::variable(const QString &name) const
{
    if (!m_program)
        return Value();
    // Looks up the global by its upper-cased name among the slots of the last compiled program.
    const int slot = m_program->globalIndex.value(name.toUpper(), -1);
    return slot < 0 ? Value() : m_program->globals[size_t(slot)];
}

Value Engine::evaluate(const QString &expression)
{
    return evaluateWatch(expression, false);
}

Value Engine::valueOfName(const QString &name)
{
    return evaluateWatch(name, true);
}

Value Engine::evaluateWatch(const QString &expression, bool variableOnly)
{
    const bool running = m_running > 0;
    // During a run, the expression sees the interpreter's program and the current routine, so
    // locals are visible. Between runs, it sees only the globals of the last compiled program.
    Program *program = running ? m_interpreter->program() : m_program.get();
    if (!program)
        throw ScriptError(QStringLiteral("Script is not compiled"));
    const ExprPtr e = compileWatch(*this, *program, running ? m_interpreter->routine() : nullptr, expression);
    // Only slot reads and literals are accepted, so evaluating a name can never call anything.
    if (variableOnly) {
        switch (e->kind) {
        case Expr::Kind::Local:
        case Expr::Kind::Global:
        case Expr::Kind::Ref:
        case Expr::Kind::Outer:
        case Expr::Kind::Literal:
            break;
        default:
            throw ScriptError(QStringLiteral("'%1' is not a variable").arg(expression));
        }
    }
    return m_interpreter->evaluateWatch(program, e.get());
}

void Engine::registerObject(const QString &name, QObject *object)
{
    // Names are matched case-insensitively, while the spelling given here is kept for
    // registeredNames. Registering a name again swaps only the value at the same index, so the
    // order stays the same.
    const QString key = name.toUpper();
    const Value value = Value::object(object, name);
    if (const auto it = m_objectIndex.find(key); it != m_objectIndex.end()) {
        m_objects[size_t(*it)].value = value;
        return;
    }
    m_objectIndex.insert(key, int(m_objects.size()));
    m_objects.push_back(HostObject{name, value});
}

void Engine::addHostRoutine(const QString &name, int arity, HostFunction fn)
{
    const QString key = name.toUpper();
    if (const auto it = m_routineIndex.find(key); it != m_routineIndex.end()) {
        m_routines[size_t(*it)] = HostRoutine{name, arity, std::move(fn)};
        return;
    }
    m_routineIndex.insert(key, int(m_routines.size()));
    m_routines.push_back(HostRoutine{name, arity, std::move(fn)});
}

void Engine::registerProcedure(const QString &name, int arity, HostProcedure fn)
{
    // The procedure is wrapped to return an empty Value, so every host routine has the same
    // signature.
    addHostRoutine(name, arity, [fn = std::move(fn)](const Args &args) {
        fn(args);
        return Value();
    });
}

void Engine::registerFunction(const QString &name, int arity, HostFunction fn)
{
    addHostRoutine(name, arity, std::move(fn));
}

ClassBinding &Engine::registerClass(const QString &className)
{
    // Matches class names case-insensitively. Registering the same class again returns the
    // existing binding, so members are added to it.
    for (const auto &c : m_classes)
        if (c->name().compare(className, Qt::CaseInsensitive) == 0)
            return *c;
    m_classes.push_back(std::make_unique<ClassBinding>(className));
    return *m_classes.back();
}

QStringList Engine::registeredNames() const
{
    QStringList names;
    for (const HostObject &o : m_objects)
        names << o.name;
    for (const HostRoutine &r : m_routines)
        names << r.name;
    return names;
}

std::optional<int> Engine::registeredArity(const QString &name) const
{
    const auto it = m_routineIndex.find(name.toUpper());
    if (it == m_routineIndex.end())
        return std::nullopt;
    return m_routines[size_t(*it)].arity;
}

QObject *Engine::objectNamed(const QString &name) const
{
    if (const auto it = m_objectIndex.find(name.toUpper()); it != m_objectIndex.end()) {
        const Value &v = m_objects[size_t(*it)].value;
        // A registered name whose value is not an object gives nullptr and does not fall back to
        // findHostName. If the object was destroyed, the QPointer yields null.
        return v.isObject() && v.ref()->kind == ObjectRef::Kind::Object ? v.ref()->object.data() : nullptr;
    }
    return findHostName(name);
}

QStringList Engine::memberNames(QObject *object) const
{
    return script::memberNames(m_classes, object);
}

int Engine::callDepth() const
{
    return m_interpreter->depth();
}

// The base engine knows no host names; subclasses override this to supply them.
QObject *Engine::findHostName(const QString &) const
{
    return nullptr;
}

void setMessageHandler(std::function<void(const QString &)> handler)
{
    messageHandler() = std::move(handler);
}

void setConsoleHandler(std::function<void(const QString &)> handler)
{
    consoleHandler() = std::move(handler);
}

void Engine::write(const QString &text, bool endLine)
{
    m_pendingLine += text;
    // The open flag is separate from the text, so WriteLn with empty text still delivers an empty
    // line.
    m_lineOpen = true;
    if (endLine)
        flushConsole();
}

void Engine::flushConsole()
{
    if (!m_lineOpen)
        return;
    // The buffer is cleared before the handler runs, so a handler that writes again starts a fresh
    // line.
    const QString line = std::exchange(m_pendingLine, QString());
    m_lineOpen = false;
    // The engine's own console wins. With neither console nor handler set, the line is dropped.
    if (m_console)
        m_console(line);
    else if (consoleHandler())
        consoleHandler()(line);
}

void showMessage(const QString &text)
{
    // With no handler installed, the message goes to the dialogs service as an information box.
    if (messageHandler())
        messageHandler()(text);
    else
        nvx::dialogs().message(nvx::MsgKind::Info, text);
}

} // namespace script
