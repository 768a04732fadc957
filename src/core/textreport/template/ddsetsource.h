#pragma once
// The framework's dataset behind the record-source interface of the template expander.
#include "core/textreport/template/recordsource.h"

namespace core {

class DataSet;

class DDSetSource : public RecordSource
{
public:
    explicit DDSetSource(DataSet *ds) : m_ds(ds) {}

    DataSet *dataSet() const { return m_ds; }

    int fieldCount() const override;
    QString fieldName(int i) const override;
    ValueKind fieldKind(int i) const override;
    // Dates come as QDate and times as QTime, so the expander writes them as the field shows them.
    QVariant value(int i) const override;

    // A closed dataset reads as one without records.
    void first() override;
    void next() override;
    bool eof() const override;
    int recordIndex() const override;
    void seek(int index) override;

    void disableControls() override;
    void enableControls() override;

private:
    DataSet *m_ds;
};

} // namespace core
