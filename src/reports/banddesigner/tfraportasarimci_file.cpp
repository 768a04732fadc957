// TFRaporTasarimci: the "Dosya" menu, the question on closing, and the opener the hosts use.
#include "reports/banddesigner/tfraportasarimci.h"

#include "core/dataset/dataset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "reports/banddesigner/datatree.h"
#include "reports/banddesigner/expressioncheck.h"
#include "reports/engine/export/exportfiles.h"
#include "reports/engine/reportxml.h"
#include "reports/hosts/reporthostform.h"
#include "reports/preview/tfraporonizle.h"

#include <QFileInfo>

using namespace reports;
using namespace reports::design;

namespace {

const QString kChangedQuestion = QStringLiteral("Rapor tasarımı değişti; kaydedilsin mi ?");

ReportDesignerSettings *designerSettings(ReportHostForm &host)
{
    return host.findChild<ReportDesignerSettings *>();
}

// The engine's design folder and file extension: FRF or FR3.
QString kindName(ReportKind kind)
{
    return kind == ReportKind::FRF ? QStringLiteral("FRF") : QStringLiteral("FR3");
}

// The folder the host's designer settings name, else the engine's design folder.
QString folderOr(const QString &set, ReportKind kind)
{
    return set.isEmpty() ? nvx::programPath(kindName(kind)) : nvx::resolvePath(set);
}

} // namespace

QString TFRaporTasarimci::openFolder() const
{
    const ReportDesignerSettings *s = designerSettings(m_host);
    return folderOr(s ? s->OpenDir : QString(), m_host.fr->report.kind);
}

QString TFRaporTasarimci::saveFolder() const
{
    const ReportDesignerSettings *s = designerSettings(m_host);
    return folderOr(s ? s->SaveDir : QString(), m_host.fr->report.kind);
}

QString TFRaporTasarimci::designFilter() const
{
    return QStringLiteral("Rapor (*.") + kindName(m_host.fr->report.kind) + QLatin1Char(')');
}

bool TFRaporTasarimci::confirmDiscard(bool revert)
{
    if (!Document->isModified())
        return true;
    switch (nvx::dialogs().ask(Translate(kChangedQuestion), true)) {
    case nvx::Answer::Yes:
        return KaydetClick();
    case nvx::Answer::No:
        if (revert)
            Document->revertToSaved();
        return true;
    default:
        return false;
    }
}

// A new report as the designer's settings say: A4 portrait with 10 mm margins unless the host
// was set otherwise.
PageSettings TFRaporTasarimci::newPageSettings() const
{
    PageSettings page;
    if (const ReportDesignerSettings *s = designerSettings(m_host)) {
        page.setPaper(s->Paper);
        page.landscape = s->Landscape;
        page.marginsMm = s->MarginsMm;
    }
    return page;
}

void TFRaporTasarimci::YeniClick()
{
    if (!confirmDiscard(false))
        return;
    m_host.fr->FileName.clear();
    m_host.fr->prepared = PreparedReport();
    Document->makeNew(newPageSettings());
}

// A file that cannot be read says why, and the design on screen stays.
void TFRaporTasarimci::AcClick()
{
    if (!confirmDiscard(false))
        return;
    const QString dir = openFolder();
    nvx::ensureDir(dir);
    const QString chosen = nvx::dialogs().openFileName(QStringLiteral("Aç"), dir, designFilter());
    if (chosen.isEmpty())
        return;
    const QString path = fileInFolder(chosen, dir);
    m_host.LoadFromFile(path);
    Document->reset();
}

bool TFRaporTasarimci::saveTo(const QString &path)
{
    try {
        m_host.SaveToFile(path);
    } catch (const nvx::Refusal &) {
        ShowError(path + QStringLiteral(" Tasarımı Kaydedilemedi"));
        return false;
    }
    Document->markSaved();
    updateActions();
    return true;
}

bool TFRaporTasarimci::KaydetClick()
{
    if (fileName().isEmpty())
        return FarkliKaydetClick();
    return saveTo(fileName());
}

bool TFRaporTasarimci::FarkliKaydetClick()
{
    const QString dir = saveFolder();
    nvx::requireDir(dir);
    const QString chosen = nvx::dialogs().saveFileName(QStringLiteral("Farklı Kaydet"), dir, designFilter());
    if (chosen.isEmpty())
        return false;
    return saveTo(withSuffix(fileInFolder(chosen, dir), kindName(m_host.fr->report.kind)));
}

// Queries bound to a slot but not open yet (the query form's q) are opened for the preview.
void TFRaporTasarimci::openBoundQueries()
{
    for (const QString &slot : m_host.SlotNames())
        if (core::DataSet *ds = m_host.SlotDataSet(slot))
            if (!ds->Active() && !ds->CommandText.trimmed().isEmpty() && !m_host.DetailQueryByName(ds->objectName()))
                ds->Open();
}

// The design is checked whole first: a bad expression in a band that would not print this time
// is still named.
void TFRaporTasarimci::OnizleClick()
{
    const QString error = designError(m_host.fr->report);
    if (!error.isEmpty())
        nvx::refuse(error);
    openBoundQueries();
    if (!m_host.Prepare())
        return;
    TFRaporOnizle preview(this);
    TFRaporOnizle::Actions actions;
    actions.print = [this](const PreparedReport &shown) { return m_host.PrintReport(shown, true); };
    preview.setActions(actions);
    if (!fileName().isEmpty())
        preview.setDocumentName(QFileInfo(fileName()).completeBaseName());
    preview.setReport(m_host.fr->prepared);
    core::RunModal(&preview);
}

namespace reports {

void OpenReportDesigner(ReportHostForm &host)
{
    TFRaporTasarimci designer(host);
    core::RunModal(&designer);
}

} // namespace reports
