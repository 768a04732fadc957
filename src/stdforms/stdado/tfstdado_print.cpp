// TFStdAdo: the record print, the list print, the detail's record print and list, the default
// templates they write, and the binding of every printing handler.
#include "stdforms/stdado/tfstdado.h"

#include "core/dataset/ddset.h"
#include "core/excel/excelexport.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/grid/dbgrid.h"
#include "core/reportrunners/reportrunners.h"
#include "core/script/eventtable.h"
#include "core/textreport/gridlistdesign.h"
#include "core/textreport/printlistreport.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/textfile.h"
#include "stdforms/stdformkeys.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace stdado = stdforms::stdado;
namespace keys = stdforms::keys;

namespace {

// The output chooser's "&Kapat" and the design chooser's cancel.
constexpr int kKindChooserCancelled = 2;
// chooseDesign compares the modal result with this value and returns -1 on a match; any other
// result takes the list's current row.
constexpr int kDesignChooserCancelled = 10;

// Screen updates of the datasets suspended while the object lives; the extra datasets of a record
// print are closed again first.
class QuietDataSets
{
public:
    // A null dataset is ignored. Each call suspends screen updates once, and the destructor
    // resumes them once per entry.
    void quiet(core::DataSet *ds)
    {
        if (!ds)
            return;
        ds->DisableControls();
        m_quiet << ds;
    }
    // This call only records the dataset; the destructor does the closing, so the caller must have
    // opened it.
    void closeAtEnd(core::DataSet *ds)
    {
        if (ds)
            m_close << ds;
    }
    // The destructor runs on every way out of the owning scope, including the early return after a
    // designed report and any exception. Entries whose dataset was destroyed in the meantime are
    // null QPointers and are skipped.
    ~QuietDataSets()
    {
        for (const QPointer<core::DataSet> &ds : std::as_const(m_close))
            if (ds)
                ds->Close();
        for (const QPointer<core::DataSet> &ds : std::as_const(m_quiet))
            if (ds)
                ds->EnableControls();
    }

private:
    // The lists are kept in insertion order, so datasets are resumed in the order they were
    // quieted.
    QList<QPointer<core::DataSet>> m_quiet;
    QList<QPointer<core::DataSet>> m_close;
};

// The chooser "Formu Seçiniz" by class name: the keys listed, the first one selected.
int chooseDesign(const QStringList &keys)
{
    // The form is owned by the unique_ptr, so it is deleted on every way out, whether a key is
    // chosen, the chooser is cancelled or refuse is reached.
    std::unique_ptr<QWidget> form(core::CreateFormByClass(QStringLiteral("TFRPFSec")));
    auto *list = form ? form->findChild<QListWidget *>(QStringLiteral("LB")) : nullptr;
    // This covers both a class name that creates nothing and a form without a QListWidget named
    // "LB".
    if (!list)
        nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: TFRPFSec"));
    list->addItems(keys);
    // Preselecting row 0 lets an immediate confirm choose the first key.
    list->setCurrentRow(0);
    // On confirm, the returned row indexes the given keys. For example, with keys {"A", "B"} and
    // the second one picked, the result is 1.
    if (core::RunModal(form.get()) == kDesignChooserCancelled)
        return -1;
    return list->currentRow();
}

// A null, closed or empty dataset all count as having no records.
bool hasRecords(const core::DataSet *ds)
{
    return ds && ds->Active() && !ds->IsEmpty();
}

} // namespace

