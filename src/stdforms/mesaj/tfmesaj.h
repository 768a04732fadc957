#pragma once
// TFMesaj: the short messages between the framework's users (table MESAJ), showing the logged-in
// user's messages, the unread ones unless "Okundu Olanları Göster" is ticked. Its save button
// sends a new message (to one user, or a copy to every user with "Herkese Gönder") or marks the
// message read.
#include "stdforms/stddev/tfstddev.h"

class QCheckBox;
class TcxDBCheckBox;
class TcxDBLookupComboBox;
class TcxDBMemo;

class TFMesaj : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFMesaj(QWidget *parent = nullptr);

    // The users the lookups read (USER of the framework connection).
    TDDSet *tUser = nullptr;
    core::DataSource *dsUser = nullptr;

    // --- list page
    QCheckBox *CBHEPSI = nullptr; // "Okundu Olanları Göster"
    // --- record page
    TcxDBLookupComboBox *LCBAlan = nullptr;    // the recipient by code
    TcxDBLookupComboBox *LCBAlanAdi = nullptr; // the recipient by name
    TcxDBCheckBox *CBOkundu = nullptr;
    TcxDBMemo *MMesaj = nullptr;
    QCheckBox *CBHerkese = nullptr; // "Herkese Gönder"

    // The list's condition: the user's messages, only the unread ones unless all are asked for.
    QString MessageFilter(bool all) const;

    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void dsDBGStateChange() override;
    void AEkleExecute() override;
    void tDBGBeforeOpen() override;
    // The save button: the save routine.
    void AKaydetExecute() override;
    virtual void tDBGNewRecord();
    void tDBGBeforePost() override;
    virtual void CBHepsiClick();
    // New with "Herkese Gönder": a copy to every user; new: to the chosen recipient; else read.
    virtual void MesajKaydet();

private:
    void declareFields();
    void buildListPage();
    void buildRecordPage();
    void sendToEveryone();
};
