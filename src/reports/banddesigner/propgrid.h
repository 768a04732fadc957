#pragma once
// PropGrid: the property grid of the designer, a row per property of what is selected, each
// with the editor its kind wants (a check box, a list, a line, the memo editor, an image file).
// Values go to the property set, which refuses what does not fit; the rows then show the
// document again.
#include "reports/banddesigner/propertyset.h"

#include <QTableWidget>

namespace reports::design {

class PropGrid : public QTableWidget
{
    Q_OBJECT
public:
    PropGrid(DesignDocument &document, PropertySet &properties, QWidget *parent = nullptr);

    // The row of a property key; -1 when what is selected does not have it.
    int rowOf(const QString &key) const;
    QString key(int row) const;
    // A value as typed into the row's editor; false when it was refused (and said so).
    bool setValue(const QString &key, const QVariant &value);
    // The memo editor on the "Metin" row; its text is kept when it closes with "Tamam".
    void editText();
    // Rows rebuilt from the document (after the event that changed it).
    void refresh();

private:
    void scheduleRefresh();
    void fillRow(int row, const Property &p);
    void itemEdited(QTableWidgetItem *item);
    void choosePicture();

    DesignDocument &m_doc;
    PropertySet &m_props;
    QList<Property> m_shown;
    bool m_filling = false;
    bool m_pending = false;
};

} // namespace reports::design
