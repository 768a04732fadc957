/*
 * Rebuilds a form from its FORMDETAY rows, then loads its script. ApplyStoredForm walks the rows
 * twice through one StoredFormLoader. The first pass finds or creates each row's component, binds
 * its data and sets its geometry. The second pass moves each control onto its named parent; this
 * needs a second pass because a parent may come from a later row. Tab orders are then applied
 * among the final siblings. The loader keeps a map of names from one walk of the form, adding what
 * the rows make, and collects each failed row as a fault so one message can list them all.
 */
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

#include <algorithm>
#include <climits>

namespace core {

namespace {

// Qt walks a widget's ancestors in much of what it does (its window, its effects, its focus) and
// its descendants when it moves it: stored controls nest no deeper than this below the form, so
// a form of any number of rows opens in time of its rows.
constexpr int kMostControlDepth = 64;

// Levels from the form down to the widget, counted no further than past the bound.
int depthBelow(const QWidget *form, const QWidget *w)
{
    // Steps up from the widget until the form is reached. When the widget is the form the result
    // is 0, and the count stops at 65 once the bound is passed.
    int depth = 0;
    for (; w && w != form && depth <= kMostControlDepth; w = w->parentWidget())
        ++depth;
    return depth;
}

// Levels of widgets from this one down, counted no further than past the bound.
int heightOf(const QWidget *w)
{
    // Breadth first, one level per round. A widget with no child widgets is 1, and with one child
    // that has none it is 2.
    QList<const QWidget *> level{w};
    int height = 0;
    while (!level.isEmpty() && height <= kMostControlDepth) {
        ++height;
        QList<const QWidget *> below;
        for (const QWidget *x : std::as_const(level))
            for (const QObject *c : x->children())
                if (c->isWidgetType())
                    below << static_cast<const QWidget *>(c);
        level = below;
    }
    return height;
}

} // namespace

StoredFormLoader::StoredFormLoader(TMoravinDesigner &designer, QWidget *form, DataSet &rows)
    : m_designer(designer)
    , m_form(form)
    , m_rows(rows)
{
    // Every row looks up two or three names; one walk of the form serves them all.
    QList<QObject *> level{form};
    // Breadth first, so when two components share a name in any case, the shallower one is kept.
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
    // An entry whose object has been freed reads as null and can be replaced.
    if (!name.isEmpty() && !m_names.value(name))
        m_names.insert(name, component);
}

QString StoredFormLoader::text(const char *column) const
{
    const Field *f = m_rows.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

int StoredFormLoader::number(const char *column, int lowest, int highest) const
{
    const Field *f = m_rows.FindField(QLatin1String(column));
    // A missing or null column gives 0 without the range check.
    if (!f || f->IsNull())
        return 0;
    const QVariant v = f->Value();
    bool ok = false;
    // The value is read through its text, so " 120 " gives 120, while "12.5" or "abc" are refused.
    // The refusal becomes the row's fault through forRow.
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT_MIN || n > INT_MAX)
        nvx::refuse(QStringLiteral("%1 sayı değil: '%2'").arg(QLatin1String(column), v.toString()));
    if (n < lowest || n > highest)
        nvx::refuse(QStringLiteral("%1 %2 ile %3 arasında olmalı: '%4'")
                        .arg(QLatin1String(column)).arg(lowest).arg(highest).arg(v.toString()));
    return int(n);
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
    // The cached object is used only while it still carries the asked name. A name never met gives
    // null without a search.
    if (found && found->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return found;
    // Renamed or freed since the walk: the form is searched again.
    return found ? script::findNamedChild(m_form, name) : nullptr;
}

void StoredFormLoader::CreateStoredComponent()
{
    const QString name = text("OBJEADI");
    // Checked first, so a row with a bad name creates nothing.
    if (!IsIdentifier(name))
        nvx::refuse(QStringLiteral("'%1' is not a valid component name").arg(name));
    QObject *c = component(name);
    // A component already on the form keeps its binding; only its geometry is applied again.
    if (!c) {
        c = CreateDesignComponent(text("CLASSNAME"), m_form);
        if (!c)
            nvx::refuse(QStringLiteral("'%1' sınıfı tanınmıyor").arg(text("CLASSNAME")));
        c->setObjectName(name);
        // The new component is remembered so that later rows naming it as PARENT or TABLOADI find
        // it.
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
    // The field is set on the binding even when no data source is then found.
    setBindingField(binding, field);
    const QString sourceName = text("TABLOADI");
    auto *source = sourceName.isEmpty() ? nullptr : qobject_cast<DataSource *>(component(sourceName));
    if (!source)
        return;
    // When the dataset lacks the field, a persistent field is made from the row. If the dataset is
    // open and still lacks the field, the row is refused and the binding gets no source.
    if (DataSet *ds = source->dataSet(); ds && !ds->FindField(field)) {
        CreateStoredField(ds);
        if (ds->Active() && !field.isEmpty() && !ds->FindField(field))
            nvx::refuse(QStringLiteral("%1: Field '%2' not found").arg(c->objectName(), field));
    }
    setBindingSource(binding, source);
}

void StoredFormLoader::CreateStoredField(DataSet *ds)
{
    // Datasets without persistent fields get no field from the row.
    if (!ds->hasPersistentFields())
        return;
    if (QObject *field = CreateDesignField(text("ALANTIPI"), ds, text("ALANADI"), number("ALANUZUNLUK"), text("ALANETIKETI")))
        remember(field);
}

void StoredFormLoader::applyLookup(QObject *c)
{
    const QString sourceName = text("LVERIKAYNAGI");
    auto *list = sourceName.isEmpty() ? nullptr : qobject_cast<DataSource *>(component(sourceName));
    // A source named on the form takes precedence; the stored SQL is used only when there is none.
    if (!list && !text("LTABLOSQL").isEmpty()) {
        list = makeListSource(text("LTABLOSQL"));
        m_designer.noteListUser(c);
    }
    // ListSource is set even when null. The list and key field names follow only when there is a
    // dataset to take them.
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
    // The dataset is opened before its source is made. Both are named uniquely and remembered, so
    // later rows can name them.
    ds->Open();
    auto *source = new TDataSource(&m_designer, ds);
    m_designer.MakeUniqueName(source);
    remember(source);
    return source;
}

void StoredFormLoader::ApplyGeometry(QWidget *control)
{
    // Every number is read before anything changes, so a row with a text in one changes nothing.
    // A widget is at most QWIDGETSIZE_MAX on a side, so no edge of the rectangle overflows.
    const auto coordinate = [this](const char *column) { return number(column, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
    // QRect takes left, top, width and height in that order: SOL 10, UST 20, GENISLIK 100 and
    // YUKSEKLIK 30 give a rectangle from (10,20) to (109,49).
    const QRect r(coordinate("SOL"), coordinate("UST"), coordinate("GENISLIK"), coordinate("YUKSEKLIK"));
    const bool visible = flag("GORUNUR");
    const int order = number("SIRALAMA");
    control->setGeometry(r);
    control->setVisible(visible);
    if (control->inherits("TcxLabel"))
        setCaption(control, text("CAPTION"));
    // An order of 0 means none. Only tab-stop controls are recorded, and they are ordered after
    // pass 2, once parents are final.
    if (order != 0 && isTabStop(control))
        m_tabTargets << TabTarget{control, order};
}

void StoredFormLoader::SetStoredParent()
{
    const QString name = text("OBJEADI");
    auto *control = qobject_cast<QWidget *>(component(name));
    if (!control)
        return;
    const QString parentName = text("PARENT");
    QObject *named = component(parentName);
    // A PARENT that is empty, unknown or not windowed puts the control on the form.
    QWidget *target = isWindowed(named) ? static_cast<QWidget *>(named) : m_form;
    // Placing a control inside itself or inside one of its own descendants would make a cycle.
    if (target == control || control->isAncestorOf(target))
        nvx::refuse(QStringLiteral("Control '%1' cannot be its own parent").arg(control->objectName()));
    if (control->parentWidget() != target) {
        // For example, a target at depth 63 and a control of height 2 give 65, which is refused,
        // and the control stays where it was.
        if (depthBelow(m_form, target) + heightOf(control) > kMostControlDepth)
            nvx::refuse(QStringLiteral("denetimler en çok %1 düzey iç içe olabilir; denetim yerinde kaldı").arg(kMostControlDepth));
        // Qt hides a widget whose parent changes, so its earlier shown or hidden state is
        // restored.
        const bool hidden = control->isHidden();
        control->setParent(target);
        control->setVisible(!hidden);
    }
    // On the form all the same, and said.
    if (target == m_form && !parentName.isEmpty() && parentName.compare(m_form->objectName(), Qt::CaseInsensitive) != 0)
        nvx::refuse(QStringLiteral("üst denetim '%1' formda yok; denetim forma kondu").arg(parentName));
}

QString StoredFormLoader::rowName() const
{
    const QString id = text("FORMDETAYID");
    return QStringLiteral("satır %1 (%2)").arg(id.isEmpty() ? QStringLiteral("?") : id, text("OBJEADI"));
}

void StoredFormLoader::addFault(const QString &reason)
{
    // The FORMDETAYID is the sort key; an empty or non-numeric id gives 0. A fault with the same
    // id and text is kept once.
    const std::pair<qint64, QString> fault{text("FORMDETAYID").toLongLong(), rowName() + QStringLiteral(": ") + reason};
    if (!m_faults.contains(fault))
        m_faults << fault;
}

QString StoredFormLoader::faultText() const
{
    if (m_faults.isEmpty())
        return QString();
    QList<std::pair<qint64, QString>> faults = m_faults;
    // A stable sort keeps faults of one row in the order they arose.
    std::stable_sort(faults.begin(), faults.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QString out = m_form->objectName() + QStringLiteral(" formunun saklı tasarımında kullanılamayan satırlar atlandı:");
    for (const auto &f : std::as_const(faults))
        out += QLatin1Char('\n') + f.second;
    return out;
}


void StoredFormLoader::applyTabOrders()
{
    // Parents are grouped in the order their first tab target appears. Targets whose control has
    // been freed are skipped.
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
    // The design classes are registered before any row can ask CreateDesignComponent for one.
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
            // A row that cannot be applied is left out; the form opens with the others, and one
            // message names the rows left out.
            core::StoredFormLoader loader(*this, form, rows);
            // Every component must exist before pass 2 can parent them by name.
            for (rows.First(); !rows.Eof(); rows.Next())
                loader.forRow([&] { loader.CreateStoredComponent(); });
            for (rows.First(); !rows.Eof(); rows.Next())
                loader.forRow([&] { loader.SetStoredParent(); });
            loader.applyTabOrders();
            const QString faults = loader.faultText();
            if (!faults.isEmpty())
                nvx::dialogs().message(nvx::MsgKind::Warning, faults);
        }
    }
    // Runs even when the form has no FORMDETAY rows.
    LoadFormScript();
}
