// TFFilitre: showing the form and loading the report file into it.
#include "reports/queryreport/tffilitre.h"

#include "core/dataset/ddset.h"
#include "core/db/moravindb.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/sqlroutines.h"
#include "core/textreport/textreportkeys.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/formats.h"
#include "reports/queryreport/queryreportfile.h"
#include "reports/queryreport/radiogroup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace reports;

// Both maximized and minimized are cleared. The line count shown in ESS is the station setting,
// "75" when unset. After loading, focus goes to the first of rows 0 and 1 that is enabled;
// fixBranchRow may have disabled row 0.
void TFFilitre::FormShow()
{
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    ESS->setText(GetStationParam(core::keys::kPrinter, core::keys::kWinLines, QStringLiteral("75")));
    LoadReportFile();
    if (TableCB[0]->isEnabled())
        TableCB[0]->setFocus();
    else if (TableCB[1]->isEnabled())
        TableCB[1]->setFocus();
    // Applies the user-level rule for the design button to the output that was just loaded.
    RGCiktiTuruClick();
    // Compared in ASCII upper case, so "Turkish" in any casing leaves the captions as they are.
    if (nvx::asciiUpper(LanguageName) != u"TURKISH")
        translateCaptions();
}

void TFFilitre::translateCaptions()
{
    static const QStringList outputs = {
        QStringLiteral("Ekran I"),      QStringLiteral("Ekran II"),   QStringLiteral("Excele Gönder"),
        QStringLiteral("Dosyaya Ekle"), QStringLiteral("Grafik Çiz"), QStringLiteral("XML Oluştur"),
    };
    RGCiktiTuru->setTitle(Translate(RGCiktiTuru->title()));
    // Each output caption is built from the fixed Turkish list with an accelerator from its
    // position: index 2 becomes "&3 " followed by the translation of "Excele Gönder".
    for (int i = 0; i < outputs.size(); ++i)
        RGCiktiTuru->setItemText(i, QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + Translate(outputs.at(i)));
    for (int i = 0; i < PC->count(); ++i)
        PC->setTabText(i, Translate(PC->tabText(i)));
    // "&Raporla" went through Translate when the file was loaded.
    for (QPushButton *b : {Vazgec, BitBtn1, BDizayn})
        b->setText(Translate(b->text()));
    for (QLabel *l : {LDosyaAdi, LAlanAdi, LIlkDeger, LSonDeger, LGrupla, LSatirSayisi})
        l->setText(Translate(l->text()));
    GroupBox7->setTitle(Translate(GroupBox7->title()));
    GroupBox2->setTitle(Translate(GroupBox2->title()));
}

void TFFilitre::LoadReportFile()
{
    BusyCursorScope busy;
    const ReportLocation where = locateReport(m_reportFileName, SqlServerMode);
    m_reportPath = where.path;
    m_fileName = where.fileName;
    nvx::ensureDir(nvx::programPath(QStringLiteral("Rpr")));
    const ReportLines file = readReportLines(m_reportPath);
    if (!file.ok)
        nvx::refuse(m_reportPath + QLatin1Char(' ') + Translate(QStringLiteral("Rapor Dosyasi Bulunamadi")));
    m_encoding = file.encoding;
    // The copy in Rprs\ is a courtesy: failing to write it changes nothing.
    if (nvx::ensureDir(nvx::programPath(QStringLiteral("Rprs"))))
        writeReportLines(nvx::programPath(QStringLiteral("Rprs\\") + m_fileName), file.lines, m_encoding);

    const QueryReportText text = splitReport(file.lines);
    if (text.outputKind) {
        const bool fr3 = QFileInfo(nvx::programPath(QStringLiteral("FR3\\") + fr3DesignName(m_fileName))).isFile();
        ListOutputKind = effectiveOutputKind(*text.outputKind, fr3);
    }
    BDizayn->setVisible(ListOutputKind == kSecondEngineOutput);
    // m_workingSql is set first because fixBranchRow looks for SUBEID in it.
    m_workingSql = text.sql;
    fixBranchRow();
    m_reportSql = text.sql;

    // The text-report engine prints from this copy; a stale one would print the wrong design.
    const QString tsr = nvx::programPath(QStringLiteral("Tsr\\") + m_fileName);
    if (!nvx::ensureDir(nvx::programPath(QStringLiteral("Tsr"))) || !writeReportLines(tsr, text.design, m_encoding))
        nvx::refuse(tsr + QStringLiteral(" dosyası yazılamadı"));
    // The Tsr copy was just rewritten without a group mark. Clearing the flag means
    // BuildReportWhere rewrites the copy again only when a group is chosen.
    m_tsrGrouped = false;

    m_title = reportTitle(text.design);
    const DesignFields design = readDesign(text.design, isPerRecordTemplate(m_fileName));
    // m_designText feeds whereInput and the date or value check on the key handler.
    m_designText = design.designText;
    fillFieldLists(design.fieldNames);
    // The editor holds the whole file joined with '\n'; saveDesign splits it back on the same
    // character.
    MMTasarim->setPlainText(file.lines.join(QLatin1Char('\n')));
    NRaporAdi->setText(m_reportPath);
    Panel1->setText(m_title);
    PC->setCurrentIndex(0);
    Raporla->setText(Translate(QStringLiteral("&Raporla")));
    // When the file names no output kind, the radio group shows the ListOutputKind left by an
    // earlier report.
    RGCiktiTuru->setItemIndex(ListOutputKind);
    // This must follow fillFieldLists, because it looks for TARIH in the new items of row 1.
    stockCountDate();
}