// Each entry pairs a click source with a member. Each non-null source gets an OnClick handler that
// calls the member on this form, and null sources are skipped.
void TFStdAdo::installPrintHandlers()
{
    using script::setEvent;
    using Member = void (TFStdAdo::*)();
    const std::pair<QObject *, Member> handlers[] = {
        {PrintRec, &TFStdAdo::PrintRecClick},
        {Report, &TFStdAdo::ReportClick},
        {BitBtn7.data(), &TFStdAdo::BitBtn7Click},
        {BitBtn8.data(), &TFStdAdo::BitBtn8Click},
        {RaporFormat1, &TFStdAdo::RaporFormat1Click},
        {ListektsnOtomaikDizaynEt1, &TFStdAdo::ListektsnOtomaikDizaynEt1Click},
        {YazdrFormat1, &TFStdAdo::YazdrFormat1Click},
        {DetayRaporFormu1, &TFStdAdo::DetayRaporFormu1Click},
        {DetayYazdrFormu1, &TFStdAdo::DetayYazdrFormu1Click},
        {RaporTasarm1, &TFStdAdo::RaporTasarm1Click},
        {RapImg, &TFStdAdo::RapImgClick},
        {LOGO, &TFStdAdo::LOGOClick},
    };
    for (const auto &[source, member] : handlers)
        if (source)
            setEvent(source, QStringLiteral("OnClick"), [this, member] { (this->*member)(); });
}

// --- the design of the record print

stdado::ReportFormChoice TFStdAdo::ChooseReportForm()
{
    // The layout file path and the form's object name go to the shared chooser, with chooseDesign
    // as the dialog that picks among several designs.
    return stdado::ChooseReportForm(layoutFilePath(), objectName(), chooseDesign);
}

// --- the record print

void TFStdAdo::PrintRecClick()
{
    // If no design is found, nothing is opened or printed.
    const stdado::ReportFormChoice choice = ChooseReportForm();
    if (!choice.found)
        return;
    TDDSet *list = listDataSet();
    TDDSet *record = recordGridDataSet();
    TDDSet *detail = detailDataSet();
    QuietDataSets quiet;
    quiet.quiet(list);
    // The record grid's and the detail's datasets are opened only for the print and closed again
    // by quiet's destructor. The list is only quieted and is left open or closed as it was.
    for (TDDSet *extra : {record, detail}) {
        if (!extra)
            continue;
        quiet.quiet(extra);
        quiet.closeAtEnd(extra);
        extra->Open();
    }
    // A designed report prefers the .FRF runner when the file exists under the program's FRF
    // folder and otherwise falls back to .FR3. For example, design "KART" checks FRF\KART.FRF.
    if (choice.useDesigned == keys::tnm::On) {
        // The runners take the design's file name with its extension.
        if (QFileInfo::exists(nvx::programPath(QStringLiteral("FRF\\") + choice.design + QStringLiteral(".FRF"))))
            RunFrfReport(choice.design + QStringLiteral(".FRF"), list, record, detail, nullptr, false);
        else
            RunFr3RecordReport(choice.design + QStringLiteral(".FR3"), list, record, detail, nullptr, nullptr, nullptr,
                               false);
        // Returning here skips the text print, but quiet's destructor still closes the extra
        // datasets.
        return;
    }
    // The lines dataset is the detail if there is one, else the record grid's dataset, else the
    // list itself. For example, with no detail but a record dataset, the record dataset supplies
    // the lines.
    core::DataSet *lines = detail ? detail : record ? record : list;
    core::PrintListReport(choice.design + QStringLiteral(".Rpf"), list, lines, QString());
}

// --- the list print

void TFStdAdo::ReportClick()
{
    // The output chooser is shown first, so closing it returns before any record check.
    if (ShowFormModal(QStringLiteral("TFLCTuru")) == kKindChooserCancelled)
        return;
    TDDSet *list = listDataSet();
    // An empty or closed list stops here with a translated message.
    if (!hasRecords(list))
        nvx::refuse(Translate(QStringLiteral("Yazdırılacak Kayıt Yok ! ")));
    // The list template is written from DBG before the question, so it is in place when printing
    // starts.
    WriteListDesign(DBG);
    const QString title = Panel1->title();
    if (!AskYesNoCancel(title + QLatin1Char(' ') + Translate(QStringLiteral("Yazdırılacaktır. Emin misiniz ? "))))
        return;
    // The outputs that take the dataset itself (spreadsheet, XML) take the columns of the list.
    QStringList shown;
    for (const core::grid::DBGridColumn &column : listColumns())
        shown << column.FieldName;
    // Restore's destructor runs on every exit, including an exception from the print. It makes
    // every field visible again and resumes the list's screen updates. It sets every field to
    // visible rather than to the visibility each field had before.
    struct Restore {
        QPointer<TDDSet> ds;
        ~Restore()
        {
            if (!ds)
                return;
            for (int i = 0; i < ds->FieldCount(); ++i)
                ds->Fields(i)->Visible = true;
            ds->EnableControls();
        }
    } restore{list};
    // Screen updates are suspended before the fields' visibility changes, and Restore resumes
    // them.
    list->DisableControls();
    ReportTitle = title;
    // First every field is hidden, then only the grid's columns are shown again, so the print
    // carries just those columns. Column names that match no field are skipped.
    for (int i = 0; i < list->FieldCount(); ++i)
        list->Fields(i)->Visible = false;
    for (const QString &name : std::as_const(shown))
        if (core::Field *f = list->FindField(name))
            f->Visible = true;
    // The list serves as both the header dataset and the lines dataset.
    core::PrintListReport(stdado::ListTemplateName(objectName()), list, list, QString());
}

