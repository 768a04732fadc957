/*
 * Writes one FORMDETAY row per designed component, keyed by the form's name and the component's
 * OBJEADI. It updates the row when there is one and appends one otherwise. StoredRowWriter takes
 * the parameterised query once, then reopens it for each component. From a windowed component it
 * recurses into its designed children, so one call stores a whole panel.
 */
#include "core/formdesign/designproperties.h"
#include "core/formdesign/designrow.h"
#include "core/formdesign/moravindesigner.h"

#include "core/dataset/dataset.h"
#include "platform/dialogs.h"

#include <QWidget>

namespace core {

namespace {

class StoredRowWriter
{
public:
    StoredRowWriter(DataSet &rows, TMoravinDB *connection, const QString &formName, TMoravinDesigner::RowFilter accept)
        : m_set(rows)
        , m_formName(formName)
        , m_accept(std::move(accept))
    {
        m_set.Close();
        m_set.setConnection(connection);
        m_set.CommandText = QStringLiteral(
            "SELECT * FROM FORMDETAY WHERE FORMDETAY.FORMADI = :FORMADI AND FORMDETAY.OBJEADI = :OBJEADI");
    }

    void write(QObject *component)
    {
        // A rejected component is skipped together with all of its children.
        if (!accepted(component))
            return;
        writeRow(component);
        if (!isWindowed(component))
            return;
        for (QObject *child : component->children())
            if (isDesignedControl(child))
                write(child);
    }

private:
    // Without a filter, only named components are written.
    bool accepted(QObject *c) const { return m_accept ? m_accept(c) : !c->objectName().isEmpty(); }

    void writeRow(QObject *c)
    {
        m_set.Close();
        m_set.setParamValue(QStringLiteral("FORMADI"), m_formName);
        m_set.setParamValue(QStringLiteral("OBJEADI"), c->objectName());
        m_set.Open();
        // Empty means this component has no row yet, so one is appended; otherwise the existing
        // row is edited.
        if (m_set.IsEmpty())
            m_set.Append();
        else
            m_set.Edit();
        const QVariantMap columns = DesignRowColumns(c);
        for (auto it = columns.begin(); it != columns.end(); ++it)
            m_set.FieldByName(it.key())->setValue(it.value());
        // FORMADI is set after the column map, so the form's name wins over any FORMADI in that
        // map.
        m_set.FieldByName(QStringLiteral("FORMADI"))->setValue(m_formName);
        m_set.Post();
    }

    DataSet &m_set;
    QString m_formName;
    TMoravinDesigner::RowFilter m_accept;
};

} // namespace

} // namespace core

void TMoravinDesigner::WriteComponentRow(QObject *component, const RowFilter &accept)
{
    core::DataSet rows;
    WriteComponentRow(component, accept, rows);
}

void TMoravinDesigner::WriteComponentRow(QObject *component, const RowFilter &accept, core::DataSet &rows)
{
    // The connection is checked before the component, so a null component still refuses without a
    // connection.
    if (!Connection())
        nvx::refuse(QStringLiteral("Connection not defined"));
    if (!component)
        return;
    const QWidget *form = ownerForm();
    core::StoredRowWriter writer(rows, Connection(), form ? form->objectName() : QString(), accept);
    writer.write(component);
}
