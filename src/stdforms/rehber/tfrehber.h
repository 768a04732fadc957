#pragma once
// TFRehber: the address book (table REHBER). Besides the list form base's commands it imports
// the customer accounts that are not yet contacts, prints labels and envelopes over the list,
// starts an e-mail to the selected contacts and sends them an SMS through TFSendSMS.
#include "stdforms/stddev/tfstddev.h"

class QMenu;
class QToolButton;
class TcxDBComboBox;

class TFRehber : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFRehber(QWidget *parent = nullptr);

    // --- record page
    QGroupBox *GroupBox1 = nullptr; // "Özet Bilgi"
    QTabWidget *PageControl1 = nullptr;
    TcxDBComboBox *DBYazisma = nullptr;
    TcxDBComboBox *DBCins = nullptr;
    TcxDBComboBox *DBGrup = nullptr;
    QToolButton *SpeedButton1 = nullptr;

    // --- menu
    QMenu *N1AdresYazdr1 = nullptr;
    QAction *ekEtiketBas1 = nullptr;
    QAction *KkZarfBas1 = nullptr;
    QAction *BykZarfBas1 = nullptr;
    QAction *F2SMSGnder1 = nullptr;
    QAction *MCari = nullptr;
    QAction *F4EMailAt1 = nullptr;

    void FormShow() override;
    virtual void SpeedButton1Click();
    virtual void MCariClick();
    virtual void F2SMSGnder1Click();
    virtual void F4EMailAt1Click();
    virtual void ekEtiketBas1Click();
    virtual void KkZarfBas1Click();
    virtual void BykZarfBas1Click();

    // The rows selected in the list, from the last selected to the first.
    QList<int> SelectedRowsLastFirst() const;

private:
    void declareFields();
    void buildRecordPage();
    QWidget *buildSummary();
    QWidget *buildAddresses();
    QWidget *buildNotes();
    void buildMenu();
    void printOverList(const QString &question, const QString &design);
};
