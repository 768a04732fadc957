/*
 * A QListWidget over one folder's plain files: Update rebuilds the items from QDir, and FileName
 * joins the selected item's text to that folder.
 */
#include "reports/catalogue/filelistbox.h"

#include <QDir>
#include <QStyle>

namespace reports {

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileListBox::setDirectory(const QString &dir)
{
    m_dir = dir;
    // Clearing before Update leaves no selected item, so a file chosen in the previous folder is
    // not carried over.
    clear();
    Update();
}

QString FileListBox::FileName() const
{
    const QListWidgetItem *item = currentItem();
    // An item that is current but not selected counts as no choice.
    if (!item || !item->isSelected() || m_dir.isEmpty())
        return QString();
    return QDir(m_dir).filePath(item->text());
}

bool FileListBox::selectFile(const QString &name)
{
    const QList<QListWidgetItem *> found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    setCurrentItem(found.first());
    found.first()->setSelected(true);
    return true;
}

void FileListBox::Update()
{
    const QListWidgetItem *item = currentItem();
    const QString chosen = item && item->isSelected() ? item->text() : QString();
    clear();
    if (m_dir.isEmpty())
        return;
    const QIcon glyph = style()->standardIcon(QStyle::SP_FileIcon);
    // Without QDir::Hidden in the filter, hidden files are left out; names sort regardless of
    // case.
    const QStringList names = QDir(m_dir).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        new QListWidgetItem(glyph, name, this);
    if (!chosen.isEmpty())
        selectFile(chosen);
}

} // namespace reports
