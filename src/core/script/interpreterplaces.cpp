// The places a script writes to: variables, the elements of arrays and the fields of records
// in them (indexes evaluated once), and the members of objects.
#include "core/script/engine.h"
#include "core/script/hostmembers.h"
#include "core/script/interpreter.h"
#include "core/script/interpreter_p.h"

namespace script {

using namespace ast;

// The chain must bottom out in a variable; index expressions themselves can be anything, and a
// member that is called ends the chain because its result is no part of a variable.
bool rootedPath(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        return true;
    case Expr::Kind::Index:
        return rootedPath(static_cast<const IndexExpr *>(e)->object.get());
    case Expr::Kind::Member:
        return !static_cast<const MemberExpr *>(e)->called && rootedPath(static_cast<const MemberExpr *>(e)->object.get());
    default:
        return false;
    }
}

// Looser than rootedPath: a member that is not called is a place whatever its object is, so
// Form1.Edit1.Text qualifies, and an index is a place when its object is.
bool isPlace(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Index:
        return isPlace(static_cast<const IndexExpr *>(e)->object.get());
    case Expr::Kind::Member:
        return !static_cast<const MemberExpr *>(e)->called;
    case Expr::Kind::WithName:
        return !static_cast<const WithNameExpr *>(e)->member->called;
    default:
        return isSlot(e);
    }
}

// Only paths made of variables, literals, indexes and member names can be copied; any call or
// operator met in the walk, including inside an index, fails with "Variable required". Variable
// copies keep hops, byRef and type so they resolve to the same cell.
ExprPtr clonePath(const Expr *e)
{
    switch (e->kind) {
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer: {
        const auto *s = static_cast<const SlotExpr *>(e);
        auto c = std::make_unique<SlotExpr>(s->kind, s->pos, s->slot, s->name);
        c->hops = s->hops;
        c->byRef = s->byRef;
        c->type = s->type;
        return c;
    }
    case Expr::Kind::Literal:
        return std::make_unique<LiteralExpr>(e->pos, static_cast<const LiteralExpr *>(e)->value);
    case Expr::Kind::Index: {
        const auto *ix = static_cast<const IndexExpr *>(e);
        return std::make_unique<IndexExpr>(e->pos, clonePath(ix->object.get()), clonePath(ix->index.get()));
    }
    case Expr::Kind::Member: {
        const auto *m = static_cast<const MemberExpr *>(e);
        return std::make_unique<MemberExpr>(e->pos, clonePath(m->object.get()), m->name);
    }
    default:
        fail(QStringLiteral("Variable required"));
    }
}

// Walks down the left side of the sum, collecting right operands from last to first, then reverses
// them. Example: (v + a) + b gives reversed [b, a], parts [a, b] and returns v. A chain with any
// operator other than Add stops the walk, and that chain is returned as the leftmost operand.
const Expr *addendsOf(const Expr *e, Addends &parts)
{
    Addends reversed;
    for (;;) {
        if (e->kind == Expr::Kind::Binary && static_cast<const BinaryExpr *>(e)->op == Op::Add) {
            reversed.push_back(static_cast<const BinaryExpr *>(e)->right.get());
            e = static_cast<const BinaryExpr *>(e)->left.get();
            continue;
        }
        if (e->kind == Expr::Kind::Chain) {
            const auto *c = static_cast<const ChainExpr *>(e);
            bool sums = true;
            for (const ChainExpr::Link &l : c->links)
                sums = sums && l.op == Op::Add;
            if (sums) {
                for (auto it = c->links.rbegin(); it != c->links.rend(); ++it)
                    reversed.push_back(it->operand.get());
                e = c->first.get();
                continue;
            }
        }
        break;
    }
    // parts is filled only here, so anything the caller left in it from an earlier call is
    // dropped.
    parts.clear();
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
        parts.push_back(*it);
    return e;
}

// Looks the field up by the member's key in the record type's map; the error names it by m->name.
int fieldIndex(const RecordData &r, const MemberExpr *m)
{
    const auto it = r.type->fieldIndex.find(m->key);
    if (it == r.type->fieldIndex.end())
        fail(QStringLiteral("Record has no field '%1'").arg(m->name));
    return *it;
}

// Any value that is not a string is first replaced by its text. Indexes count from 1: s = 'abc', i
// = 2, value 'x' sets s[1] and gives 'axc'. The value must be exactly one character.
void writeChar(Value &text, const Value &index, const Value &value)
{
    if (!text.isString())
        text = Value(text.toString());
    QString &s = text.stringRef();
    const qint64 i = index.toInteger();
    if (i < 1 || i > s.size())
        fail("ERangeError", QStringLiteral("String index out of range"));
    const QString c = value.toString();
    if (c.size() != 1)
        fail(QStringLiteral("Character expected"));
    s[qsizetype(i - 1)] = c.at(0);
}

