// The inspector window: its tabs, its life, and how design mode makes and wires it.
#include "formtools/inspector/tfobjectinspector.h"

#include "core/formdesign/moravindesigner.h"
#include "formtools/designer/tedesigner.h"
#include "formtools/inspector/teinspector.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "platform/windowkeeper.h"

#include <QCloseEvent>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

// A QPointer, so it reads null once the window is destroyed. OpenObjectInspector sets it, and the
// destructor and FormClose clear it only while it still points at that window, so an older window
// closing never unsets a newer one.
QPointer<TFObjectInspector> FObjectInspector;

TFObjectInspector::TFObjectInspector(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FObjectInspector"));
    setWindowTitle(QStringLiteral("Object Inspector"));
    resize(280, 480);
    nvx::closeOnEscape(this); // no close command of its own: Escape or the platform's target
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(5, 5, 5, 5); // the border
    tbc1 = new QWidget(this);
    tbc1->setObjectName(QStringLiteral("tbc1"));
    main->addWidget(tbc1);
    auto *tabs = new QVBoxLayout(tbc1);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    tbc1Tabs = new QTabBar(tbc1);
    tbc1Tabs->setObjectName(QStringLiteral("tbc1Tabs"));
    // The tab order is the mode: tbc1Change passes the current index to setMode, so 0 is Propertys
    // and 1 is Events.
    tbc1Tabs->addTab(QStringLiteral("Propertys"));
    tbc1Tabs->addTab(QStringLiteral("Events"));
    tabs->addWidget(tbc1Tabs);
    main->addWidget(nvx::closeButton(this), 0, Qt::AlignRight);
    connect(tbc1Tabs, &QTabBar::currentChanged, this, [this] { tbc1Change(); });
}

TFObjectInspector::~TFObjectInspector()
{
    if (FObjectInspector == this)
        FObjectInspector = nullptr;
}

// Reparents the inspector into tbc1 and appends it below the tab bar with stretch 1, so it fills
// the space the tabs leave; a null inspector only clears the pointer.
void TFObjectInspector::setInspector(TEInspector *inspector)
{
    Inspector = inspector;
    if (!inspector)
        return;
    inspector->setParent(tbc1);
    // The cast relies on the constructor having given tbc1 a QVBoxLayout.
    static_cast<QVBoxLayout *>(tbc1->layout())->addWidget(inspector, 1);
    inspector->show();
}

QWidget *TFObjectInspector::designedForm() const
{
    return Inspector ? Inspector->form() : nullptr;
}

void TFObjectInspector::showEvent(QShowEvent *event)
{
    // Wired on every show, so the callbacks are in place before the window is seen.
    wireInspector();
    QWidget::showEvent(event);
}

// Points the inspector's four callbacks at this window's handlers, replacing any set before, then
// refreshes so buttons and lists are asked for again.
void TFObjectInspector::wireInspector()
{
    if (!Inspector)
        return;
    Inspector->OnUpdate = [this](TEInspector &i) { InspectorUpdate(i); };
    Inspector->OnGetButtonType = [this](TEInspector &i, const QString &path, formtools::InspectorButton &type) {
        InspectorGetButtonType(i, path, type);
    };
    Inspector->OnGetValuesList = [this](TEInspector &i, const QString &path, QStringList &values) {
        InspectorGetValuesList(i, path, values);
    };
    Inspector->OnSetValue = [this](TEInspector &i, const QString &path, QString &value, bool &handled) {
        InspectorSetValue(i, path, value, handled);
    };
    Inspector->refresh();
}

void TFObjectInspector::InspectorUpdate(TEInspector &inspector)
{
    // Without a designer nothing happens; otherwise the selection handles are placed again and the
    // designed root is repainted.
    if (TEDesigner *designer = inspector.Designer()) {
        designer->placeHandles();
        if (designer->Root())
            designer->Root()->update();
    }
}

void TFObjectInspector::tbc1Change()
{
    if (!Inspector)
        return;
    // The mode switch is bracketed so it is applied as one update.
    Inspector->beginUpdate();
    Inspector->setMode(tbc1Tabs->currentIndex());
    Inspector->endUpdate();
}

void TFObjectInspector::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Accepting first lets the close proceed; FormClose then frees the window.
    FormClose();
}

void TFObjectInspector::FormClose()
{
    if (FObjectInspector == this)
        FObjectInspector = nullptr;
    // deleteLater, because this runs inside the window's own close event.
    deleteLater();
}

void OpenObjectInspector(TMoravinDesigner &designer, bool show)
{
    auto *inspector = qobject_cast<TEInspector *>(designer.Inspector());
    // A window is made only when the designer has no inspector yet. The wiring below runs on every
    // call, so a later call still hands the current scripter, script window, root and designer to
    // the existing inspector.
    if (!inspector) {
        auto *window = new TFObjectInspector;
        nvx::belongTo(window, designer.ownerForm());
        FObjectInspector = window;
        designer.setInspectorForm(window);
        // Owned by the application, but of no use once the form is gone.
        QObject::connect(&designer, &QObject::destroyed, window, &QObject::deleteLater);
        inspector = new TEInspector;
        window->setInspector(inspector);
        window->Connection = designer.Connection();
        designer.setInspector(inspector);
        if (show)
            window->show();
    }
    inspector->setScripter(designer.Scripter());
    inspector->setEditor(qobject_cast<TFDebugForm *>(designer.ScriptForm()));
    inspector->setRoot(qobject_cast<QWidget *>(designer.Root()));
    inspector->MultiSelect = true;
    inspector->setDesigner(qobject_cast<TEDesigner *>(designer.FormDesigner()));
}