// --- the detail page

void TFStdAdo::BitBtn7Click()
{
    TDDSet *detail = detailDataSet();
    // Unlike the list print, a missing detail or an empty list returns silently.
    if (!hasRecords(listDataSet()) || !detail)
        return;
    // The detail's record template is written from the detail's own fields when no readable file
    // exists, under the name "D" plus the form's object name.
    EnsureRecordPrintDesign(detail, QStringLiteral("D") + objectName());
    if (!AskYesNo(QStringLiteral("Kayıt Yazdırılacaktır. Emin misiniz ? ")))
        return;
    // The detail is printed with no lines dataset.
    core::PrintListReport(stdado::DetailRecordTemplateName(objectName()), detail, nullptr, QString());
}

void TFStdAdo::BitBtn8Click()
{
    TDDSet *detail = detailDataSet();
    if (!hasRecords(detail))
        nvx::refuse(Translate(QStringLiteral("Gönderilecek Kayıt Yok ! ")));
    const QString title = Panel1->title();
    // Any value other than Off sends the detail to a spreadsheet instead of printing, and no
    // template is written.
    if (GetParam(keys::SecStdForm, keys::KeyDetailListExcel, keys::DefDetailListExcel) != keys::tnm::Off) {
        ExportToExcel(detail, title);
        return;
    }
    const QString name = stdado::DetailListTemplateName(objectName());
    ensureTsrFolder();
    // The detail list template comes from the DBD grid, captioned with the panel title plus "
    // Raporu".
    core::EnsureGridListDesign(*DBD, name, title + QStringLiteral(" Raporu"));
    if (!AskYesNoCancel(title + QLatin1Char(' ') + Translate(QStringLiteral("Yazdırılacaktır. Emin misiniz ? "))))
        return;
    core::PrintListReport(name, detail, detail, QString());
}

// --- the default templates

void TFStdAdo::ensureTsrFolder()
{
    // Every template path built with TsrPath lives under this program folder, so each template
    // writer calls this first.
    const QString folder = nvx::programPath(QStringLiteral("Tsr"));
    nvx::requireDir(folder);
}

void TFStdAdo::WriteListDesign(core::grid::DBGrid *grid)
{
    // A null grid writes nothing.
    if (!grid)
        return;
    ensureTsrFolder();
    core::EnsureGridListDesign(*grid, stdado::ListTemplateName(objectName()), ListCaption);
}

// A template that already reads successfully is kept as it is. Otherwise one line set is built
// from every field name of the dataset in field order.
void TFStdAdo::EnsureRecordPrintDesign(core::DataSet *dataSet, const QString &name)
{
    if (!dataSet)
        return;
    ensureTsrFolder();
    const QString path = nvx::programPath(stdado::TsrPath(stdado::RecordTemplateName(name)));
    if (nvx::readTextFile(path).ok)
        return;
    QStringList fields;
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        fields << dataSet->Fields(i)->FieldName;
    const QStringList lines = stdado::RecordTemplateLines(fields);
    // Every line ends in CRLF, the last one included. A failed write stops with refuse naming the
    // path.
    if (!nvx::writeTextFile(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
        nvx::refuse(path + QStringLiteral(" yazılamadı."));
}
