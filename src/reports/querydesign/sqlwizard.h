#pragma once
// The "SQL Sihirbazı" page of the report design front end: the project's own small query
// builder. Tables are picked from TableList into TableArea, where each shows its fields as a
// check list; joins are picked as pairs of fields. "Sql Hazırla" writes the statement into
// SyntaxMemo; what the builder makes is a pure function of the picks.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TMoravinDB;

namespace reports::design {

struct WizardTable {
    QString name;
    QStringList ticked; // fields in list order
};

struct WizardJoin {
    QString leftTable, leftField, rightTable, rightField;
};

// One table: its ticked fields, or "*"; several: fields as table.field, joined tables as
// "(A INNER JOIN B ON A.X = B.Y) INNER JOIN C ON ...", tables without a join after a comma.
// Empty without a table.
QString buildWizardSql(const QList<WizardTable> &tables, const QList<WizardJoin> &joins);

// The tables (and views) of the connection, without the engine's own, in name order.
QStringList userTableNames(TMoravinDB *db);
// The field names of a table, in order.
QStringList tableFieldNames(TMoravinDB *db, const QString &table);

class SqlWizard : public QWidget
{
    Q_OBJECT
public:
    explicit SqlWizard(QWidget *parent = nullptr);

    // The builder's engine: the connection whose tables it offers.
    void setConnection(TMoravinDB *db);
    // TableList shows these tables.
    void showTables(const QStringList &names);
    // Puts a table into TableArea (once); false when it has no fields.
    bool addTable(const QString &name);
    void removeTable(const QString &name);
    // Ticks or unticks a field of a table in TableArea.
    void setTicked(const QString &table, const QString &field, bool on);
    // Adds the join of the two "table.field" texts chosen in JoinLeft and JoinRight.
    void addJoin();
    QList<WizardTable> tables() const;
    QList<WizardJoin> joins() const { return m_joins; }
    QString builderSql() const { return buildWizardSql(tables(), m_joins); }

    QListWidget *TableList = nullptr;
    QWidget *TableArea = nullptr;
    QComboBox *JoinLeft = nullptr;
    QComboBox *JoinRight = nullptr;
    QPushButton *BtnJoin = nullptr;
    QListWidget *JoinList = nullptr;
    QPlainTextEdit *SyntaxMemo = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *BtnTasGonder = nullptr;

private:
    QListWidget *fieldList(const QString &table) const;
    void refreshJoinChoices();
    void showJoins();

    TMoravinDB *m_db = nullptr;
    QHBoxLayout *m_areaLayout = nullptr;
    QList<QGroupBox *> m_boxes;
    QList<WizardJoin> m_joins;
};

} // namespace reports::design
