#pragma once
// TFDilCeviri ("Dil Çeviri Tablosu"): the caption translations of one form's components. Its
// detail command copies the translations of the current row to every row of every form with the
// same Turkish caption.
#include "stdforms/stddev/tfstddev.h"

#include <QList>

class QAction;
class QLabel;
class TcxDBTextEdit;

class TFDilCeviri : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFDilCeviri(QWidget *parent = nullptr);

    QList<QLabel *> Labels;
    QList<TcxDBTextEdit *> Edits;
    QAction *TmAlanlarEkle1 = nullptr; // "Tüm Alanları Ekle": no command behind it

    // Replaces the base's detail command: the current row's translations to all forms.
    void ADetayExecute() override;

private:
    void buildFields();
    void buildRecordPage();
};

namespace stdforms::admin {

// The statements that give every row with the caption the non-empty translations (languages[0]
// is LANG1); an empty language is left as it is elsewhere.
QStringList TranslationCopyStatements(const QString &caption, const QStringList &languages);

} // namespace stdforms::admin
