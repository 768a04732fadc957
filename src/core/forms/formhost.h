#pragma once
// The window that holds forms opened as tabs, with the bar of open forms ("PCForms"). The main
// form implements FormHost; until one is set, a plain window with a tab bar stands in.
#include <QPointer>
#include <QTabBar>
#include <QWidget>

class QStackedWidget;

namespace core {

class FormHost
{
public:
    virtual ~FormHost() = default;
    // Creates the bar of open forms when missing; returns it.
    virtual QWidget *EnsureFormTabs() = 0;
    // Adds a tab named like the form with the caption, shows the form and selects the tab.
    virtual void AddFormTab(QWidget *form, const QString &caption) = 0;
    // The open form with this Name, or null.
    virtual QWidget *FindForm(const QString &name) const = 0;
    // Brings the form back (restored when minimised, else shown) and selects its tab.
    virtual void ActivateForm(QWidget *form) = 0;
};

// Installs the host the openers use; null goes back to the default host.
void SetFormHost(FormHost *host);
// The installed host, else the default one (created on first use).
FormHost *CurrentFormHost();
// Frees the default host with its forms (tests start from scratch).
void ResetDefaultFormHost();

// The stand-in host: forms are pages of a stack above a bottom bar of button-style tabs.
class DefaultFormHost : public QWidget, public FormHost
{
    Q_OBJECT
public:
    explicit DefaultFormHost(QWidget *parent = nullptr);
    ~DefaultFormHost() override;

    QWidget *EnsureFormTabs() override;
    void AddFormTab(QWidget *form, const QString &caption) override;
    QWidget *FindForm(const QString &name) const override;
    void ActivateForm(QWidget *form) override;

    // The tab bar's change: shows the form of the selected tab; a tab without its form goes.
    void FormTabChange();
    QTabBar *tabBar() const { return m_tabs; }
    int tabIndexOf(const QString &name) const;

private:
    void removeTab(const QString &name);

    QStackedWidget *m_stack = nullptr;
    QPointer<QTabBar> m_tabs;
};

} // namespace core
