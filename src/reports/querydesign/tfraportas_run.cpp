// TFRaporTas: running memo line 1 (F2), the template (F3), trying the report (F4), the field
// chooser and the chain "SQL Olustur", and the table structure.
#include "reports/querydesign/tfraportas.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/sqlroutines.h"
#include "core/grid/filterrow.h"
#include "core/grid/gridcontent.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "reports/querydesign/designtext.h"
#include "reports/querydesign/sqlwizard.h"
#include "reports/queryreport/queryreportfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace reports::design;

namespace {

// Returns null when FSDM is null. The callers pass it on as is, and only the timeout copy below
// checks it.
TMoravinDB *mainConnection()
{
    return FSDM ? FSDM->DB : nullptr;
}

} // namespace

// --- F2

void TFRaporTas::N2RaporuYkle1Click()
{
    MM->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QString line = memoLine(0);
    if (isRefusedStatement(line))
        nvx::refuse(QStringLiteral("Bu tablolarla bu islemler yapilamaz"));
    BusyCursorScope busy;
    // The memo keeps BUGUN: the saved report gets the date of the day it runs.
    const QString sql = runText(line, SqlProgramDate(), !SqlServerMode);
    // Statements that are not queries go to RunSQL and leave the grid and q untouched. The success
    // message appears only when RunSQL returns true.
    if (!isQueryText(sql)) {
        if (RunSQL(sql))
            ShowInfo(QStringLiteral("İşlem Başarıyla Tamamlandı"));
        return;
    }
    // The new query replaces the shown one only once it is open: a failing statement leaves
    // the grid as it was.
    auto *query = new TDDSet(this);
    query->setObjectName(QStringLiteral("q"));
    query->setConnection(mainConnection());
    query->CommandText = sql;
    query->CommandTimeout = QueryTimeout();
    // The connection gets the same timeout as the query.
    if (TMoravinDB *db = mainConnection())
        db->CommandTimeout = query->CommandTimeout;
    // The first 100 characters are logged before Open, so a failing statement is logged too.
    WriteLog(QStringLiteral("SQL"), QString(), QStringLiteral("UPDDEL"), sql.left(100));
    try {
        query->Open();
    } catch (...) {
        delete query;
        throw;
    }
    showQuery(query);
    // q is the new query here, because showQuery has just swapped it in.
    RCLABEL->setText(QStringLiteral(" Listelenen  : ") + QString::number(q->RecordCount()));
    if (EBaslik->text().isEmpty())
        EBaslik->setText(q->TableNameFind() + QStringLiteral(" Listesi"));
    cb1Click();
}

void TFRaporTas::showQuery(TDDSet *query)
{
    TDDSet *old = q;
    q = query;
    core::grid::FilterRow *filterRow = cxStdGrid->filterRow();
    // The filter row is cleared only when the grid filter or the row filter is non-empty.
    if (!DBG->filter().isEmpty() || !filterRow->rowFilter().isEmpty())
        filterRow->clear();
    DBG->setSorting({});
    // The columns are set before the view meets the new rows, so it lays them out once.
    allFieldsAsColumns();
    ds->setDataSet(q);
    // The old data set is freed only after ds has been moved to the new one, so ds never points at
    // freed data.
    delete old;
    DBG->setColumnAutoWidth(CBOto->isChecked());
}

void TFRaporTas::allFieldsAsColumns()
{
    QList<core::grid::GridColumn> columns;
    for (const QString &name : q->FieldNames())
        columns << core::grid::GridColumn{name, QString(), 0, true};
    DBG->setColumns(columns);
}

// --- F3

void TFRaporTas::TasarmHazrla1Click()
{
    core::DataSet *shown = DBG->dataSet();
    if (!shown || !shown->Active())
        nvx::refuse(Translate(QStringLiteral("Önce SQL i Yazıp, Çalıştırmalısınız.")));
    if (MM->blockCount() >= 4 && !AskYesNo(QStringLiteral("Önceki Tasarım Silinmemiş ; Emin misiniz ?  ")))
        return;
    QList<TemplateColumn> columns;
    const core::grid::GridModel *model = DBG->gridModel();
    // Only visible grid columns become template columns. Columns with no model field index are
    // skipped. The caption and width come from the grid; the data type comes from the shown data
    // set's field.
    for (const core::grid::ShownColumn &c : core::grid::visibleColumns(*DBG)) {
        const int fi = model->fieldIndex(c.modelColumn);
        if (fi < 0)
            continue;
        columns << TemplateColumn{c.field, c.caption, shown->Fields(fi)->DataType, c.width, true};
    }
    QStringList lines = memoLines();
    // The template is appended after the existing lines, which is why four or more lines triggers
    // the confirmation above.
    lines << templateLines(columns);
    MM->setPlainText(lines.join(QLatin1Char('\n')));
}

// --- F4

