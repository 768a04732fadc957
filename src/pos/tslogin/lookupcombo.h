#pragma once
// A lookup list over a dataset: shows one field of each row and is keyed by another. Setting the
// key shows the matching row, or nothing when no row has it; a choice by the user positions the
// dataset on the chosen row and reports its key.
#include <QComboBox>
#include <QPointer>

namespace core {
class DataSet;
}

namespace pos {

class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    void setLookup(core::DataSet *ds, const QString &keyField, const QString &listField);
    core::DataSet *dataSet() const;

    // The key of the shown row; empty when nothing is shown.
    QString keyValue() const;
    void setKeyValue(const QString &key);
    bool hasValue() const { return currentIndex() >= 0; }
    // Loads the rows of the dataset again, keeping the key.
    void reload();

signals:
    void keyChosen(const QString &key);

private:
    QPointer<core::DataSet> m_ds;
    QString m_keyField;
    QString m_listField;
    QString m_key;
};

} // namespace pos
