// The click of a user item and the run of its command.
#include "core/usermenu/usermenu.h"

#include "core/dataset/ddset.h"
#include "core/formdesign/moravindesigner.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/sqlroutines.h"

#include <QAction>

void UserMenuClick(QAction *item)
{
    if (!item || !FSDM)
        return;
    // The item's data holds its TDMENU row's MENUID and is put into the statement as a number.
    // Data that is not a number reads as 0.
    const qint64 tag = item->data().toLongLong();
    if (!RunSQL(QStringLiteral("SELECT KOMUT FROM TDMENU WHERE MENUID = ") + QString::number(tag)))
        return;
    // A statement that fails, or a row that has gone, ends the click here without running
    // anything.
    if (FSDM->q->Eof())
        return;
    const QString command = FSDM->q->FieldByName(QStringLiteral("KOMUT"))->AsString();
    if (command.trimmed().isEmpty())
        return;
    RunScript(command);
}

void RunScript(const QString &text)
{
    if (!FSDM)
        return;
    // The bindings are registered after InitScripter and before the text runs, so the script sees
    // the framework's vocabulary on the engine it runs in.
    TMoravinDesigner *host = MoravinScripterOf(*FSDM);
    host->InitScripter();
    FSDM->RegisterScriptBindings(*host->PlainScripter());
    host->RunScriptText(text);
}
