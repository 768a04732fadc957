#pragma once
// The password dialog of the named and system password checks.
#include "core/dialogs/tfsimple.h"

class QLineEdit;


class TFSifreGir : public TFSimple
{
    Q_OBJECT
public:
    explicit TFSifreGir(QWidget *parent = nullptr);

    QLineEdit *ESifre = nullptr;

    void BtnPostClick() override;
    void BtnVazgecClick() override;

protected:
    void done(int result) override;
};

// The outcome of the last password dialog: the typed text and whether it was confirmed.
extern QString EnteredPassword;
extern bool PasswordConfirmed;