// Arrays go through elementOf, which raises the range error; anything else is read as text, from
// index 1.
Value readIndexed(const Value &base, const Value &index)
{
    if (base.type() == Value::Type::Array)
        return elementOf(base, index);
    const QString text = base.toString();
    const qint64 i = index.toInteger();
    if (i < 1 || i > text.size())
        fail("ERangeError", QStringLiteral("String index out of range"));
    return Value(QString(text.at(qsizetype(i - 1))));
}

// Errors raised on the variable and a[i] paths are not given a position here; only the general
// walk goes through rethrowAt.
void Interpreter::assign(const Expr *target, Value value)
{
    switch (target->kind) {
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        *slotOf(target) = std::move(value);
        return;
    case Expr::Kind::Index: {
        // a[i] := x on a variable a, the common case, without the general walk.
        const auto *ix = static_cast<const IndexExpr *>(target);
        const Expr *object = ix->object.get();
        if (object->kind == Expr::Kind::Local || object->kind == Expr::Kind::Global || object->kind == Expr::Kind::Ref
            || object->kind == Expr::Kind::Outer) {
            // The index runs before the cell's address is taken, so no pointer into the variables
            // is held while the index's code runs.
            const Value index = eval(ix->index.get());
            Value *base = slotOf(object);
            if (base->type() == Value::Type::Array)
                *element(*base, index) = std::move(value);
            else
                writeChar(*base, index, value);
            return;
        }
        break;
    }
    default:
        break;
    }
    Place place;
    if (!locate(target, place))
        fail(QStringLiteral("Left side cannot be assigned to"));
    try {
        writePlace(place, std::move(value));
    } catch (...) {
        rethrowAt(target->pos);
    }
}

// --- places ---

bool Interpreter::locate(const Expr *e, Place &place)
{
    // The index of every step is evaluated once, here, left to right; readPlace and writePlace
    // reuse the stored values, so in Inc(a[f()]) f runs once.
    switch (e->kind) {
    case Expr::Kind::WithName: {
        const auto *w = static_cast<const WithNameExpr *>(e);
        // withHas decides whether the with's subject has the member; otherwise the plain name is
        // used, or its error is raised at the name's position.
        if (withHas(w))
            return locate(w->member.get(), place);
        if (!w->fallback)
            throw ScriptError(w->fallbackError, w->pos.line, w->pos.column);
        return locate(w->fallback.get(), place);
    }
    case Expr::Kind::Local:
    case Expr::Kind::Global:
    case Expr::Kind::Ref:
    case Expr::Kind::Outer:
        place.root = e;
        return true;
    case Expr::Kind::Index: {
        const auto *ix = static_cast<const IndexExpr *>(e);
        if (!rootedPath(ix->object.get()))
            return false;
        // rootedPath has already checked the object, so this call always succeeds and its result
        // is not needed.
        locate(ix->object.get(), place);
        place.steps.push_back({e, eval(ix->index.get())});
        return true;
    }
    case Expr::Kind::Member: {
        const auto *m = static_cast<const MemberExpr *>(e);
        if (m->called)
            return false;
        if (rootedPath(m->object.get())) {
            locate(m->object.get(), place);
            // A field step needs no stored value; its name is resolved when the place is reached.
            place.steps.push_back({e, Value()});
        } else {
            // A member of an object that is no variable (Form1.Edit1.Text): set as a property.
            place.root = nullptr;
            // Such a place has exactly this one step; readPlace and writePlace check for the null
            // root and use steps[0].
            place.steps.push_back({e, eval(m->object.get())});
        }
        return true;
    }
    default:
        return false;
    }
}

// What the first steps of the place lead to: a part of the variable (made writable when
// write), or the value an object's member gave, held in temp.
Value *Interpreter::reach(const Place &place, int steps, bool write, Value &temp)
{
    // Callers pass one step fewer than the place has and handle the last one themselves, since it
    // may be a text character or a property.
    Value *v = slotOf(place.root);
    for (int k = 0; k < steps; ++k) {
        const auto &[e, index] = place.steps[k];
        if (e->kind == Expr::Kind::Index) {
            if (v->type() != Value::Type::Array)
                fail(QStringLiteral("Array expected"));
            // A read goes through elementOf, which makes no copy; the const_cast is sound only
            // because the caller then reads and never writes through it.
            v = write ? element(*v, index) : const_cast<Value *>(&elementOf(*v, index));
            continue;
        }
        const auto *m = static_cast<const MemberExpr *>(e);
        // Once a step is not an array or record, the rest of the walk happens inside temp, a copy
        // of the member's value, so writes there never reach the variable.
        if (v->type() == Value::Type::Record) {
            RecordData *r = write ? v->mutableRecord() : const_cast<RecordData *>(v->recordData());
            v = &r->fields[size_t(fieldIndex(*r, m))];
        } else {
            temp = getMember(m_engine.m_classes, *v, m->name, m->key, {});
            v = &temp;
        }
    }
    return v;
}

