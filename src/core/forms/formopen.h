#pragma once
// The form openers of the framework data module: a modal opener that creates, shows and frees a
// form; the list-form opener (as a tab of the main form or modal, in one of four modes, with a
// filter); the opener of forms defined in FORMLAR; and the collection of form captions in
// Users.Cfg. Forms are created by class name through the form registry (formregistry.h).
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class TDDSet;

// The openers' globals.
extern QPointer<QWidget> FormTabs;  // the bar of open forms, once created
extern QString SelectedKeyValue;    // left by a list form closed in selection mode; cleared by every opening
extern QString DefinedFormName;     // the FORMLAR row being opened by OpenDefinedForm

namespace core {

// What the openers need of a list form (the two list-and-record form bases implement it).
class ListFormAccess
{
public:
    virtual ~ListFormAccess() = default;
    // The main dataset, the one of the list grid DBG.
    virtual TDDSet *ListDataSet() = 0;
    // Open mode: 1 new record or edit, 0 list, 2 detail (the openers pass the absolute value).
    virtual void setOpenMode(int mode) = 0;
    virtual void setModalOpen(bool modal) = 0;
};

// Shows a form modally and returns its result. Default: QDialog::exec(), or for another widget
// a local event loop until it hides, with the result from its "ModalResult" property.
using ModalRunner = std::function<int(QWidget *form)>;
// Replaces the runner (tests answer modal forms); an empty one restores the default.
void SetModalRunner(ModalRunner runner);
int RunModal(QWidget *form);

// The open form with this Name: in the form host, else among the top-level windows.
QWidget *FindOpenForm(const QString &name);

// Asks the application to end (the login form does when no user logged in).
void TerminateApplication();
bool TerminateRequested();
void ClearTerminateRequest();

} // namespace core

// Opens modally; the page number selects the page of a child "PC". TFUser needs level 5.
int ShowFormModal(const QString &className, QPointer<QWidget> *variable = nullptr, int page = 0);
// mode: -1 new record, 0 list, 1 edit the record the filter selects, 2 detail. TFUser needs level 5.
// Modally (or without tabs) an open form of the same Name is freed first, unless it is itself
// shown modally: then the new form opens above it and it stays.
int OpenForm(const QString &className, QPointer<QWidget> *variable, int mode, const QString &filter, bool modal);
void OpenDefinedForm(const QString &name, int mode);
// Appends the caption to Users.Cfg beside the program while SaveFormNames is on.
void RegisterFormName(const QString &caption);
// Creates the bar of open forms of the main form when missing.
void EnsureFormTabs();
