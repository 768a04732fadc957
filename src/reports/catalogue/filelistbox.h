#pragma once
// A list of the files of one folder (read-only and normal files: no folders, no hidden files),
// each with the file glyph, sorted by name.
#include <QListWidget>

namespace reports {

class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);

    // The folder shown; the list is read again.
    void setDirectory(const QString &dir);
    QString Directory() const { return m_dir; }
    // The chosen file's full path; empty when none is chosen.
    QString FileName() const;
    // Reads the folder again, keeping the chosen file when it is still there.
    void Update();
    // Chooses the file of that name; false when it is not listed.
    bool selectFile(const QString &name);

private:
    QString m_dir;
};

} // namespace reports