// Example with an array whose first index is 1: a[2].x has steps [Index 2, Member x]; reach takes
// one step to the second item (offset 1), then the field x is read.
Value Interpreter::readPlace(const Place &place)
{
    if (!place.root) {
        const auto *m = static_cast<const MemberExpr *>(place.steps[0].first);
        return getMember(m_engine.m_classes, place.steps[0].second, m->name, m->key, {});
    }
    const int n = int(place.steps.size());
    // A place with a root and no steps is the whole variable.
    if (n == 0)
        return *slotOf(place.root);
    Value temp;
    const Value *base = reach(place, n - 1, false, temp);
    const auto &[e, index] = place.steps[n - 1];
    if (e->kind == Expr::Kind::Index)
        return readIndexed(*base, index);
    const auto *m = static_cast<const MemberExpr *>(e);
    if (base->type() == Value::Type::Record)
        return base->recordData()->fields[size_t(fieldIndex(*base->recordData(), m))];
    return getMember(m_engine.m_classes, *base, m->name, m->key, {});
}

// Mirrors readPlace, but reach takes each array and record on the way for writing, so a shared one
// is copied first and the change lands only in this variable.
void Interpreter::writePlace(const Place &place, Value value)
{
    if (!place.root) {
        const auto *m = static_cast<const MemberExpr *>(place.steps[0].first);
        setMember(m_engine.m_classes, place.steps[0].second, m->name, m->key, value);
        return;
    }
    const int n = int(place.steps.size());
    if (n == 0) {
        *slotOf(place.root) = std::move(value);
        return;
    }
    Value temp;
    Value *base = reach(place, n - 1, true, temp);
    const auto &[e, index] = place.steps[n - 1];
    if (e->kind == Expr::Kind::Index) {
        if (base->type() == Value::Type::Array)
            *element(*base, index) = std::move(value);
        else
            writeChar(*base, index, value);
        return;
    }
    const auto *m = static_cast<const MemberExpr *>(e);
    // mutableRecord is asked again here because reach made writable only the parts before the last
    // step.
    if (base->type() == Value::Type::Record) {
        RecordData *r = base->mutableRecord();
        r->fields[size_t(fieldIndex(*r, m))] = std::move(value);
        return;
    }
    const Value object = *base; // the member's setter may change the variable
    setMember(m_engine.m_classes, object, m->name, m->key, value);
}

// Without an amount the step is 1; a var target is found once, so its indexes run once.
void Interpreter::execIncDec(const IncDecStmt *s)
{
    const Value amount = s->amount ? eval(s->amount.get()) : Value(qint64(1));
    // A single character moves by code point: Inc(c, 2) from 'a' gives 'c'. A code below 0 or
    // above 0xFFFF is a range error.
    auto step = [&](const Value &v) {
        // Characters step through the alphabet: Inc(c) after 'a' is 'b'.
        if (v.isString() && v.string().size() == 1) {
            const qint64 code = ordinalOf(v) + (s->down ? -amount.toInteger() : amount.toInteger());
            if (code < 0 || code > 0xFFFF)
                rangeError();
            return Value(QString(QChar(char16_t(code))));
        }
        // Any other value goes through add or subtract.
        return s->down ? subtract(v, amount) : add(v, amount);
    };
    const Expr *target = s->target.get();
    // For variables holding integers, adds in place with overflow detection. The smallest qint64
    // as amount is rejected separately because negating it for Dec cannot be done. Inc(i) with i
    // at the largest qint64 raises the overflow error.
    if (isSlot(target)) {
        Value *slot = slotOf(target);
        if (slot->isInteger() && amount.isInteger()) {
            qint64 r;
            if (__builtin_add_overflow(slot->integer(), s->down ? -amount.integer() : amount.integer(), &r)
                || amount.integer() == std::numeric_limits<qint64>::min())
                overflowError();
            // The range is checked before the write, so a failing Inc leaves the variable
            // unchanged.
            if (s->range)
                checkRange(*s->range, Value(r));
            slot->setInteger(r);
            return;
        }
        Value next = step(*slot);
        if (s->range)
            checkRange(*s->range, next);
        *slot = std::move(next);
        return;
    }
    // Anything else is read whole through its place, stepped, checked and written back.
    Place place;
    if (!locate(target, place))
        fail(QStringLiteral("Variable required"));
    Value next = step(readPlace(place));
    if (s->range)
        checkRange(*s->range, next);
    writePlace(place, std::move(next));
}

} // namespace script
