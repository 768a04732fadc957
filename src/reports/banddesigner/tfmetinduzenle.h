#pragma once
// TFMetinDuzenle: the memo's text over several lines ("Metin"), with "Doğrula", which parses its
// [expressions] and names the memo and the error. A text with an error may still be kept.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFMetinDuzenle : public QDialog
{
    Q_OBJECT
public:
    TFMetinDuzenle(const QString &memoName, const QString &text, QWidget *parent = nullptr);

    QPlainTextEdit *MMetin = nullptr;
    QPushButton *BtnDogrula = nullptr;
    QPushButton *BtnTamam = nullptr;
    QPushButton *BtnVazgec = nullptr;

    QString text() const;
    void BtnDogrulaClick();

private:
    QString m_memo;
};
