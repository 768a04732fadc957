/*
 * Keeps a registry of the class names that designed forms may contain, keyed by trimmed upper-case
 * name. Control classes map to a factory that builds the object, and field classes map to a
 * FieldKind. RegisterDesignClasses fills the registry. CreateDesignComponent and CreateDesignField
 * build objects by class name, and DesignFieldKind and FieldClassName convert between names and
 * kinds. GiveUniqueName gives a new component a name its owner does not use yet.
 */
#include "core/formdesign/designclasses.h"

#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/dateedit.h"
#include "core/dbcontrols/displays.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/numberedits.h"
#include "core/dbcontrols/textedits.h"
#include "core/formdesign/designdata.h"
#include "core/formdesign/designwidgets.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

namespace core {

namespace {

// RegisterDesignClass leaves kind empty, and RegisterDesignFieldClass leaves factory empty.
struct DesignClass {
    DesignFactory factory;      // controls and components
    std::optional<FieldKind> kind; // field classes
};

QHash<QString, DesignClass> &registry()
{
    // A function-local static built on first use and shared by every caller.
    static QHash<QString, DesignClass> classes;
    return classes;
}

QString key(const QString &className)
{
    // " tcxlabel " and "TcxLabel" give the same key.
    return className.trimmed().toUpper();
}

template <typename W>
DesignFactory widget()
{
    // The owner is cast to QWidget; an owner that is not a widget gives a null parent.
    return [](QObject *owner) -> QObject * { return new W(qobject_cast<QWidget *>(owner)); };
}

template <typename F>
DesignField *makeField(DataSet *ds, const QString &name)
{
    return new F(ds, name);
}

// Kinds without a case of their own get a TStringField component.
DesignField *fieldComponent(FieldKind kind, DataSet *ds, const QString &name)
{
    switch (kind) {
    case FieldKind::Integer: return makeField<TIntegerField>(ds, name);
    case FieldKind::Float: return makeField<TFloatField>(ds, name);
    case FieldKind::Blob: return makeField<TBlobField>(ds, name);
    case FieldKind::DateTime: return makeField<TDateTimeField>(ds, name);
    default: return makeField<TStringField>(ds, name);
    }
}

} // namespace

void RegisterDesignClass(const QString &className, DesignFactory factory)
{
    // Registering a name again replaces its entry, including a field entry with the same key.
    registry().insert(key(className), DesignClass{std::move(factory), std::nullopt});
}

void RegisterDesignFieldClass(const QString &className, FieldKind kind)
{
    registry().insert(key(className), DesignClass{{}, kind});
}

void RegisterDesignClasses()
{
    // Field classes only name a kind; with no factory, CreateDesignComponent returns null for
    // them.
    RegisterDesignFieldClass(QStringLiteral("TStringField"), FieldKind::String);
    RegisterDesignFieldClass(QStringLiteral("TIntegerField"), FieldKind::Integer);
    RegisterDesignFieldClass(QStringLiteral("TFloatField"), FieldKind::Float);
    RegisterDesignFieldClass(QStringLiteral("TBlobField"), FieldKind::Blob);
    RegisterDesignFieldClass(QStringLiteral("TDateTimeField"), FieldKind::DateTime);

    RegisterDesignClass(QStringLiteral("TcxLabel"), widget<TcxLabel>());
    RegisterDesignClass(QStringLiteral("TcxDBLabel"), widget<TcxDBLabel>());
    RegisterDesignClass(QStringLiteral("TcxDBTextEdit"), widget<TcxDBTextEdit>());
    RegisterDesignClass(QStringLiteral("TcxDBDateEdit"), widget<TcxDBDateEdit>());
    RegisterDesignClass(QStringLiteral("TcxDBMemo"), widget<TcxDBMemo>());
    RegisterDesignClass(QStringLiteral("TcxDBCheckBox"), widget<TcxDBCheckBox>());
    RegisterDesignClass(QStringLiteral("TcxDBRadioGroup"), widget<TcxDBRadioGroup>());
    RegisterDesignClass(QStringLiteral("TcxDBMaskEdit"), widget<TcxDBMaskEdit>());
    RegisterDesignClass(QStringLiteral("TcxDBComboBox"), widget<TcxDBComboBox>());
    RegisterDesignClass(QStringLiteral("TcxDBCurrencyEdit"), widget<TcxDBCurrencyEdit>());
    RegisterDesignClass(QStringLiteral("TcxDBLookupComboBox"), widget<TcxDBLookupComboBox>());
    // Made by the field list and the palette, so their rows come back too.
    RegisterDesignClass(QStringLiteral("TcxDBSpinEdit"), widget<TcxDBSpinEdit>());
    RegisterDesignClass(QStringLiteral("TDBEdit"), widget<TDBEdit>());
    RegisterDesignClass(QStringLiteral("TDBMemo"), widget<TDBMemo>());
    RegisterDesignClass(QStringLiteral("TSpeedButton"), widget<TSpeedButton>());
    RegisterDesignClass(QStringLiteral("TBitBtn"), widget<TBitBtn>());
    RegisterDesignClass(QStringLiteral("TMaskEdit"), widget<TMaskEdit>());
    RegisterDesignClass(QStringLiteral("TImage"), widget<TImage>());
    RegisterDesignClass(QStringLiteral("TShape"), widget<TShape>());
    RegisterDesignClass(QStringLiteral("TBevel"), widget<TBevel>());
    RegisterDesignClass(QStringLiteral("TStaticText"), widget<TStaticText>());
}

bool IsDesignClass(const QString &className)
{
    return registry().contains(key(className));
}

bool IsIdentifier(const QString &name)
{
    // ASCII letters, digits and underscores, not starting with a digit.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return ident.match(name).hasMatch();
}

bool GiveUniqueName(QObject *component, const QObject *owner)
{
    // Names are compared in upper case, over every descendant of the owner.
    QSet<QString> takenUpper;
    if (owner)
        for (const QObject *o : owner->findChildren<QObject *>())
            if (!o->objectName().isEmpty())
                takenUpper.insert(o->objectName().toUpper());
    // A component whose name is non-empty and unused keeps it, and the result is false, as it also
    // is when no free name is found.
    if (!component->objectName().isEmpty() && !takenUpper.contains(component->objectName().toUpper()))
        return false;
    // The meta class name loses its first character: TShape gives Shape1, Shape2 and so on.
    const QString base = QString::fromLatin1(component->metaObject()->className()).mid(1);
    // Tries numbers 1 to 32768; if all are taken, the name stays unchanged.
    for (int n = 1; n <= 0x8000; ++n) {
        const QString name = base + QString::number(n);
        if (!takenUpper.contains(name.toUpper())) {
            component->setObjectName(name);
            return true;
        }
    }
    return false;
}

QObject *CreateDesignComponent(const QString &className, QObject *owner)
{
    const auto it = registry().constFind(key(className));
    // Unknown names and field classes have no factory and give null.
    if (it == registry().constEnd() || !it->factory)
        return nullptr;
    QObject *made = it->factory(owner);
    // A non-widget object without a parent is given the owner, so it is freed with it; widgets are
    // parented by their factory.
    if (made && !made->isWidgetType() && !made->parent())
        made->setParent(owner);
    return made;
}

std::optional<FieldKind> DesignFieldKind(const QString &className)
{
    const auto it = registry().constFind(key(className));
    // Unregistered names give nullopt, and so do control classes, whose kind is empty.
    return it == registry().constEnd() ? std::nullopt : it->kind;
}

QString FieldClassName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Unknown: return QStringLiteral("TField");
    case FieldKind::String: return QStringLiteral("TStringField");
    case FieldKind::WideString: return QStringLiteral("TWideStringField");
    case FieldKind::Memo: return QStringLiteral("TMemoField");
    case FieldKind::Blob: return QStringLiteral("TBlobField");
    case FieldKind::SmallInt: return QStringLiteral("TSmallintField");
    case FieldKind::Word: return QStringLiteral("TWordField");
    case FieldKind::Integer: return QStringLiteral("TIntegerField");
    case FieldKind::LargeInt: return QStringLiteral("TLargeintField");
    case FieldKind::AutoInc: return QStringLiteral("TAutoIncField");
    case FieldKind::Float: return QStringLiteral("TFloatField");
    case FieldKind::Currency: return QStringLiteral("TCurrencyField");
    case FieldKind::BCD: return QStringLiteral("TBCDField");
    case FieldKind::Boolean: return QStringLiteral("TBooleanField");
    case FieldKind::Date: return QStringLiteral("TDateField");
    case FieldKind::Time: return QStringLiteral("TTimeField");
    case FieldKind::DateTime: return QStringLiteral("TDateTimeField");
    }
    // Reached only for a value outside the enumerators.
    return QStringLiteral("TField");
}

DesignField *CreateDesignField(const QString &className, DataSet *ds, const QString &fieldName, int size,
                               const QString &displayLabel)
{
    const std::optional<FieldKind> kind = DesignFieldKind(className);
    // An unknown or control class, or no dataset, gives null and adds nothing.
    if (!kind || !ds)
        return nullptr;
    Field *f = ds->AddField(fieldName, *kind, size);
    f->DisplayLabel = displayLabel;
    DesignField *component = fieldComponent(*kind, ds, fieldName);
    // The component is named after the dataset and the field: dataset "qA" with field "Name" gives
    // "qAName".
    component->setObjectName(ds->objectName() + fieldName);
    return component;
}

} // namespace core
