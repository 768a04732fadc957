#pragma once
// Spool files "Temp\DokumN.Txt" below the program folder: the first number from 0 up that no
// other printout holds is used, and it stays held until the file has been sent.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace core {

class SpoolFile
{
public:
    SpoolFile() = default;
    ~SpoolFile();
    SpoolFile(const SpoolFile &) = delete;
    SpoolFile &operator=(const SpoolFile &) = delete;

    // Claims a file and writes the bytes; false when no file could be written.
    bool write(const QByteArray &bytes);
    QString path() const { return m_file.fileName(); }
    void release();

private:
    QFile m_file;
};

} // namespace core
