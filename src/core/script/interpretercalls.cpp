// Calls that take the longer way: var parameters that are not plain variables, open array
// parameters, the host's routines and the standard ones.
#include "core/script/engine.h"
#include "core/script/interpreter.h"
#include "core/script/interpreter_p.h"
#include "core/script/stdroutines.h"
#include "core/script/valuestack.h"

#include <QVarLengthArray>

namespace script {

using namespace ast;

namespace {

// An array passed to an open array parameter is seen from index 0; a var parameter's array gets
// its own first index back after the call.
struct OpenArrays {
    struct Lowered {
        Value *array;
        qint64 low;
    };
    QVarLengthArray<Lowered, 2> lowered;

    static void open(Value &v)
    {
        if (v.type() == Value::Type::Array)
            v.setArrayLow(0);
    }
    void openVariable(Value *v)
    {
        if (v->type() == Value::Type::Array && v->arrayLow() != 0) {
            lowered.push_back({v, v->arrayLow()});
            v->setArrayLow(0);
        }
    }
    ~OpenArrays()
    {
        for (const Lowered &l : lowered)
            if (l.array->type() == Value::Type::Array)
                l.array->setArrayLow(l.low);
    }
};

} // namespace

Value Interpreter::callScriptByRef(const CallScriptExpr *e)
{
    const Routine &r = *e->routine;
    for (size_t k = 0; k < e->args.size(); ++k)
        if (r.params[k].byRef && !isSlot(e->args[k].get()))
            return callScriptCopying(e);
    FrameCells cells(*m_stack, r);
    Value *small[8];
    std::unique_ptr<Value *[]> large;
    Value **refs = r.params.size() <= 8 ? small : (large = std::make_unique<Value *[]>(r.params.size())).get();
    OpenArrays open;
    for (size_t k = 0; k < e->args.size(); ++k) {
        if (r.params[k].byRef)
            refs[k] = slotOf(e->args[k].get());
        else
            cells.get()[k] = eval(e->args[k].get());
    }
    for (size_t k = 0; k < e->args.size(); ++k)
        if (r.params[k].openArray)
            r.params[k].byRef ? open.openVariable(refs[k]) : open.open(cells.get()[k]);
    Frame *outer = nullptr;
    if (e->hops >= 0) {
        outer = m_frame;
        for (int k = 0; k < e->hops; ++k)
            outer = outer->outer;
    }
    return invokeRoutine(r, cells.get(), refs, outer);
}

// An element or field passed to a var parameter is copied in, and back out after the call: the
// call may move the array it lives in.
Value Interpreter::callScriptCopying(const CallScriptExpr *e)
{
    const Routine &r = *e->routine;
    FrameCells cells(*m_stack, r);
    std::vector<Value *> refs(r.params.size(), nullptr);
    std::vector<std::pair<size_t, Place>> copied;
    for (size_t k = 0; k < e->args.size(); ++k) {
        const Expr *arg = e->args[k].get();
        if (!r.params[k].byRef) {
            cells.get()[k] = eval(arg);
        } else if (isSlot(arg)) {
            refs[k] = slotOf(arg);
        } else {
            Place place;
            if (!locate(arg, place))
                fail(QStringLiteral("Variable required"));
            cells.get()[k] = readPlace(place);
            refs[k] = &cells.get()[k];
            copied.emplace_back(k, std::move(place));
        }
    }
    OpenArrays open;
    std::vector<qint64> lows(r.params.size(), 0);
    for (size_t k = 0; k < e->args.size(); ++k) {
        if (!r.params[k].openArray)
            continue;
        Value &v = r.params[k].byRef ? *refs[k] : cells.get()[k];
        if (refs[k] == &cells.get()[k] && v.type() == Value::Type::Array)
            lows[k] = v.arrayLow(); // a copied element: its first index goes back with it
        r.params[k].byRef && refs[k] != &cells.get()[k] ? open.openVariable(refs[k]) : open.open(v);
    }
    Frame *outer = nullptr;
    if (e->hops >= 0) {
        outer = m_frame;
        for (int k = 0; k < e->hops; ++k)
            outer = outer->outer;
    }
    Value result = invokeRoutine(r, cells.get(), refs.data(), outer);
    for (auto &[k, place] : copied) {
        Value &v = cells.get()[k];
        if (r.params[k].openArray && v.type() == Value::Type::Array)
            v.setArrayLow(lows[k]);
        writePlace(place, std::move(v));
    }
    return result;
}

Value Interpreter::callHost(const CallHostExpr *e)
{
    Args args = evalArgs(e->args);
    try {
        return m_engine.m_routines[size_t(e->index)].fn(args);
    } catch (...) {
        rethrowAt(e->pos);
    }
}

// A standard routine's var arguments are moved out of their variables for the call and back
// into them after it; the routine runs no script code meanwhile.
Value Interpreter::callStd(const CallStdExpr *e)
{
    if (e->writes) {
        // As in Pascal, a part is written before the next is evaluated (a function called
        // there may write lines of its own); Write or WriteLn itself then ends the call.
        for (const ExprPtr &a : e->args)
            m_engine.write(writtenText(eval(a.get())), false);
        Args none;
        try {
            return e->fn(*this, none);
        } catch (...) {
            rethrowAt(e->pos);
        }
    }
    if (!e->varArgs) {
        Args args = evalArgs(e->args);
        try {
            return e->fn(*this, args);
        } catch (...) {
            rethrowAt(e->pos);
        }
    }
    Args args(e->args.size());
    for (size_t k = 0; k < e->args.size(); ++k)
        if (!argBit(e->varArgs, k))
            args[k] = eval(e->args[k].get());
    QVarLengthArray<std::pair<size_t, Place>, 2> places;
    for (size_t k = 0; k < e->args.size(); ++k) {
        if (!argBit(e->varArgs, k))
            continue;
        Place place;
        if (!locate(e->args[k].get(), place))
            fail(QStringLiteral("Variable required"));
        if (place.root && place.steps.empty()) {
            Value *slot = slotOf(place.root);
            args[k] = std::move(*slot);
            *slot = Value();
        } else {
            args[k] = readPlace(place);
        }
        places.push_back({k, std::move(place)});
    }
    Value result;
    try {
        result = e->fn(*this, args);
    } catch (...) {
        // What the routine had not changed goes back as it was.
        for (auto &[k, place] : places)
            if (place.root && place.steps.empty())
                *slotOf(place.root) = std::move(args[k]);
        rethrowAt(e->pos);
    }
    for (auto &[k, place] : places)
        writePlace(place, std::move(args[k]));
    return result;
}

Args Interpreter::evalArgs(const ExprList &list)
{
    Args args;
    args.reserve(list.size());
    for (const ExprPtr &a : list)
        args.push_back(eval(a.get()));
    return args;
}

} // namespace script
