/*
 * A single tool window shows a help page and a notes page for the form name held in LDosya, read
 * from the Help folder, and reloads both each time the program shows the window. Whether each file
 * was loaded as HTML is kept, so saving writes the same kind back. The pop-up menu makes the help
 * page editable and saves both pages; Close saves only the notes.
 */
#include "core/dialogs/tfhelp.h"

#include "core/fsdm/messages.h"
#include "platform/paths.h"
#include "platform/text/textfile.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>


// The guarded pointer becomes null when the window is destroyed, so ShowHelp then builds a new
// one.
QPointer<TFHelp> FHelp;

namespace {

QString helpFolder()
{
    return nvx::programPath(QStringLiteral("Help"));
}

// Loads a help file into the editor; a missing or unreadable file leaves it empty. True for HTML.
bool loadInto(QTextEdit *edit, const QString &path)
{
    edit->clear();
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    const nvx::TextFile file = nvx::readTextFile(path);
    if (!file.ok)
        return false;
    // HTML when the file begins with a tag; a note that merely mentions "<b>" stays text.
    if (file.text.trimmed().startsWith(QLatin1Char('<')) && Qt::mightBeRichText(file.text)) {
        edit->setHtml(file.text);
        return true;
    }
    edit->setPlainText(file.text);
    return false;
}

// An empty path, from a rejected name, saves nothing.
void saveFrom(QTextEdit *edit, const QString &path, bool html)
{
    if (path.isEmpty())
        return;
    // Saving errors are ignored: the window stays usable.
    nvx::writeTextFile(path, html ? edit->toHtml() : edit->toPlainText());
}

} // namespace

TFHelp::TFHelp(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FHelp"));
    setWindowTitle(QStringLiteral("Help"));
    resize(640, 480);
    LDosya = new QLabel(this);
    LDosya->setObjectName(QStringLiteral("LDosya"));
    LDosya->hide();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    HelpText = new QTextBrowser;
    HelpText->setObjectName(QStringLiteral("HelpText"));
    HelpText->setOpenExternalLinks(true);
    KullaniciText = new QTextEdit;
    KullaniciText->setObjectName(QStringLiteral("KullaniciText"));
    KullaniciText->setAcceptRichText(false);
    PageControl1->addTab(HelpText, QStringLiteral("Manual"));
    PageControl1->addTab(KullaniciText, QStringLiteral("User Notes"));
    BtnKapat = new QPushButton(QStringLiteral("&Close"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));

    PM = new QMenu(this);
    PM->setObjectName(QStringLiteral("PM"));
    QAction *save = PM->addAction(QStringLiteral("Kaydet"));
    save->setObjectName(QStringLiteral("Kaydet1"));
    QAction *writable = PM->addAction(QStringLiteral("Yazılabilir Yap"));
    writable->setObjectName(QStringLiteral("YazilabilirYap1"));
    connect(save, &QAction::triggered, this, [this] { KaydetClick(); });
    connect(writable, &QAction::triggered, this, [this] { YazilabilirClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, [this] { BtnKapatClick(); });
    // The form's pop-up menu also serves both pages.
    for (QTextEdit *edit : {static_cast<QTextEdit *>(HelpText), KullaniciText}) {
        // A custom policy replaces each editor's built-in menu with PM, shown at the click point.
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint &at) { PM->popup(edit->mapToGlobal(at)); });
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnKapat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
}

QString TFHelp::HelpFileName() const
{
    const QString name = LDosya->text();
    // Names that fail isPlainFileName give an empty path, which loadInto and saveFrom treat as no
    // file.
    if (!nvx::isPlainFileName(name))
        return QString();
    return nvx::resolvePath(helpFolder() + QLatin1Char('/') + name);
}

QString TFHelp::NotesFileName() const
{
    const QString name = LDosya->text();
    if (!nvx::isPlainFileName(name))
        return QString();
    // The notes file is the help file's name with "Ek" appended, e.g. FSifreGir gives FSifreGirEk.
    return nvx::resolvePath(helpFolder() + QLatin1Char('/') + name + QStringLiteral("Ek"));
}

void TFHelp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows made by the program reload the files; a spontaneous show from the window system
    // keeps any unsaved edits.
    if (!event->spontaneous())
        FormShow();
}

void TFHelp::FormShow()
{
    nvx::ensureDir(helpFolder());
    m_helpIsHtml = loadInto(HelpText, HelpFileName());
    // Help goes back to read-only on each show, undoing Yazılabilir Yap.
    HelpText->setReadOnly(true);
    // A missing notes file loads as plain text, so new notes are saved as plain text.
    m_notesAreHtml = loadInto(KullaniciText, NotesFileName());
    // Clearing the modified flag lets Close tell typed notes from loaded ones.
    KullaniciText->document()->setModified(false);
    PageControl1->setCurrentIndex(0);
}

void TFHelp::YazilabilirClick()
{
    HelpText->setReadOnly(false);
}

void TFHelp::KaydetClick()
{
    if (!AskYesNo(QStringLiteral("Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        return;
    saveHelp();
    saveNotes();
}

void TFHelp::BtnKapatClick()
{
    // Declining the question keeps the window open without saving; unchanged notes are written
    // back without a question.
    if (KullaniciText->document()->isModified()
        && !AskYesNo(QStringLiteral("Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        return;
    saveNotes();
    close();
}

void TFHelp::saveHelp()
{
    saveFrom(HelpText, HelpFileName(), m_helpIsHtml);
}

void TFHelp::saveNotes()
{
    saveFrom(KullaniciText, NotesFileName(), m_notesAreHtml);
    KullaniciText->document()->setModified(false);
}

void TFHelp::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window only when no child widget holds the focus.
    if (event->key() == Qt::Key_Escape && (focusWidget() == nullptr || focusWidget() == this)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFHelp::contextMenuEvent(QContextMenuEvent *event)
{
    PM->popup(event->globalPos());
}

void ShowHelp(const QString &formName)
{
    if (!FHelp)
        FHelp = new TFHelp;
    // The name is set before show, since the show reloads the files for that name.
    FHelp->LDosya->setText(formName);
    FHelp->show();
    FHelp->raise();
}

