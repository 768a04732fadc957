// The save of a design, the closing question and the end of design mode.
#include "formtools/designer/tftoolform.h"

#include "core/dataset/dataset.h"
#include "core/dialogs/passwordchecks.h"
#include "core/formdesign/designproperties.h"
#include "core/formdesign/moravindesigner.h"
#include "core/formdesign/scriptevents.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "formtools/designer/tedesigner.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "platform/dialogs.h"

#include <QCloseEvent>

namespace {

const QString kSaveQuestion = QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz ?");

// A maximised form keeps only its state; any other its size too, each number after a literal 0
// as the stored forms have always been written.
QString windowStateSql(const QWidget *form, const QString &quotedName)
{
    if (form->isMaximized())
        return QStringLiteral("UPDATE FORMLAR SET WSTATE=2 WHERE FORMADI=") + quotedName;
    return QStringLiteral("UPDATE FORMLAR SET WSTATE=1,WIDTH=0") + QString::number(form->width())
        + QStringLiteral(",HEIGHT=0") + QString::number(form->height()) + QStringLiteral(" WHERE FORMADI=") + quotedName;
}

} // namespace

QString TFToolForm::scriptText() const
{
    if (!m_designer)
        return QString();
    if (auto *script = qobject_cast<TFDebugForm *>(m_designer->ScriptForm()))
        return script->memoText();
    return m_designer->Scripter() ? m_designer->Scripter()->source() : QString();
}

bool TFToolForm::hasUnsavedChanges() const
{
    for (const QPointer<QWidget> &c : ChangedControls)
        if (c)
            return true;
    if (!RemovedNames.isEmpty())
        return true;
    if (!m_designer)
        return false;
    // Bindings made in the inspector and routines it declared are stored by the save too.
    if (BuildScriptEventsText(m_designer) != m_savedEvents)
        return true;
    return m_designer->ScriptForm() && scriptText() != m_savedScript;
}

// Only controls of the design on a live windowed parent are rows; the form, the grab handles and
// the record panel itself never are.
void TFToolForm::writeChangedControls()
{
    QWidget *form = m_designer->ownerForm();
    const auto accept = [form](QObject *o) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->objectName().isEmpty() || w == form || TEDesigner::isGrabHandle(w)
            || w->objectName() == QLatin1String("Panel3"))
            return false;
        const QWidget *parent = w->parentWidget();
        return parent && core::isWindowed(parent) && parent->testAttribute(Qt::WA_WState_Created);
    };
    for (const QPointer<QWidget> &c : std::as_const(ChangedControls)) {
        if (!c)
            continue;
        if (!DetailSet)
            DetailSet = new core::DataSet;
        m_designer->WriteComponentRow(c, accept, *DetailSet);
    }
}

bool TFToolForm::SaveDesign()
{
    QWidget *form = m_designer ? m_designer->ownerForm() : nullptr;
    if (!form)
        return false;
    TMoravinDB *db = m_designer->Connection();
    if (!db) {
        nvx::dialogs().message(nvx::MsgKind::Info, QStringLiteral("Connection not defined"));
        return false;
    }
    // Stored designs and scripts run for every user.
    if (!CheckSystemPassword())
        return false;
    const QString name = SqlQuote(form->objectName());
    const QString script = scriptText();
    const QString events = BuildScriptEventsText(m_designer);
    // One transaction: a failure stores nothing and the lists stay for the next try.
    const bool saved = nvx::guarded([&] {
        db->inTransaction([&] {
            if (!RemovedNames.isEmpty())
                db->ExecSQL(QStringLiteral("DELETE FROM FORMDETAY WHERE FORMADI=") + name + QStringLiteral(" AND OBJEADI IN (")
                            + RemovedNames + QStringLiteral(") "));
            writeChangedControls();
            db->ExecSQL(QStringLiteral("UPDATE FORMLAR SET FSCRIPT=") + SqlQuote(script) + QStringLiteral(" WHERE FORMADI=")
                        + name);
            db->ExecSQL(QStringLiteral("UPDATE FORMLAR SET SCRIPTEVENTS=") + SqlQuote(events)
                        + QStringLiteral(" WHERE FORMADI=") + name);
            db->ExecSQL(windowStateSql(form, name));
        });
    });
    delete DetailSet;
    DetailSet = nullptr;
    if (saved) {
        RemovedNames.clear();
        ChangedControls.clear();
        m_savedScript = script;
        m_savedEvents = events;
    }
    return saved;
}

bool TFToolForm::FormCloseQuery()
{
    if (!hasUnsavedChanges())
        return true;
    switch (nvx::dialogs().ask(Translate(kSaveQuestion), true, QString(), nvx::Answer::Yes, nvx::MsgKind::Question)) {
    case nvx::Answer::Cancel: return false;
    case nvx::Answer::Yes: return SaveDesign();
    default: return true;
    }
}

void TFToolForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TFToolForm::FormClose()
{
    deleteLater();
}

// FormDestroy: the end of design mode.
TFToolForm::~TFToolForm()
{
    if (TEDesigner *d = FormDesigner())
        d->setActive(false);
    if (m_designer) {
        if (auto *script = qobject_cast<TFDebugForm *>(m_designer->ScriptForm())) {
            TEScripter *scripter = m_designer->Scripter();
            // The text goes back; an unchanged one keeps what the scripter compiled.
            if (scripter)
                scripter->setSource(script->memoText());
            script->close();
            delete script;
        }
        m_designer->setScriptForm(nullptr);
        if (QWidget *inspector = m_designer->InspectorForm())
            inspector->close();
        m_designer->setInspector(nullptr);
    }
    delete DetailSet;
    DetailSet = nullptr;
    ChangedControls.clear();
    delete m_fieldList.data();
    if (FToolForm == this)
        FToolForm = nullptr;
}
