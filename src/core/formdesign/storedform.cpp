#include "core/formdesign/designbinding.h"
#include "core/formdesign/designclasses.h"
#include "core/formdesign/designdata.h"
#include "core/formdesign/designproperties.h"
#include "core/formdesign/moravindesigner.h"
#include "core/formdesign/storedform_p.h"

#include "core/dataset/dataset.h"
#include "core/forms/captions.h"
#include "core/fsdm/sqlroutines.h"
#include "core/script/hostmembers.h"
#include "platform/dialogs.h"

#include <QWidget>

namespace core {

StoredFormLoader::StoredFormLoader(TMoravinDesigner &designer, QWidget *form, DataSet &rows)
    : m_designer(designer)
    , m_form(form)
    , m_rows(rows)
{
    // Every row looks up two or three names; one walk of the form serves them all.
    QList<QObject *> level{form};
    while (!level.isEmpty()) {
        QList<QObject *> below;
        for (QObject *o : level)
            for (QObject *c : o->children()) {
                remember(c);
                below << c;
            }
        level = below;
    }
}

void StoredFormLoader::remember(QObject *component)
{
    const QString name = component->objectName().toUpper();
    if (!name.isEmpty() && !m_names.value(name))
        m_names.insert(name, component);
}

QString StoredFormLoader::text(const char *column) const
{
    const Field *f = m_rows.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

int StoredFormLoader::number(const char *column) const
{
    const Field *f = m_rows.FindField(QLatin1String(column));
    return f ? f->AsInteger() : 0;
}

bool StoredFormLoader::flag(const char *column) const
{
    const Field *f = m_rows.FindField(QLatin1String(column));
    return f && f->AsBoolean();
}

QObject *StoredFormLoader::component(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    const QPointer<QObject> found = m_names.value(name.toUpper());
    if (found && found->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return found;
    // Renamed or freed since the walk: the form is searched again.
    return found ? script::findNamedChild(m_form, name) : nullptr;
}

void StoredFormLoader::CreateStoredComponent()
{
    const QString name = text("OBJEADI");
    if (!IsIdentifier(name))
        nvx::refuse(QStringLiteral("'%1' is not a valid component name").arg(name));
    QObject *c = component(name);
    if (!c) {
        c = CreateDesignComponent(text("CLASSNAME"), m_form);
        if (!c)
            return;
        c->setObjectName(name);
        remember(c);
        ApplyDataBinding(c);
    }
    if (auto *control = qobject_cast<QWidget *>(c))
        ApplyGeometry(control);
}

void StoredFormLoader::ApplyDataBinding(QObject *c)
{
    if (QObject *binding = dataBindingOf(c))
        bindData(c, binding);
    if (isComboBox(c))
        setDesignProperty(c, QStringLiteral("Properties.Items"), textLines(text("SECIMLISTESI")));
    if (isLookupComboBox(c))
        applyLookup(c);
}

void StoredFormLoader::bindData(QObject *c, QObject *binding)
{
    const QString field = text("ALANADI");
    setBindingField(binding, field);
    const QString sourceName = text("TABLOADI");
    auto *source = sourceName.isEmpty() ? nullptr : qobject_cast<DataSource *>(component(sourceName));
    if (!source)
        return;
    if (DataSet *ds = source->dataSet(); ds && !ds->FindField(field)) {
        CreateStoredField(ds);
        if (ds->Active() && !field.isEmpty() && !ds->FindField(field))
            nvx::refuse(QStringLiteral("%1: Field '%2' not found").arg(c->objectName(), field));
    }
    setBindingSource(binding, source);
}

void StoredFormLoader::CreateStoredField(DataSet *ds)
{
    if (!ds->hasPersistentFields())
        return;
    if (QObject *field = CreateDesignField(text("ALANTIPI"), ds, text("ALANADI"), number("ALANUZUNLUK"), text("ALANETIKETI")))
        remember(field);
}

void StoredFormLoader::applyLookup(QObject *c)
{
    const QString sourceName = text("LVERIKAYNAGI");
    auto *list = sourceName.isEmpty() ? nullptr : qobject_cast<DataSource *>(component(sourceName));
    if (!list && !text("LTABLOSQL").isEmpty()) {
        list = makeListSource(text("LTABLOSQL"));
        m_designer.noteListUser(c);
    }
    setDesignProperty(c, QStringLiteral("Properties.ListSource"), QVariant::fromValue<QObject *>(list));
    if (list && list->dataSet()) {
        setDesignProperty(c, QStringLiteral("Properties.ListFieldNames"), text("LLISTEALANI"));
        setDesignProperty(c, QStringLiteral("Properties.KeyFieldNames"), text("LKEYALANI"));
    }
}

// The list of a lookup whose source the form lacks, made from the stored SQL and owned by the
// designer.
DataSource *StoredFormLoader::makeListSource(const QString &sql)
{
    auto *ds = new TADODataSet(&m_designer);
    ds->setConnection(m_designer.Connection());
    ds->CommandText = sql;
    m_designer.MakeUniqueName(ds);
    remember(ds);
    ds->Open();
    auto *source = new TDataSource(&m_designer, ds);
    m_designer.MakeUniqueName(source);
    remember(source);
    return source;
}

void StoredFormLoader::ApplyGeometry(QWidget *control)
{
    // Every number is read before anything changes, so a row with a text in one changes nothing.
    const QRect r(number("SOL"), number("UST"), number("GENISLIK"), number("YUKSEKLIK"));
    const bool visible = flag("GORUNUR");
    const int order = number("SIRALAMA");
    control->setGeometry(r);
    control->setVisible(visible);
    if (control->inherits("TcxLabel"))
        setCaption(control, text("CAPTION"));
    if (order != 0 && isTabStop(control))
        m_tabTargets << TabTarget{control, order};
}

void StoredFormLoader::SetStoredParent()
{
    const QString name = text("OBJEADI");
    auto *control = qobject_cast<QWidget *>(component(name));
    if (!control)
        return;
    QObject *named = component(text("PARENT"));
    QWidget *target = isWindowed(named) ? static_cast<QWidget *>(named) : m_form;
    if (target == control || control->isAncestorOf(target))
        nvx::refuse(QStringLiteral("Control '%1' cannot be its own parent").arg(control->objectName()));
    if (control->parentWidget() == target)
        return;
    const bool hidden = control->isHidden();
    control->setParent(target);
    control->setVisible(!hidden);
}

void StoredFormLoader::applyTabOrders()
{
    QList<QWidget *> parents;
    for (const TabTarget &t : m_tabTargets)
        if (t.control && t.control->parentWidget() && !parents.contains(t.control->parentWidget()))
            parents << t.control->parentWidget();
    for (QWidget *parent : parents) {
        QList<std::pair<QWidget *, int>> placed;
        for (const TabTarget &t : m_tabTargets)
            if (t.control && t.control->parentWidget() == parent)
                placed << std::make_pair(t.control.data(), t.order);
        arrangeTabOrder(parent, placed);
    }
}

} // namespace core

void TMoravinDesigner::ApplyStoredForm()
{
    if (!Connection()) {
        nvx::dialogs().message(nvx::MsgKind::Info, QStringLiteral("Connection not defined."));
        return;
    }
    core::RegisterDesignClasses();
    QWidget *form = ownerForm();
    if (!form)
        return;
    {
        core::DataSet rows;
        rows.setConnection(Connection());
        rows.CommandText = QStringLiteral("SELECT * FROM FORMDETAY WHERE FORMDETAY.FORMADI = ") + SqlQuote(form->objectName());
        rows.Open();
        if (!rows.IsEmpty()) {
            core::StoredFormLoader loader(*this, form, rows);
            for (rows.First(); !rows.Eof(); rows.Next())
                nvx::guarded([&] { loader.CreateStoredComponent(); });
            try {
                for (rows.First(); !rows.Eof(); rows.Next())
                    loader.SetStoredParent();
            } catch (...) {
                loader.applyTabOrders();
                throw;
            }
            loader.applyTabOrders();
        }
    }
    LoadFormScript();
}