void TFRaporTas::N3RaporuGster1Click()
{
    BusyCursorScope busy;
    q->DisableControls();
    // Enable re-enables q's controls on every exit, including a refused write or a missing form
    // class.
    struct Enable {
        TDDSet *q;
        ~Enable() { q->EnableControls(); }
    } enable{q};
    // Without a user the file is "Rapor"; the user code stays empty, so no audit row is written
    // under an invented user.
    const QString name = previewReportName(FSDM ? FSDM->UserCode : QString());
    nvx::ensureDir(QStringLiteral("Rpr"));
    const QString path = nvx::programPath(QStringLiteral("Rpr\\") + name);
    // The current lines are written in m_encoding. TFFilitre is then given only the file name,
    // through the ReportFileName property.
    if (!reports::writeReportLines(path, memoLines(), m_encoding))
        nvx::refuse(path + QStringLiteral(" dosyası yazılamadı"));
    QPointer<QWidget> form = core::CreateFormByClass(QStringLiteral("TFFilitre"));
    if (!form)
        nvx::refuse(QStringLiteral("Form sınıfı tanımlı değil: TFFilitre"));
    struct Free {
        QPointer<QWidget> &form;
        // form is a QPointer, so if the form was already destroyed during RunModal, data() is null
        // and the delete does nothing.
        ~Free() { delete form.data(); }
    } freeAfter{form};
    form->setProperty("ReportFileName", name);
    core::RunModal(form);
}

// --- the field chooser and "SQL Olustur"

void TFRaporTas::BtnAlanSecClick()
{
    ShowFormModal(QStringLiteral("TFAlanSec"));
}

void TFRaporTas::SQLOlutur2Click()
{
    const QString table = tableCB->currentText();
    // The table must match a list entry, compared case-insensitively, or the whole chain does
    // nothing.
    if (table.isEmpty() || tableCB->findText(table, Qt::MatchFixedString) < 0)
        return;
    if (!MM->toPlainText().isEmpty() && !AskYesNo(QStringLiteral("SQL Yeniden Oluşturulacaktır ; Emin misiniz ?")))
        return;
    // The existing text is cleared before the chooser opens, so cancelling it leaves it empty.
    MM->clear();
    // A cancelled chooser wrote no statement: there is nothing to run.
    if (ShowFormModal(QStringLiteral("TFAlanSec")) != QDialog::Accepted)
        return;
    // Each step asks before continuing. Declining stops the chain and keeps what the earlier steps
    // produced.
    if (!AskYesNo(QStringLiteral("SQL Oluşturuldu, Çalıştırılacaktır ; Devam Edilsin mi ?")))
        return;
    N2RaporuYkle1Click();
    if (!AskYesNo(QStringLiteral("SQL Çalıştırıldı, Rapor Şablonu Oluşturulacaktır ; Devam Edilsin mi ?")))
        return;
    TasarmHazrla1Click();
    if (AskYesNo(QStringLiteral("Rapor Tasarımı Tamamlandı , Rapor Örneğini Görmek İster misiniz ?")))
        N3RaporuGster1Click();
    ShowInfo(QStringLiteral("Gerekli Değişiklikleri Yaptıktan Sonra Tasarımı Kaydetmeyi Unutmayınız"));
    NormalCursor();
}

void TFRaporTas::TableCBDropDown()
{
    const QString typed = tableCB->currentText();
    tableCB->clear();
    tableCB->addItems(userTableNames(mainConnection()));
    // clear() drops the typed text, so it is put back after the list is refilled.
    tableCB->setEditText(typed);
    // Rebinds ds to q, which BitBtn1Click detaches while it reads a table structure.
    ds->setDataSet(q);
}

// --- table structure

void TFRaporTas::BitBtn1Click()
{
    if (!AskYesNo(QStringLiteral("Tablo Yapısı Tasarım Alanına Yazdırılacaktır ; Emin misiniz ?")))
        return;
    const QString table = tableCB->currentText();
    // Detached first so the grid does not follow q while q is reopened on the table. ds stays
    // detached until TableCBDropDown or showQuery binds it again.
    ds->setDataSet(nullptr);
    openTableFields(table);
    QList<StructureField> fields;
    for (int i = 0; i < q->FieldCount(); ++i) {
        const core::Field *f = q->Fields(i);
        fields << StructureField{f->FieldName, f->DataType, f->Size};
    }
    // q is left closed; the listing stays empty until a query is run again.
    q->Close();
    MM->setPlainText(structureLines(table, fields).join(QLatin1Char('\n')));
}

void TFRaporTas::openTableFields(const QString &table)
{
    q->Close();
    // The command text is cleared so that eTableName and eFilter decide what Open fetches. With
    // the filter 1=0, no rows come back, only the field list.
    q->CommandText.clear();
    q->eFilter = QStringLiteral("1=0"); // the fields are enough
    q->eTableName = table;
    q->setConnection(mainConnection());
    q->Open();
}
