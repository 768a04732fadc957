/*
 * Resolves script member access on object values (reading, calling, writing and probing) for
 * records, exception classes and instances, dataset fields and Qt objects. Each public entry point
 * branches on the reference's kind. For fields and plain objects, registered class bindings are
 * tried first, walking the object's class chain from most derived to base. After them come dataset
 * and control actions, alias properties, Tag, Qt meta properties, dynamic properties and finally
 * children found breadth-first by object name. The key is compared against upper-case literals,
 * while the name keeps the script's spelling for error messages and case-insensitive Qt lookups.
 */
#include "core/script/hostmembers.h"

#include "core/dataset/dataset.h"
#include "core/script/scripterror.h"
#include "core/script/stdroutines_p.h"
#include "platform/text/dayserial.h"

#include <QMetaProperty>
#include <QWidget>

namespace script {

namespace {

// Exact, case-sensitive match against an upper-case literal, so a key that was not upper-cased
// never matches.
bool is(const QString &key, const char *name)
{
    return key == QLatin1String(name);
}

// Declared noreturn, so a switch case ending in this call does not fall through into the next
// case.
[[noreturn]] void unknown(const QString &member, const QString &className)
{
    fail(QStringLiteral("Unknown member '%1' of class %2").arg(member, className));
}

// A negative arity accepts any count; for example, arity 1 with two arguments fails, while arity
// -1 passes with zero or three.
void checkArity(const QString &member, const Args &args, int arity)
{
    if (arity >= 0 && int(args.size()) != arity)
        fail(QStringLiteral("Wrong number of arguments for '%1'").arg(member));
}

// Fails instead of returning null, so callers can dereference the result directly.
QObject *objectOf(const Value &v, const QString &member)
{
    QObject *o = v.toObject();
    if (!o)
        fail(QStringLiteral("Member '%1' of a nil object").arg(member));
    return o;
}

// Field references always report TField, exceptions their error's class, class references their
// own name, and objects the Qt meta class name, or an empty text when the object pointer is null.
QString classNameOf(const Value &v)
{
    const ObjectRef *r = v.ref();
    switch (r->kind) {
    case ObjectRef::Kind::Field:
        return QStringLiteral("TField");
    case ObjectRef::Kind::Exception:
        return r->error->className;
    case ObjectRef::Kind::Class:
        return r->name;
    case ObjectRef::Kind::Object:
        break;
    }
    return r->object ? QString::fromLatin1(r->object->metaObject()->className()) : QString();
}

// The class names a binding may be registered under: the object's class and its bases.
QStringList classChain(const Value &v)
{
    // Non-object references have a single name, so bindings are looked up under exactly that name.
    const ObjectRef *r = v.ref();
    if (r->kind != ObjectRef::Kind::Object)
        return {classNameOf(v)};
    QStringList names;
    // Most derived class first; for a QPushButton the chain is QPushButton, QAbstractButton,
    // QWidget, QObject, so a binding on a subclass shadows one on a base.
    for (const QMetaObject *m = r->object ? r->object->metaObject() : nullptr; m; m = m->superClass())
        names << QString::fromLatin1(m->className());
    return names;
}

// Searches from the back, so when two bindings share a name (compared case-insensitively), the one
// registered last wins.
const ClassBinding *bindingFor(const ClassBindings &classes, const QString &className)
{
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        if ((*it)->name().compare(className, Qt::CaseInsensitive) == 0)
            return it->get();
    return nullptr;
}

// The first class in the chain whose binding has the key decides the result; within one binding
// methods are checked before properties. On false, out is left untouched.
bool registeredGet(const ClassBindings &classes, const Value &self, const QString &name, const QString &key,
                   const Args &args, Value *out)
{
    for (const QString &cls : classChain(self)) {
        const ClassBinding *b = bindingFor(classes, cls);
        if (!b)
            continue;
        if (const ClassBinding::Method *m = b->findMethod(key)) {
            // A method uses its own arity, while a property read demands zero arguments; a
            // property without a getter yields an empty Value.
            checkArity(name, args, m->arity);
            *out = m->fn(self, args);
            return true;
        }
        if (const ClassBinding::Property *p = b->findProperty(key)) {
            checkArity(name, args, 0);
            *out = p->get ? p->get(self) : Value();
            return true;
        }
    }
    return false;
}

// Mirrors registeredGet without calling anything or checking arguments.
bool registeredHas(const ClassBindings &classes, const Value &self, const QString &key)
{
    for (const QString &cls : classChain(self))
        if (const ClassBinding *b = bindingFor(classes, cls))
            if (b->findMethod(key) || b->findProperty(key))
                return true;
    return false;
}

// Only properties can be assigned: a method of the same name is ignored and the search moves on to
// base classes. A read-only property fails at once rather than deferring to a base binding.
bool registeredSet(const ClassBindings &classes, const Value &self, const QString &name, const QString &key,
                   const Value &value)
{
    for (const QString &cls : classChain(self)) {
        const ClassBinding *b = bindingFor(classes, cls);
        if (!b)
            continue;
        if (const ClassBinding::Property *p = b->findProperty(key)) {
            if (!p->set)
                fail(QStringLiteral("Property '%1' of class %2 is read-only").arg(name, classNameOf(self)));
            p->set(self, value);
            return true;
        }
    }
    return false;
}

// --- fields ---

core::Field *fieldOf(const Value &v)
{
    // A field reference holds the dataset as its object and the field name as its name, so the
    // field is looked up by name again on every access; once the dataset is gone this fails.
    const ObjectRef *r = v.ref();
    auto *ds = qobject_cast<core::DataSet *>(r->object.data());
    if (!ds)
        fail(QStringLiteral("Object '%1' has been freed").arg(r->name));
    return ds->FieldByName(r->name);
}

// ISNULL is reported here but is read-only, because fieldSet has no branch for it.
bool isFieldMember(const QString &key)
{
    for (const char *k : {"VALUE", "ASSTRING", "ASINTEGER", "ASFLOAT", "ASDATETIME", "ISNULL"})
        if (is(key, k))
            return true;
    return false;
}

bool fieldGet(const Value &v, const QString &key, Value *out)
{
    core::Field *f = fieldOf(v);
    if (is(key, "VALUE"))
        *out = Value::fromVariant(f->Value());
    else if (is(key, "ASSTRING"))
        *out = Value(f->AsString());
    else if (is(key, "ASINTEGER"))
        *out = Value(f->AsLargeInt());
    else if (is(key, "ASFLOAT"))
        *out = Value(f->AsFloat());
    else if (is(key, "ASDATETIME"))
        *out = f->IsNull() ? Value::dateTime(0.0) : Value::dateTime(f->AsDateTime());
    else if (is(key, "ISNULL"))
        *out = Value(f->IsNull());
    else
        return false;
    return true;
}

bool fieldSet(const Value &v, const QString &key, const Value &value)
{
    core::Field *f = fieldOf(v);
    if (is(key, "VALUE"))
        f->setValue(value.toVariant());
    else if (is(key, "ASSTRING"))
        f->setAsString(value.toString());
    else if (is(key, "ASINTEGER"))
        f->setValue(QVariant(value.toInteger()));
    else if (is(key, "ASFLOAT"))
        f->setAsFloat(value.toDouble());
    else if (is(key, "ASDATETIME"))
        f->setAsDateTime(nvx::fromDaySerial(value.toDateTime()));
    else
        return false;
    return true;
}

// --- datasets and controls ---

using Step = void (core::DataSet::*)();

// Built once on first use. Every step takes no arguments and returns nothing, which is what lets
// dataSetGet handle them all alike.
const QHash<QString, Step> &dataSetSteps()
{
    static const QHash<QString, Step> steps = {
        {QStringLiteral("OPEN"), &core::DataSet::Open},     {QStringLiteral("CLOSE"), &core::DataSet::Close},
        {QStringLiteral("FIRST"), &core::DataSet::First},   {QStringLiteral("NEXT"), &core::DataSet::Next},
        {QStringLiteral("LAST"), &core::DataSet::Last},     {QStringLiteral("EDIT"), &core::DataSet::Edit},
        {QStringLiteral("INSERT"), &core::DataSet::Insert}, {QStringLiteral("APPEND"), &core::DataSet::Append},
        {QStringLiteral("POST"), &core::DataSet::Post},     {QStringLiteral("CANCEL"), &core::DataSet::Cancel},
        {QStringLiteral("DELETE"), &core::DataSet::Delete},
    };
    return steps;
}

bool isDataSetMember(const QString &key)
{
    // Must match the branches of dataSetGet so that probing and reading agree.
    return dataSetSteps().contains(key) || is(key, "EOF") || is(key, "RECORDCOUNT") || is(key, "FIELDBYNAME");
}

bool dataSetGet(core::DataSet *ds, const QString &name, const QString &key, const Args &args, Value *out)
{
    const auto &steps = dataSetSteps();
    // Reading a step performs it: ds.Next moves the cursor and yields an empty Value.
    if (const auto it = steps.find(key); it != steps.end()) {
        checkArity(name, args, 0);
        (ds->*(*it))();
        *out = Value();
        return true;
    }
    if (is(key, "EOF")) {
        checkArity(name, args, 0);
        *out = Value(ds->Eof());
    } else if (is(key, "RECORDCOUNT")) {
        checkArity(name, args, 0);
        *out = Value(qint64(ds->RecordCount()));
    } else if (is(key, "FIELDBYNAME")) {
        checkArity(name, args, 1);
        *out = Value::field(ds, ds->FieldByName(args[0].toString())->FieldName);
    } else {
        return false;
    }
    return true;
}

bool isControlMember(const QString &key)
{
    // LEFT to VISIBLE are not actions: they are answered by geometryGet, which objectGet reaches
    // after controlGet returns false.
    for (const char *k : {"SETFOCUS", "SHOW", "HIDE", "LEFT", "TOP", "WIDTH", "HEIGHT", "VISIBLE"})
        if (is(key, k))
            return true;
    return false;
}

bool controlGet(QWidget *w, const QString &name, const QString &key, const Args &args, Value *out)
{
    if (is(key, "SETFOCUS"))
        w->setFocus();
    else if (is(key, "SHOW"))
        w->show();
    else if (is(key, "HIDE"))
        w->hide();
    else
        return false;
    // Only the three actions get here, so geometry keys are never checked against this zero-arity
    // rule twice.
    checkArity(name, args, 0);
    *out = Value();
    return true;
}

// --- the usual property names ---

bool hasProperty(const QObject *o, const char *name)
{
    return o->metaObject()->indexOfProperty(name) >= 0;
}

// The Qt property an alias stands for on this object; nullptr when it has none.
const char *aliasProperty(const QObject *o, const QString &key)
{
    // CAPTION on a top-level window is always windowTitle. Otherwise the first of text or title is
    // used, then windowTitle for any widget; for example, a child QLabel gives text and a
    // QGroupBox gives title.
    const auto *w = qobject_cast<const QWidget *>(o);
    if (is(key, "CAPTION")) {
        if (w && w->isWindow())
            return "windowTitle";
        for (const char *p : {"text", "title"})
            if (hasProperty(o, p))
                return p;
        return w ? "windowTitle" : nullptr;
    }
    if (is(key, "TEXT")) {
        // TEXT prefers text, then plainText for editors, then currentText for combo boxes, then
        // title, before falling back to a widget's windowTitle.
        for (const char *p : {"text", "plainText", "currentText", "title"})
            if (hasProperty(o, p))
                return p;
        return w ? "windowTitle" : nullptr;
    }
    if (is(key, "HINT"))
        return hasProperty(o, "toolTip") ? "toolTip" : nullptr;
    if (is(key, "NAME"))
        return "objectName";
    if (is(key, "ENABLED"))
        return hasProperty(o, "enabled") ? "enabled" : nullptr;
    // Widgets answer VISIBLE in geometryGet and geometrySet, so this alias applies only to
    // non-widget objects that have a visible property.
    if (is(key, "VISIBLE") && !w)
        return hasProperty(o, "visible") ? "visible" : nullptr;
    return nullptr;
}

// VISIBLE reads the widget's own hidden flag rather than isVisible.
bool geometryGet(QWidget *w, const QString &key, Value *out)
{
    if (is(key, "LEFT"))
        *out = Value(w->x());
    else if (is(key, "TOP"))
        *out = Value(w->y());
    else if (is(key, "WIDTH"))
        *out = Value(w->width());
    else if (is(key, "HEIGHT"))
        *out = Value(w->height());
    else if (is(key, "VISIBLE"))
        *out = Value(!w->isHidden());
    else
        return false;
    return true;
}

bool geometrySet(QWidget *w, const QString &key, const Value &v)
{
    // Each edge changes one coordinate and keeps the other; values are truncated to int.
    if (is(key, "LEFT"))
        w->move(int(v.toInteger()), w->y());
    else if (is(key, "TOP"))
        w->move(w->x(), int(v.toInteger()));
    else if (is(key, "WIDTH"))
        w->resize(int(v.toInteger()), w->height());
    else if (is(key, "HEIGHT"))
        w->resize(w->width(), int(v.toInteger()));
    else if (is(key, "VISIBLE"))
        w->setVisible(v.toBoolean());
    else
        return false;
    return true;
}

QMetaProperty qtProperty(const QObject *o, const QString &name)
{
    const QMetaObject *m = o->metaObject();
    for (int i = 0; i < m->propertyCount(); ++i)
        if (QLatin1String(m->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return m->property(i);
    return QMetaProperty();
}

QByteArray dynamicProperty(const QObject *o, const QString &name)
{
    for (const QByteArray &p : o->dynamicPropertyNames())
        if (QLatin1String(p).compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return QByteArray();
}

Value objectGet(QObject *o, const QString &name, const QString &key, const Args &args)
{
    // Order matters. Dataset steps and control actions check their own arities; everything after
    // the zero-arity check is a plain read. A Qt property is reached only when no alias, geometry
    // key or Tag claims the name.
    Value out;
    if (auto *ds = qobject_cast<core::DataSet *>(o); ds && dataSetGet(ds, name, key, args, &out))
        return out;
    auto *w = qobject_cast<QWidget *>(o);
    if (w && controlGet(w, name, key, args, &out))
        return out;
    checkArity(name, args, 0);
    if (w && geometryGet(w, key, &out))
        return out;
    if (const char *p = aliasProperty(o, key))
        return Value::fromVariant(o->property(p));
    if (is(key, "TAG")) {
        const QVariant tag = o->property("Tag");
        // An object without a Tag property reads as 0 rather than failing.
        return tag.isValid() ? Value::fromVariant(tag) : Value(qint64(0));
    }
    if (const QMetaProperty p = qtProperty(o, name); p.isValid())
        return Value::fromVariant(p.read(o));
    if (const QByteArray p = dynamicProperty(o, name); !p.isEmpty())
        return Value::fromVariant(o->property(p.constData()));
    // A child is returned as an object value, so it can be addressed by its object name like a
    // member.
    if (QObject *child = findNamedChild(o, name))
        return Value::object(child);
    unknown(name, QString::fromLatin1(o->metaObject()->className()));
}

void writeProperty(QObject *o, const QMetaProperty &p, const QString &name, const Value &v)
{
    if (!p.isWritable())
        fail(QStringLiteral("Property '%1' of class %2 is read-only").arg(name, QString::fromLatin1(o->metaObject()->className())));
    // Texts take the script's own text of a value (decimal comma, the program's date format).
    const QVariant value = p.metaType().id() == QMetaType::QString ? QVariant(v.toString()) : v.toVariant();
    if (!p.write(o, value))
        fail(QStringLiteral("Invalid value for property '%1'").arg(name));
}

void objectSet(QObject *o, const QString &name, const QString &key, const Value &v)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (w && geometrySet(w, key, v))
        return;
    if (const char *p = aliasProperty(o, key)) {
        const QMetaObject *m = o->metaObject();
        // aliasProperty returns windowTitle only for widgets and objectName for any QObject, and
        // checks every other name with hasProperty, so the index here is never -1.
        writeProperty(o, m->property(m->indexOfProperty(p)), name, v);
        return;
    }
    if (is(key, "TAG")) {
        // Tag is always stored as an integer through setProperty.
        o->setProperty("Tag", QVariant(v.toInteger()));
        return;
    }
    if (const QMetaProperty p = qtProperty(o, name); p.isValid()) {
        writeProperty(o, p, name, v);
        return;
    }
    if (const QByteArray p = dynamicProperty(o, name); !p.isEmpty()) {
        // Existing dynamic properties are written without type conversion. An unknown name fails
        // rather than creating a new dynamic property.
        o->setProperty(p.constData(), v.toVariant());
        return;
    }
    unknown(name, QString::fromLatin1(o->metaObject()->className()));
}

const Value &asObject(const Value &object, const QString &member)
{
    if (!object.isObject()) {
        if (object.isUnassigned())
            fail(QStringLiteral("Member '%1' of a nil object").arg(member));
        conversionFailed(object.type(), QStringLiteral("Object"));
    }
    if (!object.ref()->bound)
        fail(QStringLiteral("Member '%1' of a nil object").arg(member));
    return object;
}

// Exception.Create(msg), EConvertError.CreateFmt(fmt, [args]), E.Message, E.ClassName.
Value exceptionMember(const ObjectRef &r, const QString &name, const QString &key, const Args &args)
{
    // Class references offer Create and CreateFmt, and exception instances offer Message; for
    // example, EConvertError.Create('x') yields an EConvertError whose message is x. CreateFmt
    // passes its second argument, the argument array, whole to stdfn::formatted.
    if (r.kind == ObjectRef::Kind::Class) {
        if (is(key, "CREATE")) {
            checkArity(name, args, 1);
            return Value::exception(r.name, args[0].toString());
        }
        if (is(key, "CREATEFMT")) {
            checkArity(name, args, 2);
            return Value::exception(r.name, stdfn::formatted(args[0].toString(), args[1]));
        }
    } else if (is(key, "MESSAGE")) {
        checkArity(name, args, 0);
        return Value(r.error->message);
    }
    if (is(key, "CLASSNAME")) {
        checkArity(name, args, 0);
        return Value(r.kind == ObjectRef::Kind::Class ? r.name : r.error->className);
    }
    unknown(name, r.kind == ObjectRef::Kind::Class ? r.name : r.error->className);
}

bool isExceptionMember(const ObjectRef &r, const QString &key)
{
    if (is(key, "CLASSNAME"))
        return true;
    return r.kind == ObjectRef::Kind::Class ? is(key, "CREATE") || is(key, "CREATEFMT") : is(key, "MESSAGE");
}

} // namespace

bool hasMember(const ClassBindings &classes, const Value &v, const QString &name, const QString &key, bool qtProperties)
{
    if (v.type() == Value::Type::Record)
        return v.recordData()->type->fieldIndex.contains(key);
    if (!v.isObject() || !v.ref()->bound)
        return false;
    const ObjectRef *r = v.ref();
    switch (r->kind) {
    case ObjectRef::Kind::Class:
    case ObjectRef::Kind::Exception:
        return isExceptionMember(*r, key);
    case ObjectRef::Kind::Field:
        return registeredHas(classes, v, key) || isFieldMember(key);
    case ObjectRef::Kind::Object:
        break;
    }
    QObject *o = v.toObject(); // a freed object fails here
    if (registeredHas(classes, v, key) || is(key, "TAG"))
        return true;
    if (qobject_cast<core::DataSet *>(o) && isDataSetMember(key))
        return true;
    if (qobject_cast<QWidget *>(o) && isControlMember(key))
        return true;
    return aliasProperty(o, key) || (qtProperties && qtProperty(o, name).isValid()) || !dynamicProperty(o, name).isEmpty()
           || findNamedChild(o, name);
}

Value getMember(const ClassBindings &classes, const Value &objectValue, const QString &name, const QString &key,
                const Args &args)
{
    const Value &object = asObject(objectValue, name);
    const ObjectRef *r = object.ref();
    Value out;
    switch (r->kind) {
    case ObjectRef::Kind::Class:
    case ObjectRef::Kind::Exception:
        return exceptionMember(*r, name, key, args);
    case ObjectRef::Kind::Field:
        if (registeredGet(classes, object, name, key, args, &out))
            return out;
        checkArity(name, args, 0);
        if (fieldGet(object, key, &out))
            return out;
        // unknown does not return, so this case never falls into the Object case.
        unknown(name, QStringLiteral("TField"));
    case ObjectRef::Kind::Object:
        break;
    }
    QObject *o = objectOf(object, name);
    if (registeredGet(classes, object, name, key, args, &out))
        return out;
    return objectGet(o, name, key, args);
}

void setMember(const ClassBindings &classes, const Value &objectValue, const QString &name, const QString &key,
               const Value &value)
{
    const Value &object = asObject(objectValue, name);
    const ObjectRef *r = object.ref();
    switch (r->kind) {
    case ObjectRef::Kind::Exception:
        if (is(key, "MESSAGE")) {
            r->error->message = value.toString();
            return;
        }
        unknown(name, classNameOf(object));
    case ObjectRef::Kind::Class:
        unknown(name, classNameOf(object));
    case ObjectRef::Kind::Field:
        if (registeredSet(classes, object, name, key, value) || fieldSet(object, key, value))
            return;
        unknown(name, QStringLiteral("TField"));
    case ObjectRef::Kind::Object:
        break;
    }
    QObject *o = objectOf(object, name);
    if (registeredSet(classes, object, name, key, value))
        return;
    objectSet(o, name, key, value);
}

QStringList memberNames(const ClassBindings &classes, QObject *object)
{
    QStringList names;
    if (!object)
        return names;
    auto add = [&names](const QString &name) {
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    for (const QString &cls : classChain(Value::object(object)))
        if (const ClassBinding *b = bindingFor(classes, cls))
            for (const QString &n : b->memberNames())
                add(n);
    if (qobject_cast<core::DataSet *>(object))
        for (const char *n : {"Open", "Close", "First", "Next", "Last", "Edit", "Insert", "Append", "Post", "Cancel",
                              "Delete", "Eof", "RecordCount", "FieldByName"})
            add(QLatin1String(n));
    if (qobject_cast<QWidget *>(object))
        for (const char *n : {"SetFocus", "Show", "Hide", "Left", "Top", "Width", "Height", "Visible"})
            add(QLatin1String(n));
    for (const char *n : {"Caption", "Text", "Hint", "Name", "Enabled"})
        if (aliasProperty(object, QString::fromLatin1(n).toUpper()))
            add(QLatin1String(n));
    add(QStringLiteral("Tag"));
    const QMetaObject *m = object->metaObject();
    for (int i = 0; i < m->propertyCount(); ++i)
        add(QLatin1String(m->property(i).name()));
    for (const QByteArray &p : object->dynamicPropertyNames())
        add(QString::fromLatin1(p));
    for (QObject *child : object->findChildren<QObject *>())
        add(child->objectName());
    return names;
}

QObject *findNamedChild(const QObject *root, const QString &name)
{
    // A null root or an empty name finds nothing.
    if (!root || name.isEmpty())
        return nullptr;
    // Breadth-first, level by level, so a direct child named Edit1 wins over a grandchild of the
    // same name; names are compared case-insensitively.
    QList<const QObject *> level{root};
    while (!level.isEmpty()) {
        QList<const QObject *> below;
        for (const QObject *o : level)
            for (QObject *c : o->children()) {
                if (c->objectName().compare(name, Qt::CaseInsensitive) == 0)
                    return c;
                below << c;
            }
        level = below;
    }
    return nullptr;
}

} // namespace script
