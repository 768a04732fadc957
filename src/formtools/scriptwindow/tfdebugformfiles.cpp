// The script window's file commands: New, Open, Save and Save as. Files are read as UTF-8, else
// as CP1254, and written back in what they were read in; new files are UTF-8.
#include "formtools/scriptwindow/scripteditor.h"
#include "formtools/scriptwindow/scriptfiledialog.h"
#include "formtools/scriptwindow/tfdebugform.h"
#include "platform/text/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString folderOf(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

} // namespace

void TFDebugForm::updateCaption()
{
    setWindowTitle(QStringLiteral("Zadidu Razove IDE [%1]").arg(m_fileName));
}

void TFDebugForm::acNewExecute()
{
    if (nvx::dialogs().ask(QStringLiteral("Discard current script and create a new blank script?"), false)
        != nvx::Answer::Yes)
        return;
    ScriptMemo->clear();
    m_fileName.clear();
    m_encoding = nvx::TextEncoding::Utf8;
    updateCaption();
}

void TFDebugForm::acOpenExecute()
{
    const QString path = OpenDialog1->execute(folderOf(m_fileName));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    loadFile(path);
    updateCaption();
}

void TFDebugForm::loadFile(const QString &path)
{
    const nvx::TextFile file = nvx::readTextFile(path);
    if (!file.ok)
        nvx::refuse(QStringLiteral("Cannot open file \"%1\".").arg(QDir::toNativeSeparators(path)));
    QString text = file.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setMemoLines(text);
    m_fileName = path;
    m_encoding = file.encoding;
}

void TFDebugForm::acSaveExecute()
{
    if (m_fileName.isEmpty()) {
        acSaveAsExecute();
        return;
    }
    if (writeFile(m_fileName))
        updateCaption();
}

void TFDebugForm::acSaveAsExecute()
{
    const QString path = SaveDialog1->execute(folderOf(m_fileName));
    if (path.isEmpty())
        return;
    // A new name is a new file, written in UTF-8 unless it was read as CP1254 under that name.
    if (path != m_fileName)
        m_encoding = nvx::TextEncoding::Utf8;
    if (!writeFile(path))
        return;
    m_fileName = path;
    updateCaption();
}

// A failed write says why and keeps the old name.
bool TFDebugForm::writeFile(const QString &path)
{
    const QString text = ScriptMemo->toPlainText();
    // A CP1254 file keeps its code page only while every character fits in it.
    nvx::TextEncoding encoding = m_encoding;
    if (encoding == nvx::TextEncoding::Cp1254 && nvx::fromCp1254(nvx::toCp1254(text)) != text)
        encoding = nvx::TextEncoding::Utf8;
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(nvx::encodeText(text, encoding));
        if (f.commit()) {
            m_encoding = encoding;
            return true;
        }
    }
    nvx::dialogs().message(nvx::MsgKind::Error,
                           QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    return false;
}
