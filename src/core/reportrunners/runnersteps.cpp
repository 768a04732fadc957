/*
 * Implements the steps the designed-report runners share: the report right, design paths under FRF
 * or FR3, the host form's lifetime, detail-query setup, the choice of action, memo filling,
 * creating a missing design and presenting. HostRun creates the engine's host form by class name
 * and publishes it in FFastReport or FFastReport3 until it is destroyed. The host-facing steps
 * take the ReportHost that HostRun exposes, so they can only run while a HostRun is alive.
 */
#include "core/reportrunners/runnersteps.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/db/moravindb.h"
#include "core/dialogs/passwordchecks.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/forms/rights.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/hotelname.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/reportrunners/reportrunnerkeys.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFileInfo>

QPointer<QWidget> FFastReport;
QPointer<QWidget> FFastReport3;

namespace core::runners {

namespace {

// Class names looked up in the form registry; anything other than Frf maps to the second engine.
QString hostClass(Engine engine)
{
    return engine == Engine::Frf ? QStringLiteral("TFFastReport") : QStringLiteral("TFFastReport3");
}

// The first engine's logo: LOGO<branch>.JPG, else LOGO.JPG, in the program folder's LOGO.
QString firstEngineLogo()
{
    // Without FSDM or its DB the branch is empty and only the shared LOGO.JPG is tried.
    const QString branch = FSDM && FSDM->DB ? FSDM->DB->eSUBEID : QString();
    if (!branch.isEmpty()) {
        const QString own = nvx::programPath(QStringLiteral("LOGO\\LOGO") + branch + QStringLiteral(".JPG"));
        // Example: with branch "3" this tries LOGO\LOGO3.JPG and falls back to LOGO.JPG when that
        // file is absent.
        if (QFileInfo::exists(own))
            return own;
    }
    // Returned whether or not it exists; FillMemos checks existence before loading.
    return nvx::programPath(QStringLiteral("LOGO\\LOGO.JPG"));
}

void setIfPresent(ReportHost &host, const QString &memo, const QString &text)
{
    // Memos the design lacks are skipped instead of letting SetMemoText refuse.
    if (host.HasObject(memo))
        host.SetMemoText(memo, text);
}

} // namespace

void CheckReportRight(const QString &reportName)
{
    // Any value other than exactly "1", including the default "0" when the setting is absent,
    // leaves reports unrestricted.
    if (GetParam(keys::kReportsSection, keys::kReportsLimitedToListRight, QStringLiteral("0")) != QLatin1String("1"))
        return;
    const QString group = FSDM ? FSDM->UserGroup : QString();
    if (!CanList(group, reportName))
        nvx::refuse(reportName + keys::kNotAllowedSuffix);
}

QString DesignFolder(Engine engine)
{
    return nvx::programPath(engine == Engine::Frf ? QStringLiteral("FRF") : QStringLiteral("FR3"));
}

QString DesignPath(Engine engine, const QString &reportName)
{
    const QString path = DesignFolder(engine) + QLatin1Char('/') + reportName;
    // The path is built first so the refusal can name it; a name isPlainFileName rejects is
    // reported as a missing file rather than resolved.
    if (!nvx::isPlainFileName(reportName))
        nvx::refuse(path + QLatin1Char(' ') + Translate(QStringLiteral("Dosyası Bulunamadı")));
    return nvx::resolvePath(path);
}

HostRun::HostRun(Engine engine, bool reuseOpen)
    : m_global(engine == Engine::Frf ? &FFastReport : &FFastReport3)
{
    const QString cls = hostClass(engine);
    // With reuseOpen an open instance is looked up first; a new form is created only when none is
    // found.
    if (reuseOpen)
        m_form = FindOpenForm(FormInstanceName(cls));
    if (!m_form)
        m_form = CreateFormByClass(cls);
    // A registered class that does not implement ReportHost is freed before refusing, and the
    // global is never set to it.
    m_host = dynamic_cast<ReportHost *>(m_form);
    if (!m_host) {
        delete m_form;
        nvx::refuse(cls + QStringLiteral(" : tasarımlı rapor motoru bu programda yok."));
    }
    *m_global = m_form;
}

HostRun::~HostRun()
{
    // Frees the form even when it was reused from an already open one, so no host outlives the
    // run.
    delete m_form;
    *m_global = nullptr;
}

void SetupDetailQuery(ReportHost &host, const QString &query, const QString &sqlVariable, const QString &slot,
                      bool openNow)
{
    // A host without this query, or with no dataset behind it, is left untouched.
    DetailQuery *d = host.DetailQueryByName(query);
    if (!d || !d->query)
        return;
    // Closed first, so rows from a previous run never carry over, even when the design has no
    // detail SQL.
    d->query->Close();
    // A design without detail SQL is a plain list: nothing to ask about.
    if (!host.HasVariable(sqlVariable))
        return;
    d->query->CommandText = host.Variable(sqlVariable);
    // Missing link fields are only announced and the run goes on; the field list keeps whatever it
    // held before.
    if (!host.HasVariable(QStringLiteral("MFIELD")))
        ShowInfo(keys::kNoMasterField);
    else
        d->MasterFields = host.Variable(QStringLiteral("MFIELD"));
    if (!host.HasVariable(QStringLiteral("DFIELD")))
        ShowInfo(keys::kNoDetailField);
    else
        d->IndexFieldNames = host.Variable(QStringLiteral("DFIELD"));
    // Details follow FSDM's dsq source; without FSDM the link source is null.
    d->MasterSource = FSDM ? FSDM->dsq : nullptr;
    host.BindSlot(slot, d->query);
    if (openNow)
        d->query->Open();
}

Action ChooseAction(bool direct, bool dialogAllowed, bool printAllowed)
{
    // direct wins over everything, even for users below level 6.
    if (direct)
        return Action::Print;
    // Below level 6, or when the dialog is not allowed, the user gets a preview without being
    // asked.
    if (UserLevel < 6 || !dialogAllowed)
        return Action::Preview;
    switch (ShowFormModal(QStringLiteral("TFRSor"))) {
    case keys::kAnswerCancel:
        return Action::Cancel;
    case keys::kAnswerDesign:
        return Action::Design;
    case keys::kAnswerPrint:
        // Example: a level-6 user who answers print while printAllowed is false gets a preview.
        return printAllowed ? Action::Print : Action::Preview;
    default: // preview, or the dialog closed otherwise
        return Action::Preview;
    }
}

void DesignWithPassword(ReportHost &host)
{
    // A failed password refuses, so the designer never opens.
    if (!CheckNamedPassword(keys::kReportDesignPassword))
        nvx::refuse(keys::kDesignRefused);
    host.Design();
}

void FillMemos(ReportHost &host, Engine engine)
{
    // Only the first engine looks for a branch logo; the second always takes LOGO.JPG.
    const QString logo = engine == Engine::Frf ? firstEngineLogo() : nvx::programPath(QStringLiteral("LOGO\\LOGO.JPG"));
    if (host.HasObject(QStringLiteral("Picture1")) && QFileInfo::exists(logo))
        host.LoadPicture(QStringLiteral("Picture1"), logo);
    QString hotel;
    // Fills hotel through its reference parameter.
    GetHotelName(hotel);
    setIfPresent(host, QStringLiteral("Unvan1"), hotel);
    // The subtitle is always written, even when it is empty; conditions and title below are
    // written only when nonempty, so otherwise the design's own text stays.
    setIfPresent(host, QStringLiteral("Unvan2"), ReportSubtitle);
    if (!ReportConditions.isEmpty())
        setIfPresent(host, QStringLiteral("Kosullar"), ReportConditions);
    if (!ReportTitle.isEmpty())
        setIfPresent(host, QStringLiteral("Baslik"), ReportTitle);
    if (engine == Engine::Fr3 && FSDM && !FSDM->UserName.isEmpty())
        setIfPresent(host, QStringLiteral("YetkiliAdi"), FSDM->UserName);
}

void CreateDesign(ReportHost &host, Engine engine, const QString &path)
{
    // The designer can set detail SQL, so a new design needs the same password as a redesign.
    if (!CheckNamedPassword(keys::kReportDesignPassword))
        nvx::refuse(keys::kDesignRefused);
    // The folder is made before saving so that SaveToFile has a place to write.
    nvx::requireDir(DesignFolder(engine));
    host.LoadBuiltIn();
    host.SaveToFile(path);
    // Reloading from disk leaves the host in the same state as a design that already existed.
    host.LoadFromFile(path);
}

void Present(ReportHost &host, Engine engine, Action action)
{
    // When Prepare returns false, nothing is printed or previewed.
    if (!host.Prepare())
        return;
    if (action == Action::Print)
        host.Print(engine == Engine::Fr3);
    else
        host.Preview();
}

DataSet *OpenBranchTable()
{
    // Null when the branch table is missing or closed, which unbinds frDB6.
    return FSDM && FSDM->tSube && FSDM->tSube->Active() ? FSDM->tSube : nullptr;
}

} // namespace core::runners
