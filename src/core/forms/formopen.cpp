/*
 * Opens forms by class name and decides how each is shown and when it is freed. RunModal shows a
 * form modally through an installed runner, through QDialog::exec, or through a local event loop
 * that ends when the form hides or is destroyed. ShowFormModal frees its form after every run.
 * OpenForm checks the user level and rights and prepares a list form's dataset for the mode; it
 * then either hands the form to the host as a tab, which it then keeps, or runs it modally and
 * frees it. The caller's variable points at the form while it lives and is set back to null when
 * the opener frees it.
 */
#include "core/forms/formopen.h"

#include "core/dataset/ddset.h"
#include "core/forms/formhost.h"
#include "core/forms/formregistry.h"
#include "core/forms/rights.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QStackedWidget>
#include <QTabWidget>

QPointer<QWidget> FormTabs;
QString SelectedKeyValue;
QString DefinedFormName;

namespace core {

namespace {

ModalRunner g_modalRunner;
bool g_terminateRequested = false;

// Waits until a non-dialog form hides or goes.
int runWidgetModal(QWidget *form)
{
    // The form may delete itself while the loop runs, for example by closing with
    // WA_DeleteOnClose, so it is reached only through this guard afterwards.
    QPointer<QWidget> guard(form);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    QEventLoop loop;
    struct Watcher : QObject {
        QEventLoop *loop;
        // Returning false lets the Hide event still reach the form; the filter only watches.
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    form->installEventFilter(&watcher);
    // A form deleted without hiding first would otherwise leave the loop running.
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // A destroyed form has no ModalResult left to read, so the result is 0.
    if (!guard)
        return 0;
    guard->removeEventFilter(&watcher);
    // A form that never set ModalResult yields 0 from toInt.
    return guard->property("ModalResult").toInt();
}

} // namespace

void SetModalRunner(ModalRunner runner)
{
    g_modalRunner = std::move(runner);
}

int RunModal(QWidget *form)
{
    // An installed runner takes every form, dialogs included.
    if (g_modalRunner)
        return g_modalRunner(form);
    if (auto *dialog = qobject_cast<QDialog *>(form))
        return dialog->exec();
    return runWidgetModal(form);
}

QWidget *FindOpenForm(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    // A form of the name may stay shown below a new one of it: the one on top is meant.
    if (QWidget *top = QApplication::activeModalWidget(); top && top->objectName() == name)
        return top;
    // Looks in the host first, then through all top-level windows; the first window with the name
    // wins.
    if (QWidget *w = CurrentFormHost()->FindForm(name))
        return w;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void TerminateApplication()
{
    g_terminateRequested = true;
    // exit only ends the running event loop; the flag stays set until ClearTerminateRequest, so
    // code after the loop can tell that an end was asked for.
    QCoreApplication::exit(0);
}

bool TerminateRequested()
{
    return g_terminateRequested;
}

void ClearTerminateRequest()
{
    g_terminateRequested = false;
}

} // namespace core

namespace {

QWidget *createForm(const QString &className)
{
    QWidget *form = core::CreateFormByClass(className);
    if (!form)
        nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: ") + className);
    return form;
}

void setVariable(QPointer<QWidget> *variable, QWidget *form)
{
    if (variable)
        *variable = form;
}

QString userGroup()
{
    // Without the data module, the rights checks get an empty group.
    return FSDM ? FSDM->UserGroup : QString();
}

QString refusalText(const QString &standard)
{
    // A configured NoRightsMessage replaces every refusal text built by the callers.
    return NoRightsMessage.isEmpty() ? standard : NoRightsMessage;
}

// Frees a form; one that survives is hidden.
void freeForm(QWidget *form)
{
    try {
        delete form;
    } catch (...) {
        form->hide();
    }
}

// Frees an open form before another of its Name is opened. One still shown modally is a window
// below the new one, often the form whose own command asks for it (a user menu item of it): it
// stays as it is, the new form opens above it, and closing the new one leaves it in front again.
void freeOpenForm(QWidget *form)
{
    // A form that is hidden, or shown but not modal, is freed; only a form that is visible and
    // modal stays.
    if (form->isVisible() && form->isModal())
        return;
    freeForm(form);
}

void selectPage(QWidget *form, int page)
{
    // Only a child named PC that is a tab widget or a stacked widget has its page changed;
    // otherwise the page number is ignored.
    QWidget *pc = form->findChild<QWidget *>(QStringLiteral("PC"));
    if (auto *tabs = qobject_cast<QTabWidget *>(pc))
        tabs->setCurrentIndex(page);
    else if (auto *stack = qobject_cast<QStackedWidget *>(pc))
        stack->setCurrentIndex(page);
}

// True when the form's class or one of its bases has this name (namespaces aside).
bool derivesFrom(const QObject *form, const char *className)
{
    const QLatin1String wanted(className);
    for (const QMetaObject *m = form->metaObject(); m; m = m->superClass()) {
        const QLatin1String name(m->className());
        // For example, a class named ns::TFUser is compared as TFUser; walking superClass makes
        // every subclass match too.
        const qsizetype sep = name.lastIndexOf(QLatin1String("::"));
        if ((sep < 0 ? name : name.sliced(sep + 2)) == wanted)
            return true;
    }
    return false;
}

bool isListForm(QWidget *form)
{
    // ListFormAccess is not a QObject, so qobject_cast cannot be used and dynamic_cast is needed.
    return dynamic_cast<core::ListFormAccess *>(form) != nullptr;
}

bool formRight(QWidget *form, int mode)
{
    const QString group = userGroup();
    const QString caption = form->windowTitle();
    // A form that is not a list form needs only the refresh right, whatever the mode.
    if (!isListForm(form))
        return CanRefresh(group, caption);
    if (mode == 0)
        return CanList(group, caption);
    // Every mode other than 0, including -1 for a new record and 2 for detail, passes with either
    // the refresh or the select right.
    return CanRefresh(group, caption) || CanSelect(group, caption);
}

QString andFilter(const QString &current, const QString &filter)
{
    // For example, "A=1" and "B=2" give "A=1 AND B=2", and an empty current filter gives "B=2".
    return current.isEmpty() ? filter : current + QStringLiteral(" AND ") + filter;
}

void reopenFresh(TDDSet *ds)
{
    ds->Close();
    ds->CommandText.clear();
    ds->Open();
}

// Prepares the list dataset for the mode; the filter narrows it.
void applyMode(TDDSet *ds, int mode, const QString &filter)
{
    if (mode == -1) {
        // "1=0" replaces any existing filter and selects no rows, so the new record is inserted
        // into an empty set.
        ds->eFilter = QStringLiteral("1=0");
        reopenFresh(ds);
        ds->Insert();
    } else if (mode == 1) {
        // The filter is added to the dataset's own filter; OpenForm puts the saved filter back
        // after a modal run.
        ds->eFilter = andFilter(ds->eFilter, filter);
        try {
            reopenFresh(ds);
        } catch (const core::DbError &) {
            AddMissingTableFields(ds);
            reopenFresh(ds);
        }
        // When no record matches the filter, the user is warned and a new record is inserted
        // instead of editing.
        if (ds->IsEmpty()) {
            ShowWarning(QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!"));
            ds->Insert();
        } else {
            ds->Edit();
        }
    } else if (!filter.isEmpty()) {
        if (ds->Active())
            ds->Close();
        ds->eFilter = andFilter(ds->eFilter, filter);
    }
}

} // namespace

void EnsureFormTabs()
{
    // Keeps the host's bar in the global FormTabs.
    FormTabs = core::CurrentFormHost()->EnsureFormTabs();
}

int ShowFormModal(const QString &className, QPointer<QWidget> *variable, int page)
{
    QWidget *form = createForm(className);
    setVariable(variable, form);
    int result = 0;
    try {
        // The level check runs inside the try, so on refusal the catch below frees the form and
        // clears the variable before rethrowing.
        if (derivesFrom(form, "TFUser") && UserLevel < 5)
            nvx::refuse(QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır"));
        selectPage(form, page);
        bool granted = true;
        // Rights are checked only for forms derived from TFSimple or TFStdAdo: page 0 needs the
        // list right, any other page needs the refresh right.
        if (RightsActive && (derivesFrom(form, "TFSimple") || derivesFrom(form, "TFStdAdo"))) {
            const QString caption = form->windowTitle();
            granted = page != 0 ? CanRefresh(userGroup(), caption) : CanList(userGroup(), caption);
        }
        // A refused form is never shown and result stays 0; it is still freed below.
        if (granted)
            result = core::RunModal(form);
        else
            ShowInfo(refusalText(userGroup() + QStringLiteral(" Kodlu Grup veya Kullanicinin ") + form->windowTitle()
                                 + QStringLiteral(" Formunu Acma Yetkisi Yok")));
    } catch (...) {
        freeForm(form);
        setVariable(variable, nullptr);
        throw;
    }
    freeForm(form);
    setVariable(variable, nullptr);
    return result;
}

int OpenForm(const QString &className, QPointer<QWidget> *variable, int mode, const QString &filter, bool modal)
{
    const QString name = core::FormInstanceName(className);
    // A form becomes a tab only when it is opened non-modally while MdiMode is on; every other
    // opening is modal.
    const bool asTab = !modal && MdiMode;
    if (asTab) {
        EnsureFormTabs();
        // An open tab form of the same name is brought forward instead; its mode and filter are
        // left as they are, and the result is 0.
        if (QWidget *open = core::FindOpenForm(name)) {
            core::CurrentFormHost()->ActivateForm(open);
            setVariable(variable, open);
            return 0;
        }
    } else if (QWidget *open = core::FindOpenForm(name)) {
        freeOpenForm(open);
    }
    QWidget *form = createForm(className);
    // The user form asks for the level whichever opener shows it (a user menu opens it here).
    if (derivesFrom(form, "TFUser") && UserLevel < 5) {
        // The form is freed before the refusal, while the variable is not yet set.
        freeForm(form);
        nvx::refuse(QStringLiteral("Yetki Seviyeniz 4 ten büyük olmalıdır"));
    }
    QPointer<QWidget> guard(form);
    setVariable(variable, form);
    BranchFilter = QStringLiteral(" 1=1 ");
    auto *list = dynamic_cast<core::ListFormAccess *>(form);
    if (list) {
        // The form receives the absolute value, so mode -1 reaches it as 1; the sign is used only
        // by applyMode.
        list->setOpenMode(qAbs(mode));
        list->setModalOpen(!asTab);
    }
    const QString caption = form->windowTitle();
    if (RightsActive && !formRight(form, mode)) {
        const QString text = refusalText(userGroup() + QStringLiteral(" Kodlu Grup veya Kullanıcının ") + caption
                                         + QStringLiteral(" Formunu Açma Yetkisi Yok"));
        freeForm(form);
        setVariable(variable, nullptr);
        ShowInfo(text);
        return 0;
    }
    SelectedKeyValue.clear();
    TDDSet *ds = list ? list->ListDataSet() : nullptr;
    // Saved before applyMode so that a modal run can restore the dataset's filter; a tab form
    // keeps the narrowed filter.
    const QString savedFilter = ds ? ds->eFilter : QString();
    try {
        if (ds)
            applyMode(ds, mode, filter);
        else
            RegisterFormName(caption);
        if (asTab) {
            // From here the host keeps the form, and it is deleted when closed; the variable keeps
            // pointing at it and turns null when it goes.
            core::CurrentFormHost()->AddFormTab(form, caption);
            return 0;
        }
        const int result = core::RunModal(form);
        // The guard is null when the form deleted itself during the run, and then neither the
        // filter nor the form is touched.
        if (ds && guard)
            ds->eFilter = savedFilter;
        freeForm(guard);
        setVariable(variable, nullptr);
        return result;
    } catch (...) {
        // A tab form already placed in the host's stack has a parent and stays; a form that failed
        // before being placed is freed. For example, an error inside applyMode frees the form.
        if (!asTab || !guard || !guard->parentWidget()) {
            freeForm(guard);
            setVariable(variable, nullptr);
        }
        throw;
    }
}
