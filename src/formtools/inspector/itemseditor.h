#pragma once
// The inspector's editor of a list property (a combo box's or radio group's items): one entry
// per line, kept with "Tamam".
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace formtools {

class ItemsEditor : public QDialog
{
    Q_OBJECT
public:
    // text: the lines as the inspector shows them.
    ItemsEditor(const QString &path, const QString &text, QWidget *parent = nullptr);

    QPlainTextEdit *Memo = nullptr;
    QPushButton *BtnTamam = nullptr;
    QPushButton *BtnIptal = nullptr;

    QString text() const;
};

} // namespace formtools
