#pragma once
// Records held in memory: for tests, the command-line tool and small lists built in code.
#include "core/textreport/template/recordsource.h"

#include <QList>
#include <QStringList>
#include <QVector>

namespace core {

class MemoryRecordSource : public RecordSource
{
public:
    struct Field {
        QString name;
        ValueKind kind = ValueKind::Text;
    };

    MemoryRecordSource() = default;
    explicit MemoryRecordSource(QList<Field> fields);

    void addField(const QString &name, ValueKind kind = ValueKind::Text);
    void addRecord(const QVariantList &values); // missing trailing values are null

    // Reads a CSV file: the first row names the fields (a name may end in ":kind" with kind one
    // of text, int, float, currency, date, bool); the rest are records. Separator ";" or ",",
    // whichever the header row holds first; fields may be quoted with ". Numbers use the
    // decimal comma or point; dates dd.MM.yyyy [HH:mm[:ss]]. Returns false with error set.
    bool loadCsv(const QString &path, QString *error = nullptr);
    bool parseCsv(const QString &text, QString *error = nullptr);

    int fieldCount() const override { return m_fields.size(); }
    QString fieldName(int i) const override;
    ValueKind fieldKind(int i) const override;
    QVariant value(int i) const override;
    void first() override { m_pos = 0; }
    void next() override
    {
        if (m_pos < m_rows.size())
            ++m_pos;
    }
    bool eof() const override { return m_pos >= m_rows.size(); }
    int recordIndex() const override { return eof() ? -1 : m_pos; }
    void seek(int index) override { m_pos = qBound(0, index, int(m_rows.size())); }
    int recordCount() const { return m_rows.size(); }

    // Counters for tests: how often controls were disabled and enabled again.
    void disableControls() override { ++disabled; }
    void enableControls() override { ++enabled; }
    int disabled = 0;
    int enabled = 0;

private:
    QList<Field> m_fields;
    QVector<QVariantList> m_rows;
    int m_pos = 0;
};

} // namespace core
