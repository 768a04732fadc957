#pragma once
// TFConfig ("Konfigürasyon Tablosu"): the parameter table of this program, edited in its list.
// A value that holds a password hash is shown as "******" wherever it is shown, and a value typed
// over it is stored as its own hash. Closing the form empties the parameter cache, so edited
// values take effect at the next read. registerStdForms() installs it as the EditConfig opener.
#include "stdforms/stddev/tfstddev.h"

class QLabel;

class TFConfig : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFConfig(QWidget *parent = nullptr);

    QLabel *LDB = nullptr; // the database of the list's connection

    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void tDBGBeforePost() override;

private:
    void buildFields();
};

namespace stdforms::admin {

// The text a stored value is shown with: "******" for a password hash.
QString ConfigValueText(const QString &stored);
// What is stored for a value typed over the stored one: over a password hash a new text is stored
// as its hash, the mask itself leaves the hash as it was and an empty text removes it; anything
// else as typed.
QString ConfigValueToStore(const QString &stored, const QString &typed);

// The EditConfig opener: the system password, then TFConfig modally in list mode on the filter.
void InstallEditConfigOpener();

} // namespace stdforms::admin
