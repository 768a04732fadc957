/*
 * Hosts one report component for a form. The form owns named data slots and detail queries, loads
 * and saves the report design through the XML functions, lets callers change memo texts and
 * pictures by object name, and prepares, previews and prints the report. Prepare connects the
 * data: it opens detail queries bound to a slot, wraps each bound data set in a source, links
 * detail slots to their masters, and stores the result in fr->prepared for Print and Preview.
 * Loading a design clears the prepared report, so Prepare must run again before printing. The
 * designer is reached only through an opener installed by SetDesignerOpener.
 */
#include "reports/hosts/reporthostform.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "core/textreport/template/ddsetsource.h"
#include "platform/dialogs.h"
#include "platform/print/printers.h"
#include "reports/engine/export/exportfiles.h"
#include "reports/engine/reportlayout.h"
#include "reports/engine/reportpaint.h"
#include "reports/engine/reportxml.h"
#include "reports/preview/tfraporonizle.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace reports {

namespace {

DesignerOpener &designerOpener()
{
    // One opener shared by every form, empty until SetDesignerOpener sets it.
    static DesignerOpener opener;
    return opener;
}

bool sameName(const QString &a, const QString &b)
{
    // Name lookups ignore case: "Orders" finds a slot named "orders".
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void SetDesignerOpener(DesignerOpener opener)
{
    designerOpener() = std::move(opener);
}

ReportHostForm::ReportHostForm(const QString &caption, const QString &builtInResource, QWidget *parent)
    : QWidget(parent), m_builtIn(builtInResource)
{
    setWindowTitle(caption);
    fr = new ReportComponent(this);
}

ReportHostForm::~ReportHostForm() = default;

ReportDataSlot *ReportHostForm::addSlot(const QString &name)
{
    // The slot is parented to the form, so the form's Qt object tree deletes it.
    auto *slot = new ReportDataSlot(name, this);
    m_slots.push_back(slot);
    return slot;
}

TDDSet *ReportHostForm::addDetailQuery(const QString &name)
{
    auto *q = new TDDSet(this);
    q->setObjectName(name);
    core::DetailQuery d;
    d.query = q;
    // Details are kept as name/query pairs; with duplicate names, DetailQueryByName returns the
    // first.
    m_details.emplace_back(name, d);
    return q;
}

ReportDataSlot *ReportHostForm::findSlot(const QString &name) const
{
    for (ReportDataSlot *s : m_slots)
        if (sameName(s->objectName(), name))
            return s;
    return nullptr;
}

QStringList ReportHostForm::SlotNames() const
{
    QStringList names;
    for (ReportDataSlot *s : m_slots)
        names << s->objectName();
    return names;
}

void ReportHostForm::BindSlot(const QString &slot, core::DataSet *dataSet)
{
    // An unknown slot name is ignored.
    if (ReportDataSlot *s = findSlot(slot))
        s->DataSet = dataSet;
}

core::DataSet *ReportHostForm::SlotDataSet(const QString &slot) const
{
    ReportDataSlot *s = findSlot(slot);
    return s ? s->DataSet.data() : nullptr;
}

core::DetailQuery *ReportHostForm::DetailQueryByName(const QString &name)
{
    for (auto &d : m_details)
        if (sameName(d.first, name))
            return &d.second;
    return nullptr;
}

void ReportHostForm::LoadFromFile(const QString &path)
{
    // loadReportFile refuses before touching the report, so on a bad file both the old design and
    // its prepared pages remain.
    loadReportFile(path, fr->report);
    fr->prepared = PreparedReport();
    fr->FileName = path;
}

void ReportHostForm::SaveToFile(const QString &path)
{
    saveReportFile(fr->report, path);
    fr->FileName = path;
}

QByteArray ReportHostForm::BuiltInXml() const
{
    QFile f(m_builtIn);
    // A resource that cannot be opened gives empty bytes, which the reader refuses.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ReportHostForm::LoadBuiltIn()
{
    reportFromXml(BuiltInXml(), fr->report, m_builtIn);
    completeBuiltIn(fr->report);
    fr->prepared = PreparedReport();
    // With no file name, Preview sets no document name.
    fr->FileName.clear();
}

bool ReportHostForm::HasVariable(const QString &name) const
{
    return fr->report.hasVariable(name);
}

QString ReportHostForm::Variable(const QString &name) const
{
    return fr->report.variable(name);
}

bool ReportHostForm::HasObject(const QString &name) const
{
    return fr->report.findObject(name) != nullptr;
}

Memo *ReportHostForm::memo(const QString &name) const
{
    ReportNode *node = fr->report.findObject(name);
    // Refuses when the object is missing or is not a memo.
    if (!node || node->type() != NodeType::Memo)
        nvx::refuse(name + QStringLiteral(" bir metin nesnesi değil."));
    return static_cast<Memo *>(node);
}

void ReportHostForm::SetMemoText(const QString &name, const QString &text)
{
    memo(name)->text = text;
}

void ReportHostForm::LoadPicture(const QString &name, const QString &path)
{
    ReportNode *node = fr->report.findObject(name);
    if (!node || node->type() != NodeType::Picture)
        nvx::refuse(name + QStringLiteral(" bir resim nesnesi değil."));
    const QByteArray data = readFileWhole(path);
    // Only data that QImage can decode is accepted, and the raw file bytes are stored, not the
    // decoded image.
    if (QImage::fromData(data).isNull())
        nvx::refuse(path + QStringLiteral(" bir resim dosyası değil."));
    static_cast<Picture *>(node)->data = data;
}

bool ReportHostForm::Prepare()
{
    // Detail queries with a command are opened here; an SQL error is the database's own.
    for (auto &d : m_details) {
        TDDSet *q = d.second.query;
        // Only an inactive query with a non-blank command is opened, and only when some slot is
        // bound to it.
        if (!q->Active() && !q->CommandText.trimmed().isEmpty())
            for (ReportDataSlot *s : m_slots)
                if (s->DataSet == q) {
                    q->Open();
                    break;
                }
    }
    // The vector owns every source until prepareReport returns. The unique_ptrs keep each object
    // in place as the vector grows, so the pointers given to dataSlots stay valid.
    std::vector<std::unique_ptr<core::DDSetSource>> sources;
    auto sourceOf = [&sources](core::DataSet *ds) {
        sources.push_back(std::make_unique<core::DDSetSource>(ds));
        return sources.back().get();
    };
    DataSlots dataSlots;
    for (ReportDataSlot *s : m_slots)
        if (s->DataSet)
            dataSlots.bind(s->objectName(), sourceOf(s->DataSet));
    for (auto &d : m_details) {
        const core::DetailQuery &q = d.second;
        core::DataSet *master = q.MasterSource ? q.MasterSource->dataSet() : nullptr;
        // A link needs a master data set, master fields and index fields; a detail missing any of
        // these is prepared unlinked.
        if (!master || q.MasterFields.isEmpty() || q.IndexFieldNames.isEmpty())
            continue;
        for (ReportDataSlot *s : m_slots)
            if (s->DataSet == q.query) {
                DetailLink link;
                link.slot = s->objectName();
                link.master = sourceOf(master);
                // Field lists are split on semicolons, so "ID;Year" gives two names.
                link.masterFields = q.MasterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
                link.detailFields = q.IndexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
                dataSlots.link(link);
            }
    }
    fr->prepared = prepareReport(fr->report, dataSlots);
    return true;
}

bool ReportHostForm::Print(bool withDialog)
{
    return PrintReport(fr->prepared, withDialog);
}

bool ReportHostForm::PrintReport(const PreparedReport &prepared, bool withDialog)
{
    QString printer = fr->report.printerName;
    if (withDialog) {
        const QStringList printers = nvx::printerNames();
        if (printers.isEmpty()) {
            ShowError(QStringLiteral("Yazıcı bulunamadı."));
            return false;
        }
        const QString current = printer.isEmpty() ? nvx::defaultPrinterName() : printer;
        const int chosen = nvx::dialogs().chooseItem(QStringLiteral("Yazdır"), printers,
                                                     qMax(0, int(printers.indexOf(current))));
        // A cancelled dialog returns false without an error message.
        if (chosen < 0 || chosen >= printers.size())
            return false;
        printer = printers.at(chosen);
    } else if (printer.isEmpty()) {
        printer = nvx::defaultPrinterName();
    }
    QString error;
    // The window title becomes the print job's name.
    if (!printPrepared(prepared, printer, windowTitle(), &error)) {
        ShowError(error);
        return false;
    }
    return true;
}

void ReportHostForm::Preview()
{
    TFRaporOnizle preview;
    TFRaporOnizle::Actions actions;
    // Printing from the preview uses the pages the preview shows and always asks for a printer.
    actions.print = [this](const PreparedReport &shown) { return PrintReport(shown, true); };
    actions.design = [this] { Design(); };
    // A page setup change is applied to every page and the report is re-prepared, and the new
    // pages go back to the preview.
    actions.pageSetup = [this](const QString &paper, bool landscape, const QMarginsF &margins) {
        ApplyPageSetup(paper, landscape, margins);
        Prepare();
        return fr->prepared;
    };
    preview.setActions(actions);
    if (!fr->report.pages.empty()) {
        const ReportPage &p = *fr->report.pages.front();
        // The preview's page setup starts from the first page only.
        preview.setPageSetup(p.paper, p.landscape, p.marginsMm);
    }
    if (!fr->FileName.isEmpty())
        preview.setDocumentName(QFileInfo(fr->FileName).completeBaseName());
    preview.setReport(fr->prepared);
    core::RunModal(&preview);
}

void ReportHostForm::Design()
{
    if (designerOpener())
        designerOpener()(*this);
    else
        ShowInfo(QStringLiteral("Rapor tasarımcısı bu sürümde kullanılamıyor."));
}

// The same paper, orientation and margins go to every page. The prepared pages are not refreshed
// here; Preview's page setup action calls Prepare afterwards.
void ReportHostForm::ApplyPageSetup(const QString &paper, bool landscape, const QMarginsF &marginsMm)
{
    for (auto &p : fr->report.pages) {
        p->setPaper(paper);
        p->landscape = landscape;
        p->marginsMm = marginsMm;
    }
}

} // namespace reports
