#include "core/textreport/print/spoolfile.h"

#include "platform/paths.h"

#include <QDir>

#include <sys/file.h>

namespace core {

namespace {
constexpr int kMaxSpoolFiles = 1000;
}

SpoolFile::~SpoolFile()
{
    release();
}

void SpoolFile::release()
{
    if (m_file.isOpen()) {
        ::flock(m_file.handle(), LOCK_UN);
        m_file.close();
    }
}

bool SpoolFile::write(const QByteArray &bytes)
{
    release();
    const QString dir = nvx::programPath(QStringLiteral("Temp"));
    if (!nvx::ensureDir(dir))
        return false;
    for (int n = 0; n < kMaxSpoolFiles; ++n) {
        m_file.setFileName(QDir(dir).filePath(QStringLiteral("Dokum%1.Txt").arg(n)));
        if (!m_file.open(QIODevice::ReadWrite))
            continue;
        // Another printout (this station or another on the machine) may be sending it.
        if (::flock(m_file.handle(), LOCK_EX | LOCK_NB) != 0) {
            m_file.close();
            continue;
        }
        // Written over the old printout and cut to its length after: emptying the file first
        // would free its blocks only to take them again.
        if (m_file.write(bytes) == bytes.size() && (m_file.size() == bytes.size() || m_file.resize(bytes.size()))
            && m_file.flush())
            return true;
        release();
    }
    return false;
}

} // namespace core
