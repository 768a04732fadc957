#pragma once
// TFUser: the users (table USER) on the older list form base. The record page edits one user;
// its record grid RDBD shows the user's own module switches, where a click flips one and the
// change is saved with the record. A password typed on the record page is stored as a salted
// hash of what the login compares (Turkish upper case); the stored value is never shown and an
// untouched password edit keeps it. The user list is never printed.
#include "stdforms/stdado/tfstdado.h"

class QLabel;
class QLineEdit;
class QToolButton;
class TcxDBCheckBox;
class TcxDBComboBox;
class TcxDBLabel;
class TcxDBLookupComboBox;
class TcxDBTextEdit;

class TFUser : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFUser(QWidget *parent = nullptr);

    // --- data
    TDDSet *tUSER = nullptr;
    core::DataSource *dsUSER = nullptr;
    TDDSet *tgrup = nullptr; // the groups: the group list and the lookups
    core::DataSource *dsgrup = nullptr;

    // --- record page
    TcxDBTextEdit *EKODU = nullptr, *EADI = nullptr, *EGOREVI = nullptr, *ESKODU = nullptr, *EDEPT = nullptr;
    QLineEdit *ESifre = nullptr; // not bound: it starts empty and only a typed password is stored
    TcxDBComboBox *CBYetki = nullptr, *CBDil = nullptr;
    TcxDBLookupComboBox *CBGrubu = nullptr;
    TcxDBLabel *LGrupAdi = nullptr;
    TcxDBCheckBox *CBGrupKarti = nullptr;
    QToolButton *SpeedButton1 = nullptr;

    // --- handlers
    virtual void tUSERNewRecord();
    // The typed password becomes the stored hash; an empty edit leaves the stored value.
    virtual void tUSERBeforePost();
    virtual void tUSERAfterPost();
    void NewRecClick() override;
    virtual void ReportClick();
    // x, y: the click in RDBD's viewport.
    virtual void RDBDMouseUp(int x, int y);
    virtual void SpeedButton1Click();

    void FormCreate() override;
    void RecordShow() override;
    void AlanlariOku() override;
    // The record grid is the record itself: entering it saves nothing.
    void RDBDEnter() override;
    // The record print is refused as the list's is.
    void PrintRecClick() override;

private:
    void buildData();
    void buildRecordPage();
    void installUserHandlers();
};
