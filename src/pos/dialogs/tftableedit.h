#pragma once
// The generic table editor: any table of the database, all rows and columns, edited in a grid,
// the table of the tab in front from the start. It is opened behind the system password
// (OpenTableEdit) and closes by its touch target or Escape.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QTabBar;
class TDDSet;

namespace pos {
class DataGrid;
}

class TFTableEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TFTableEdit(QWidget *parent = nullptr);

    QComboBox *tableCB = nullptr;
    QTabBar *tableTab = nullptr; // MASALAR, GARSON, DEPART, URUNGRUP, URUN, MUSTERI
    pos::DataGrid *DBGrid1 = nullptr;
    TDDSet *t = nullptr;

    // Showing: fills tableCB with the database's tables and opens the table of the tab in front.
    void FormShow();
    // Opens t on the table; a name that is not a plain identifier is ignored.
    void OpenTable(const QString &tableName);
    void tableCBChoose();
    void tableTabChange(int index);

    // The tables of the database, system tables left out.
    static QStringList DatabaseTables();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

namespace pos {
// The main menu's "Genel Tablolar": asks the system password and, when it passes, opens the
// table editor modally. False when the password was refused.
bool OpenTableEdit();
} // namespace pos
