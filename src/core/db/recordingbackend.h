#pragma once
// The recording connection of the tests: every statement sent is kept with its bound values, and
// answers come from fixtures the test registers (a result for a text matched exactly, by prefix
// or by a regular expression; an error to raise).
#include "core/db/dbbackend.h"

#include <QRegularExpression>

namespace core {

class RecordingBackend : public DbBackend
{
public:
    struct Statement {
        QString sql;
        QVariantList binds;
    };
    enum class Match { Exact, Prefix, Regex };

    // A result made of column names and rows; kinds come from the first non-NULL value of a column.
    static ResultSet table(const QStringList &columns, const QList<QVariantList> &rows);
    static ResultSet table(const QList<ColumnInfo> &columns, const QList<QVariantList> &rows);
    static ColumnInfo column(const QString &name, FieldKind kind, int size = 0, bool autoInc = false);

    // Fixtures: the first registered match answers (later registrations of the same text win).
    void answer(const QString &sql, const ResultSet &result, Match how = Match::Exact);
    void answerRows(const QString &sql, qint64 rowsAffected, Match how = Match::Exact);
    void fail(const QString &sql, const QString &message, const QString &sqlState = QString(),
              Match how = Match::Exact);
    void failOpen(const QString &message, const QString &sqlState = QStringLiteral("08001"));
    void setKeyColumns(const QString &table, const QStringList &keys);
    void clearFixtures();

    QList<Statement> statements;
    QStringList texts() const;
    void clear() { statements.clear(); }
    int opens = 0;
    qint64 defaultRowsAffected = 1;

    void open(const ConnectTarget &target) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    ResultSet exec(const QString &sql, const QVariantList &binds, bool wantRows) override;
    QStringList keyColumns(const QString &table) override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    QString defaultDatabase() const override { return m_database; }

private:
    struct Fixture {
        QString text;
        Match how;
        QRegularExpression re;
        bool isError = false;
        QString message, sqlState;
        ResultSet result;
        bool rowsOnly = false;
    };
    const Fixture *find(const QString &sql) const;

    QList<Fixture> m_fixtures;
    QHash<QString, QStringList> m_keys;
    bool m_open = false;
    QString m_database;
    QString m_openError, m_openState;
};

} // namespace core
