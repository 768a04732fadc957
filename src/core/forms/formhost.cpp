#include "core/forms/formhost.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace core {

namespace {

FormHost *g_host = nullptr;
// The QPointer turns null when the default host is deleted, so the next CurrentFormHost builds a
// new one.
QPointer<DefaultFormHost> g_defaultHost;

} // namespace

void SetFormHost(FormHost *host)
{
    g_host = host;
}

FormHost *CurrentFormHost()
{
    if (g_host)
        return g_host;
    if (!g_defaultHost) {
        g_defaultHost = new DefaultFormHost;
        g_defaultHost->setObjectName(QStringLiteral("FormHost"));
        g_defaultHost->resize(1024, 768);
    }
    return g_defaultHost;
}

void ResetDefaultFormHost()
{
    // Deleting a null pointer does nothing, so a second reset, or a reset before any use, is
    // harmless.
    delete g_defaultHost.data();
}

DefaultFormHost::DefaultFormHost(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);
}

DefaultFormHost::~DefaultFormHost()
{
    // The forms go with the stack once the host is no longer one: their end must not reach it.
    for (int i = 0; i < m_stack->count(); ++i)
        disconnect(m_stack->widget(i), &QObject::destroyed, this, nullptr);
}

QWidget *DefaultFormHost::EnsureFormTabs()
{
    if (m_tabs)
        return m_tabs;
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("PCForms"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_tabs->setFixedHeight(25);
    // The stack was added first with stretch 1, so the bar sits below it at its fixed height.
    layout()->addWidget(m_tabs);
    // Only changes not blocked by a QSignalBlocker reach FormTabChange; AddFormTab and
    // ActivateForm block their own changes so that they do not run ActivateForm again.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { FormTabChange(); });
    return m_tabs;
}

void DefaultFormHost::AddFormTab(QWidget *form, const QString &caption)
{
    EnsureFormTabs();
    const QString name = form->objectName();
    // Plain widget flags make the form a page inside the stack instead of a separate top-level
    // window.
    form->setWindowFlags(Qt::Widget);
    form->setAttribute(Qt::WA_DeleteOnClose); // a tab form lives until the user closes it
    m_stack->addWidget(form);
    // The name is captured by value when the form is added, and its tab is found by that name when
    // the form goes; the host is the context, so the connection ends with the host.
    connect(form, &QObject::destroyed, this, [this, name] { removeTab(name); });
    const QSignalBlocker block(m_tabs);
    // With the signals blocked, adding the first tab or selecting it does not trigger
    // FormTabChange before the stack shows the form.
    const int index = m_tabs->addTab(caption);
    m_tabs->setTabData(index, name);
    m_tabs->setCurrentIndex(index);
    m_stack->setCurrentWidget(form);
    form->show();
    show();
}

QWidget *DefaultFormHost::FindForm(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    // Returns the first page with that name, so among pages with the same name the one added
    // earliest is found.
    for (int i = 0; i < m_stack->count(); ++i) {
        QWidget *w = m_stack->widget(i);
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

void DefaultFormHost::ActivateForm(QWidget *form)
{
    if (!form)
        return;
    if (isMinimized())
        showNormal();
    else
        show();
    m_stack->setCurrentWidget(form);
    form->show();
    const int index = tabIndexOf(form->objectName());
    // When the bar was never created, tabIndexOf gives -1, so m_tabs is not used here.
    if (index >= 0 && m_tabs->currentIndex() != index) {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    raise();
}

void DefaultFormHost::FormTabChange()
{
    if (!m_tabs || m_tabs->currentIndex() < 0)
        return;
    const QString name = m_tabs->tabData(m_tabs->currentIndex()).toString();
    QWidget *form = FindForm(name);
    // A tab whose name matches no page, for example after the form was renamed, is removed instead
    // of being shown.
    if (!form) {
        removeTab(name);
        return;
    }
    ActivateForm(form);
}

int DefaultFormHost::tabIndexOf(const QString &name) const
{
    if (!m_tabs)
        return -1;
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).toString() == name)
            return i;
    return -1;
}

void DefaultFormHost::removeTab(const QString &name)
{
    const int index = tabIndexOf(name);
    if (index >= 0)
        m_tabs->removeTab(index);
}

} // namespace core