// On a connection bound to a branch, a report over SUBEID gets the branch fixed into a row.
void TFFilitre::fixBranchRow()
{
    // The branch is empty without a database or when the connection has no branch. The SUBEID test
    // is a case-insensitive substring match, so any name that contains SUBEID also counts.
    const QString branch = FSDM && FSDM->DB ? FSDM->DB->eSUBEID : QString();
    if (branch.isEmpty() || !m_workingSql.contains(QLatin1String("SUBEID"), Qt::CaseInsensitive))
        return;
    // A disabled row already showing SUBEID means the branch was fixed on an earlier load. Without
    // this check a second row would also be taken.
    for (int i = 0; i < kRows; ++i)
        if (!TableCB[i]->isEnabled() && TableCB[i]->currentText().compare(QLatin1String("SUBEID"), Qt::CaseInsensitive) == 0)
            return; // fixed by an earlier load
    // The first enabled row gets SUBEID, with the branch as both its first and its last value, and
    // is locked. When every row is disabled, nothing is fixed.
    for (int i = 0; i < kRows; ++i) {
        if (!TableCB[i]->isEnabled())
            continue;
        TableCB[i]->setEditText(QStringLiteral("SUBEID"));
        EDeger[i]->setText(branch);
        EDegerS[i]->setText(branch);
        TableCB[i]->setEnabled(false);
        EDeger[i]->setEnabled(false);
        EDegerS[i]->setEnabled(false);
        return;
    }
}

// New items for the field lists; what each shows stays.
void TFFilitre::fillFieldLists(const QStringList &names)
{
    std::array<QComboBox *, kRows + 2> combos{};
    for (int i = 0; i < kRows; ++i)
        combos[i] = TableCB[i];
    combos[kRows] = OrderByEdit;
    combos[kRows + 1] = GruplaE;
    for (QComboBox *c : combos) {
        const QString shown = c->currentText();
        c->clear();
        c->addItems(names);
        // Index -1 clears the selection that addItems gives an empty combo. Restoring the text
        // keeps what the user typed, even when it is not among the new names.
        c->setCurrentIndex(-1);
        c->setEditText(shown);
    }
}

// Stock counts start at the last count's date.
void TFFilitre::stockCountDate()
{
    // Applies only when the report SQL contains QKVT_SAYIM2 (case-sensitive) and row 1 offers
    // TARIH.
    if (!m_reportSql.contains(QLatin1String("QKVT_SAYIM2")) || TableCB[1]->findText(QStringLiteral("TARIH")) < 0)
        return;
    // The field is set before the query, so it stays TARIH even when no date is found.
    TableCB[1]->setEditText(QStringLiteral("TARIH"));
    RunSQL2(QStringLiteral("SELECT MAX(TARIH) AS MAXTAR FROM SAYIM2"));
    if (!FSDM || !FSDM->q2->Active() || FSDM->q2->IsEmpty())
        return;
    const QDateTime last = FSDM->q2->FieldByName(QStringLiteral("MAXTAR"))->AsDateTime();
    // MAX over an empty table comes back null, which gives an invalid date and leaves both values
    // untouched.
    if (!last.isValid())
        return;
    EDeger[1]->setText(nvx::formatDate(last.date()));
    EDegerS[1]->setText(nvx::formatDate(last.date()));
}
