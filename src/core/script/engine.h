#pragma once
// The plain scripter: holds a script's source, compiles it (names resolved to slots once) and
// runs its main block, a bare statement list or one of its routines. The host lends it objects,
// procedures, functions and classes by name. Every run is bounded: a time limit, a stop the user
// can ask for, and a limit on nested calls end it with an error, and the engine stays usable.
#include "core/script/scripterror.h"
#include "core/script/value.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace script {

class EventBroker;
class Interpreter;
struct Program;

using HostFunction = std::function<Value(const Args &)>;
using HostProcedure = std::function<void(const Args &)>;
using MethodFn = std::function<Value(const Value &self, const Args &)>;
using GetterFn = std::function<Value(const Value &self)>;
using SetterFn = std::function<void(const Value &self, const Value &value)>;

// Members a host class offers scripts, beyond what every object has. The class is matched by
// name against the object's class and its bases ("TField" for fields).
class ClassBinding
{
public:
    explicit ClassBinding(const QString &name) : m_name(name) {}
    // arity -1: any number of arguments.
    ClassBinding &method(const QString &name, int arity, MethodFn fn);
    ClassBinding &property(const QString &name, GetterFn get, SetterFn set = {});

    QString name() const { return m_name; }
    struct Method {
        int arity;
        MethodFn fn;
    };
    struct Property {
        GetterFn get;
        SetterFn set;
    };
    const Method *findMethod(const QString &upperName) const;
    const Property *findProperty(const QString &upperName) const;
    // Methods and properties as they were registered (completion lists).
    QStringList memberNames() const { return m_spelled; }

private:
    QString m_name;
    QStringList m_spelled;
    QHash<QString, Method> m_methods;
    QHash<QString, Property> m_properties;
};

// The names of a routine's first and last statements when they are calls ("inherited").
struct FirstAndLast {
    QString first;
    QString last;
};

class Engine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int timeLimit READ timeLimit WRITE setTimeLimit)

public:
    explicit Engine(QObject *parent = nullptr);
    ~Engine() override;

    // --- source ---
    // Changes between beginUpdate and endUpdate announce sourceChanged once, at the end.
    void beginUpdate();
    void endUpdate();
    // Drops what was compiled.
    void setSource(const QString &source);
    QString source() const { return m_source; }
    // Raises ScriptError; after a fault nothing is compiled and the source is kept.
    void compile();
    bool isCompiled() const { return bool(m_program); }

    // Runs the main block or the statement list (compiling first when needed).
    void execute();
    bool hasRoutine(const QString &name) const;
    QStringList routineNames() const;
    // The number of parameters the routine declares (compiling first when needed); -1 when
    // the script has no such routine.
    int routineParamCount(const QString &name);
    // Raises "Subroutine 'X' does not exist in script" for a routine the script lacks.
    Value callRoutine(const QString &name, const Args &args = {});
    // The same; what the routine wrote to its var parameters is written back into args.
    Value callRoutineInOut(const QString &name, Args &args);
    FirstAndLast firstAndLastCall(const QString &routine);
    // Adds an empty procedure when the script has none of that name; returns the line of its
    // body (where the caret goes).
    int declareRoutine(const QString &name);
    // A global variable's value (watches); Unassigned when there is none.
    Value variable(const QString &name) const;
    // An expression evaluated where the run is paused (the routine's parameters and locals, then
    // the globals); between runs over the globals the last run left. Raises ScriptError.
    Value evaluate(const QString &expression);
    // The same for a variable or constant only (the hint over a name): nothing is called, and
    // any other name raises "'X' is not a variable".
    Value valueOfName(const QString &name);

    // --- host ---
    // Registrations are seen by the next compile.
    void registerObject(const QString &name, QObject *object);
    // arity -1: any number of arguments.
    void registerProcedure(const QString &name, int arity, HostProcedure fn);
    void registerFunction(const QString &name, int arity, HostFunction fn);
    ClassBinding &registerClass(const QString &className);
    // What the script window offers for completion: the registered objects and routines as
    // registered, a routine's arity (-1: any; nullopt: no such routine), the object a name
    // stands for (registered, or the host's, as a form's component) and an object's members.
    QStringList registeredNames() const;
    std::optional<int> registeredArity(const QString &name) const;
    QObject *objectNamed(const QString &name) const;
    QStringList memberNames(QObject *object) const;

    // --- runs ---
    int timeLimit() const { return m_timeLimit; } // milliseconds; 0: none
    void setTimeLimit(int ms) { m_timeLimit = ms; }
    // Ends the current run with "Script stopped by the user" at its next check.
    void requestStop() { m_stopRequested = true; }
    bool isRunning() const { return m_running > 0; }
    // Called before each statement with its line (the script window's debugger). Time spent
    // in the hook does not count against the time limit.
    using LineHook = std::function<void(int line)>;
    void setLineHook(LineHook hook) { m_lineHook = std::move(hook); }
    // Script routines being run, one inside the other (the debugger steps over calls with it).
    int callDepth() const;

    EventBroker &broker() { return *m_broker; }

    // --- console ---
    // Where Write and WriteLn put their lines (the script window's console); without one, the
    // handler installed by setConsoleHandler, and without that they go nowhere.
    using Console = std::function<void(const QString &line)>;
    void setConsole(Console console) { m_console = std::move(console); }
    // Write adds to the line being written; WriteLn ends it. A line left open at the end of a
    // run is written then.
    void write(const QString &text, bool endLine);

signals:
    void sourceChanged();

protected:
    // A name the host resolves while the script runs (a form's component); nullptr when the
    // host has nothing of that name.
    virtual QObject *findHostName(const QString &name) const;

private:
    friend class Interpreter;
    friend class Resolver;

    struct HostObject {
        QString name;
        Value value;
    };
    struct HostRoutine {
        QString name;
        int arity;
        HostFunction fn;
    };

    void changed();
    std::shared_ptr<Program> compiled();
    Value evaluateWatch(const QString &expression, bool variableOnly);
    void addHostRoutine(const QString &name, int arity, HostFunction fn);

    QString m_source;
    int m_updating = 0;
    bool m_pendingChange = false;
    std::shared_ptr<Program> m_program;

    std::deque<HostObject> m_objects; // a deque: entries stay put while a call registers more
    QHash<QString, int> m_objectIndex;
    std::deque<HostRoutine> m_routines;
    QHash<QString, int> m_routineIndex;
    std::vector<std::unique_ptr<ClassBinding>> m_classes;

    void flushConsole();

    int m_timeLimit = 10000;
    Console m_console;
    QString m_pendingLine;
    bool m_lineOpen = false;
    std::atomic<bool> m_stopRequested{false};
    int m_running = 0;
    LineHook m_lineHook;
    std::unique_ptr<Interpreter> m_interpreter;
    std::unique_ptr<EventBroker> m_broker;
};

// ShowMessage shows its text through this handler; the framework installs its information box.
// Without one it goes to the dialogs service.
void setMessageHandler(std::function<void(const QString &)> handler);
void showMessage(const QString &text);
// The console of engines that have none of their own.
void setConsoleHandler(std::function<void(const QString &line)> handler);

} // namespace script
