// TFStdDev: creation (FormCreate) in its seven steps.
#include "stdforms/stddev/tfstddev.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/forms/formhooks.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/gridview.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "stdforms/stddev/formtexts.h"
#include "stdforms/stddev/frameworktables.h"
#include "stdforms/stdformkeys.h"
#include "stdforms/widgets/nullabledateedit.h"

#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

TDDSet *boundDataSet(const core::grid::GridView *view)
{
    return (view && view->dataSource()) ? qobject_cast<TDDSet *>(view->dataSource()->dataSet()) : nullptr;
}

} // namespace

void TFStdDev::FormCreate()
{
    {
        // The blocker keeps PC from emitting its page-change signals while it is put back on page
        // 0, so no page handler runs this early in creation.
        const QSignalBlocker block(PC);
        PC->setCurrentIndex(0);
    }
    // A plain base form made for a form defined in FORMLAR takes the name being opened.
    if (objectName().compare(QLatin1String("FSTDDEV"), Qt::CaseInsensitive) == 0 && !DefinedFormName.isEmpty())
        setObjectName(DefinedFormName);
    // The framework tables are created and upgraded before initialState and ReadFormValues, which
    // read settings and form values through them.
    stdforms::CreateFrameworkTables();
    stdforms::UpgradeFormlarTable();
    initialState();
    ReadFormValues();
    attachDesigner();
    buildValueTabs();
    registerFormCaption();
}

void TFStdDev::initialState()
{
    const auto [first, last] = stdforms::DateRangeDefaults(SDTP1->property("Tag").toInt(), QDate::currentDate());
    SDTP1->setValue(first);
    SDTP2->setValue(last);

    MainDataSet = listGridDataSet();
    // A list grid dataset other than tDBG is put on tDBG's connection, so both work through one
    // connection.
    if (MainDataSet != tDBG)
        MainDataSet->setConnection(tDBG->Connection());
    RecordGridDataSet = boundDataSet(RDBD);
    DetailDataSet = boundDataSet(DBD);

    // Per-user layouts are on only when the FORMLAR setting reads exactly "1"; any other text
    // passes false to LayoutFilePath.
    const bool perUser = GetParam(stdforms::keys::SecFormlar, stdforms::keys::KeyLayoutPerUser,
                                  stdforms::keys::DefLayoutPerUser)
                         == QLatin1String("1");
    // Without FSDM the user code is empty, and then no layout folder is created even when per-user
    // layouts are on.
    const QString userCode = FSDM ? FSDM->UserCode : QString();
    LayoutFile = stdforms::LayoutFilePath(nvx::programPath(QStringLiteral("Tnm")), userCode, objectName(), perUser);
    if (perUser && !userCode.isEmpty())
        nvx::ensureDir(QFileInfo(LayoutFile).absolutePath());

    TabFilter.clear();
    DateRangeFilter.clear();
}

void TFStdDev::attachDesigner()
{
    core::formhooks::DesignerAttach attach;
    attach.form = this;
    attach.designer = VemkoDesigner;
    attach.root = Panel3;
    attach.connection = FSDM ? FSDM->DB : nullptr;
    nvx::guarded([&] { core::formhooks::AttachDesigner(attach); });
}

void TFStdDev::buildValueTabs()
{
    // A positive TabWidth fixes every tab's width through a style sheet; for example, 80 gives
    // "width: 80px".
    if (TabWidth > 0)
        TabG->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(TabWidth));
    // Without TabField no value tabs are built. Otherwise captions come from TabSql's first column
    // when TabSql is set, else from the lines of TabValues, else there are none.
    if (TabField.isEmpty())
        return;
    QStringList captions;
    if (!TabSql.isEmpty()) {
        TDDSet *raw = nullptr;
        // OpenNewQuery hands the query back in raw, and unique_ptr takes it at once, so it is
        // deleted on every return, the early one when rows is false included.
        const bool rows = OpenNewQuery(TabSql, raw);
        std::unique_ptr<TDDSet> q(raw);
        if (!rows)
            return;
        QStringList values;
        for (q->First(); !q->Eof(); q->Next())
            values << q->Fields(0)->AsString();
        captions = stdforms::ValueTabCaptions(values);
        TabG->setFixedHeight(24);
    } else if (!TabValues.isEmpty()) {
        captions = stdforms::ValueTabCaptionsFromLines(TabValues);
    } else {
        return;
    }
    // The old tabs are removed with TabG's signals blocked, so no tab-change handler runs while
    // the bar is rebuilt.
    const QSignalBlocker block(TabG);
    while (TabG->count() > 0)
        TabG->removeTab(0);
    for (const QString &c : std::as_const(captions))
        TabG->addTab(c);
    TabG->show();
}

void TFStdDev::registerFormCaption()
{
    RegisterFormName(windowTitle());
}
