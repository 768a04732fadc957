#pragma once
// VarList: the report's dictionary variables as name and value rows ("SQLD", "SQLD2", "MFIELD",
// "DFIELD" ...). Typing into a row renames or sets; "Ekle" adds a variable, "Sil" removes the
// one selected.
#include "reports/banddesigner/designdocument.h"

#include <QWidget>

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace reports::design {

class VarList : public QWidget
{
    Q_OBJECT
public:
    explicit VarList(DesignDocument &document, QWidget *parent = nullptr);

    QTableWidget *VarTable = nullptr;
    QPushButton *BtnDegiskenEkle = nullptr;
    QPushButton *BtnDegiskenSil = nullptr;

    void refresh();
    void BtnDegiskenEkleClick();
    void BtnDegiskenSilClick();

private:
    void scheduleRefresh();
    void itemEdited(QTableWidgetItem *item);

    DesignDocument &m_doc;
    QStringList m_names; // as shown, row by row
    bool m_filling = false;
    bool m_pending = false;
};

} // namespace reports::design
