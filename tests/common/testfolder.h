#pragma once
// A throw-away program folder for one test: NUVREX_HOME points at it, and DB/ holds a fresh copy
// of the template database under the name the test asks for.
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &rel) const;
    // Copies the template database to DB/<name> and returns its full path.
    QString makeDatabase(const QString &name = QStringLiteral("TEST.MDB")) const;
    // Writes a text file below the folder (creating folders), UTF-8.
    void writeFile(const QString &rel, const QByteArray &bytes) const;
    QByteArray readFile(const QString &rel) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
};

QString sourcePath(const QString &rel);

} // namespace testsupport
