/*
 * Loads a form's script and its event bindings from the form's FORMLAR row, and turns the bindings
 * back into text. LoadFormScript reads FSCRIPT and SCRIPTEVENTS, compiles the source, and then
 * passes the events text to BindScriptEvents, which splits each line and binds it through the
 * scripter's broker. BuildScriptEventsText writes the bindings back out in the same line format.
 * The script is compiled before binding because binding checks each routine against the compiled
 * script.
 */
#include "core/formdesign/scriptevents.h"

#include "core/dataset/dataset.h"
#include "core/dialogs/utilities.h"
#include "core/formdesign/moravindesigner.h"
#include "core/fsdm/sqlroutines.h"
#include "core/script/eventbroker.h"
#include "core/script/hostmembers.h"
#include "platform/dialogs.h"

#include <QRegularExpression>
#include <QWidget>

namespace {

struct BindingLine {
    QString component;
    QString event;
    QString routine;
};

// Split at the first comma, and what follows at its first comma: the routine keeps any further
// commas. A line without commas is all routine, as the class library's Copy/Pos split gives it.
BindingLine splitLine(const QString &line)
{
    BindingLine b;
    // For "Btn,OnClick,Run,Now", first is 3, rest is "OnClick,Run,Now" and second is 7, so the
    // routine is "Run,Now". A missing comma gives -1, so left(0) is empty and mid(0) is the whole
    // text.
    const int first = int(line.indexOf(QLatin1Char(',')));
    b.component = line.left(qMax(first, 0));
    const QString rest = line.mid(first + 1);
    const int second = int(rest.indexOf(QLatin1Char(',')));
    b.event = rest.left(qMax(second, 0));
    b.routine = rest.mid(second + 1);
    return b;
}

QObject *componentOf(QWidget *form, const QString &name)
{
    if (name.compare(form->objectName(), Qt::CaseInsensitive) == 0)
        return form;
    return script::findNamedChild(form, name);
}

} // namespace

QString BuildScriptEventsText(const TMoravinDesigner *designer)
{
    TEScripter *scripter = designer ? designer->Scripter() : nullptr;
    if (!scripter)
        return QString();
    QString text;
    // Only the bindings made for this scripter are written, in the broker's order, and each line
    // ends with CR LF.
    for (const script::EventBroker::Binding &b : scripter->broker().bindings())
        if (b.engine == scripter)
            text += b.instance->objectName() + QLatin1Char(',') + b.event + QLatin1Char(',') + b.routine
                    + QStringLiteral("\r\n");
    return text;
}

void BindScriptEvents(QWidget *form, const QString &text, script::Engine &scripter)
{
    if (text.isEmpty() || !form)
        return;
    // Accepts CR LF, a lone CR or a lone LF. Empty parts, such as the one after the last CR LF,
    // are skipped.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString &line : text.split(breaks, Qt::SkipEmptyParts)) {
        const BindingLine b = splitLine(line);
        // The routine is checked before the component is looked up, so a missing routine stops the
        // run even on a line whose component the form lacks. Lines before it stay bound.
        if (!scripter.hasRoutine(b.routine))
            script::missingRoutine(b.routine);
        const script::BindMode mode = script::EventBroker::modeFor(scripter, b.routine);
        if (QObject *instance = componentOf(form, b.component))
            scripter.broker().bind(instance, b.event, b.routine, &scripter, mode);
    }
}

bool HasPublishedProperty(const QObject *object, const QString &name)
{
    return HasPublishedProp(object, name);
}

bool RunStandardRoutine(TMoravinDesigner *designer, const QString &routine)
{
    TEScripter *scripter = designer ? designer->Scripter() : nullptr;
    if (!scripter || !scripter->hasRoutine(routine))
        return false;
    // The result is true once the routine exists, whether or not the call then fails.
    nvx::guarded([&] { scripter->callRoutine(routine); });
    return true;
}

void TMoravinDesigner::LoadFormScript()
{
    QWidget *form = ownerForm();
    if (!form || !Connection())
        return;
    QString source;
    QString events;
    {
        // This dataset lives only inside the block, so it is closed before the script is compiled.
        core::DataSet row;
        row.setConnection(Connection());
        row.CommandText = QStringLiteral("SELECT * FROM FORMLAR WHERE FORMADI=") + SqlQuote(form->objectName());
        row.Open();
        // Without a FORMLAR row for the form, the scripter is not even created.
        if (row.IsEmpty())
            return;
        if (const core::Field *f = row.FindField(QStringLiteral("FSCRIPT")))
            source = f->AsString();
        if (const core::Field *f = row.FindField(QStringLiteral("SCRIPTEVENTS")))
            events = f->AsString();
    }
    if (!Scripter())
        InitScripter();
    TEScripter &scripter = *Scripter();
    if (!source.isEmpty()) {
        scripter.setSource(source);
        scripter.compile();
    }
    if (!events.isEmpty())
        BindScriptEvents(form, events, scripter);
}
