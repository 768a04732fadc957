#pragma once
// TMoravinDesigner: the component a form carries to be altered and scripted while the program
// runs. It holds the form scripter (the form's script and its event bindings), a plain scripter
// for loose script texts, and applies the form's stored design (FORMDETAY rows) and script
// (FORMLAR.FSCRIPT, SCRIPTEVENTS) each time the form is created. Its owner is its parent: a form,
// or the framework data module, which only runs loose texts (user menu commands).
#include "core/db/moravindb.h"
#include "core/script/tescripter.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace core {
class DataSet;
}

class TMoravinDesigner : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *FormDesigner READ FormDesigner WRITE setFormDesigner)
    Q_PROPERTY(QObject *Inspector READ Inspector WRITE setInspector)
    Q_PROPERTY(TEScripter *Scripter READ Scripter)
    Q_PROPERTY(TMoravinDB *Connection READ Connection WRITE setConnection)
    Q_PROPERTY(QObject *Root READ Root WRITE setRoot)

public:
    explicit TMoravinDesigner(QObject *owner = nullptr);
    ~TMoravinDesigner() override;

    // Design mode's run-time designer and object inspector (set by the designer window).
    QObject *FormDesigner() const { return m_formDesigner; }
    void setFormDesigner(QObject *designer) { m_formDesigner = designer; }
    QObject *Inspector() const { return m_inspector; }
    void setInspector(QObject *inspector) { m_inspector = inspector; }
    // The form scripter; null until InitScripter, and always for an owner that is not a form.
    TEScripter *Scripter() const { return m_scripter; }
    // The framework connection of FORMDETAY and FORMLAR; the list form base sets it.
    TMoravinDB *Connection() const { return m_connection; }
    void setConnection(TMoravinDB *connection) { m_connection = connection; }
    // The component whose children the inspector offers (the list form's Panel3).
    QObject *Root() const { return m_root; }
    void setRoot(QObject *root) { m_root = root; }

    // The owner when it is a form; null otherwise.
    QWidget *ownerForm() const;
    // The plain scripter waiting for the next loose text; null once a run took it.
    script::Engine *PlainScripter() const { return m_plainScripter; }
    // The windows of design mode, kept by the designer window while it is open.
    QWidget *InspectorForm() const { return m_inspectorForm; }
    void setInspectorForm(QWidget *form) { m_inspectorForm = form; }
    QWidget *ScriptForm() const { return m_scriptForm; }
    void setScriptForm(QWidget *form) { m_scriptForm = form; }

    // Makes the form scripter (once, for a form owner) and a fresh plain scripter.
    void InitScripter();
    // Applies the owner form's stored rows, then its script and event bindings. A row that cannot
    // be applied (unknown class, bad name or number, parent missing or its own) is left out and
    // one message names the form and those rows; errors of the script and its bindings reach the
    // caller. Without Connection it says so and changes nothing.
    void ApplyStoredForm();
    // Compiles FORMLAR.FSCRIPT into the form scripter and binds SCRIPTEVENTS.
    void LoadFormScript();
    // Runs a loose text in the plain scripter, which is freed after the run: every text starts
    // in an engine of its own. Errors reach the caller.
    void RunScriptText(const QString &text);
    // Puts the owner form into design mode through the starter the form tools library installs
    // (designmode.h): the run-time designer on Root (the owner when nil), its tool window and the
    // script window, shown and active when show. Stored designs and scripts run for every user, so
    // StartDesign(true) asks the system password first unless the caller has just asked it.
    // Nothing happens while the form is designed.
    void StartDesign(bool show, bool passwordAsked = false);
    // Ends design mode by freeing its tool window, when one is open.
    void CloseDesigner();
    // True while FormDesigner exists and is active (its "Active" property).
    bool IsDesigning() const;

    // Gives a fresh component the first free name of its class (without the leading T) and a
    // number; false for nil, for a named component its owner does not hold, and when every
    // number up to 32768 is taken.
    bool MakeUniqueName(QObject *component);

    // Writes the component's FORMDETAY row (edited when it exists, else inserted), then those of
    // its child controls in order. accept decides for each control (children too) whether it is
    // written; without one, every named control is. Errors reach the caller.
    using RowFilter = std::function<bool(QObject *)>;
    void WriteComponentRow(QObject *component, const RowFilter &accept = {});
    // The same through a dataset of the caller's, reopened for every row (the save's DetailSet).
    void WriteComponentRow(QObject *component, const RowFilter &accept, core::DataSet &rows);

    // An editor showing a list this component made (and frees).
    void noteListUser(QObject *editor);

private:
    QPointer<QObject> m_formDesigner;
    QPointer<QObject> m_inspector;
    QPointer<TEScripter> m_scripter;
    QPointer<TMoravinDB> m_connection;
    QPointer<QObject> m_root;
    QPointer<QWidget> m_inspectorForm;
    QPointer<QWidget> m_scriptForm;
    QPointer<script::Engine> m_plainScripter;
    QList<QPointer<QObject>> m_listUsers;
};

// The framework data module's script host for user menu commands, made on first use.
class TFSDM;
TMoravinDesigner *MoravinScripterOf(TFSDM &fsdm);
