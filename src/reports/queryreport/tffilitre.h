#pragma once
// TFFilitre ("Sorgu"): runs a saved query report. It reads the report file, offers the fields of
// its design in seven condition rows, builds the SQL (BuildReportWhere), runs it on the framework's
// scratch query and hands the result to the text-report engine, a designed-report runner or the
// chart dialog. Its second page edits the report file, behind a lock.
#include "platform/text/textfile.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace reports {
class RadioGroup;
struct ReportWhereInput;
}

class TFFilitre : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString ReportFileName READ ReportFileName WRITE setReportFileName)
    Q_PROPERTY(QString ConditionText READ ConditionText)
public:
    static constexpr int kRows = 7;

    explicit TFFilitre(QWidget *parent = nullptr);
    ~TFFilitre() override;

    QString ReportFileName() const { return m_reportFileName; }
    void setReportFileName(const QString &name) { m_reportFileName = name; }
    QString ConditionText() const { return m_conditionText; }

    // What the last load and run left.
    QString ReportSql() const { return m_reportSql; }
    QString WorkingSql() const { return m_workingSql; }
    QString DesignText() const { return m_designText; }

    QLabel *Panel1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QCheckBox *cb1 = nullptr;
    QPushButton *Raporla = nullptr;
    QPushButton *Vazgec = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BDizayn = nullptr;
    QTabWidget *PC = nullptr;
    QWidget *Rapor = nullptr;
    QWidget *Tasarim = nullptr;
    std::array<QComboBox *, kRows> TableCB{};
    std::array<QLineEdit *, kRows> EDeger{};
    std::array<QToolButton *, kRows> BtnCopy{};
    std::array<QLineEdit *, kRows> EDegerS{};
    std::array<QLabel *, kRows> EDegerAdi{};
    std::array<QLabel *, kRows> EDegerSAdi{};
    QLabel *LAlanAdi = nullptr;
    QLabel *LIlkDeger = nullptr;
    QLabel *LSonDeger = nullptr;
    QGroupBox *GroupBox7 = nullptr; // "Ek Koşullar"
    QLineEdit *EkWhere = nullptr;
    QGroupBox *GroupBox2 = nullptr; // "Göre &Sırala"
    QComboBox *OrderByEdit = nullptr;
    QLabel *LGrupla = nullptr;
    QComboBox *GruplaE = nullptr;
    QLabel *LSatirSayisi = nullptr;
    QLineEdit *ESS = nullptr;
    reports::RadioGroup *RGCiktiTuru = nullptr;
    QLabel *LDosyaAdi = nullptr;
    QLabel *NRaporAdi = nullptr;
    QPlainTextEdit *MMTasarim = nullptr;

    // Handlers, bound by name through the event table.
    void FormShow();
    void FormClose();
    void RaporlaClick();
    void VazgecClick();
    void BitBtn1Click();
    void BDizaynClick();
    void PCChange();
    void RGCiktiTuruClick();
    void EDeger0KeyDown(QObject *sender, int &key);
    void BtnCopy0Click(QObject *sender);
    void cb1Click();
    void GroupBox7Click();
    void SpeedButton1Click();

    // Internal routines.
    void LoadReportFile();
    void BuildReportWhere();
    void RunReport();

    // A component by name, without regard to case ("Edeger0s" finds EDeger0s).
    QWidget *component(const QString &name) const;

protected:
    void done(int result) override;

private:
    void buildRows(QWidget *page);
    void buildPage(QWidget *page);
    void buildDesignPage(QWidget *page);
    void bindHandlers();
    void translateCaptions();
    void fixBranchRow();
    void fillFieldLists(const QStringList &names);
    void stockCountDate();
    void writeTsrGroup(const QString &group);
    void openQuery();
    void sendResult();
    void printRows();
    void saveDesign();
    reports::ReportWhereInput whereInput() const;
    void stepValue(QLineEdit *edit, QLabel *label, const QString &field, int key);
    void stepDate(QLineEdit *edit, QLabel *label, int key);

    QString m_reportFileName;
    QString m_fileName;
    QString m_conditionText;
    QString m_reportPath;
    QString m_reportSql;
    QString m_workingSql;
    QString m_designText;
    QString m_title;
    nvx::TextEncoding m_encoding = nvx::TextEncoding::Utf8;
    bool m_tsrGrouped = false; // the Tsr copy carries a group mark of this form
};
