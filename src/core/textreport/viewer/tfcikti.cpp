/*
 * Builds the report viewer dialog: a memo filled in chunks, a tool bar of F-key commands, a group
 * of Windows printing edits and a status bar. setLines keeps the unshown lines in m_lines, and a
 * scroll-bar handler appends more near the bottom; lines() and the end-of-document keys force in
 * the rest first. Keys reach handleKey from the dialog and, through an event filter, from the
 * memo. A non-spontaneous show runs FormShow, which reloads fonts and printer edits from the
 * station settings. The page header lines and the font chooser are statics shared by every viewer.
 */
#include "core/textreport/viewer/tfcikti.h"

#include "core/forms/formopen.h"
#include "core/fsdm/params.h"
#include "core/textreport/textreportkeys.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace core {

// Set by each constructor to the newest viewer; QPointer turns null once that viewer is destroyed,
// so the settings dialog can test it before use.
QPointer<TFCikti> FCikti;

namespace {

struct HeaderLines {
    QString line1, line2;
};

// A function-local static, created on first use, so the header lines persist from one viewer to
// the next until showLines with header lines replaces them.
HeaderLines &headerLines()
{
    static HeaderLines h;
    return h;
}

// Empty until setFontChooser installs one; while it is empty, chooseFont falls back to a
// QFontDialog.
TFCikti::FontChooser &fontChooser()
{
    static TFCikti::FontChooser c;
    return c;
}

// Lines the memo gets at first, and at a time as it is scrolled towards its end.
constexpr int kFirstLines = 1000;
constexpr int kMoreLines = 2000;

// Parses a trimmed positive integer; zero, negatives and non-numbers give def, e.g. " 12 " gives
// 12 and "0" gives def.
int number(const QString &text, int def)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v > 0 ? v : def;
}

QFont screenFont(const QString &name, int size)
{
    QFont f(name);
    f.setPointSize(size > 0 ? size : 9);
    // Columns of a text report only line up in a fixed-pitch font.
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

} // namespace

TFCikti::TFCikti(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FCikti"));
    setWindowTitle(QStringLiteral("Rapor Çiktisi"));
    buildMemo();
    buildToolBar();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto *top = new QHBoxLayout;
    top->addWidget(ToolBar1, 1);
    top->addWidget(WinCikti);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(M, 1);
    layout->addWidget(StatusBar1);
    resize(900, 650);
    // Registers this dialog as the open viewer; a later viewer replaces it.
    FCikti = this;
}

void TFCikti::buildMemo()
{
    M = new QPlainTextEdit(this);
    M->setObjectName(QStringLiteral("M"));
    M->setLineWrapMode(QPlainTextEdit::NoWrap);
    M->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    M->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    M->setFont(screenFont(QStringLiteral("Courier"), 9));
    const QString hint = QStringLiteral("Sag tus menüsü ile fontu degistirebilirsiniz.");
    M->setToolTip(hint);
    M->setStatusTip(hint);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    FontuDegistir = PopupMenu1->addAction(QStringLiteral("Fontu Degistir"));
    FontuDegistir->setObjectName(QStringLiteral("FontuDegistir"));
    connect(FontuDegistir, &QAction::triggered, this, [this] { nvx::guarded([this] { ChangeFont(); }); });
    M->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(M, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(M->mapToGlobal(p)); });
    // Key preview: the viewer's keys work while the memo has the focus.
    M->installEventFilter(this);
    // Loads the next 2000 lines once the bar comes within two pages of its maximum while lines
    // remain unshown; e.g. a maximum of 1000 and a page step of 50 trigger at a value of 900 or
    // more.
    connect(M->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar *bar = M->verticalScrollBar();
        if (m_shownLines < m_lines.size() && value >= bar->maximum() - 2 * bar->pageStep())
            showMoreLines(kMoreLines);
    });
}

QToolButton *TFCikti::addButton(const char *name, const QString &caption, void (TFCikti::*command)())
{
    auto *b = new QToolButton(ToolBar1);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The member-function pointer is called on this, so each button runs the same command as its F
    // key in handleKey.
    connect(b, &QToolButton::clicked, this, [this, command] { nvx::guarded([this, command] { (this->*command)(); }); });
    ToolBar1->addWidget(b);
    return b;
}

void TFCikti::buildToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->installEventFilter(this);
    TBKaydet = addButton("TBKaydet", QStringLiteral("F1 : Kaydet"), &TFCikti::Save);
    TBBuyut = addButton("TBBuyut", QStringLiteral("F2 : Büyüt"), &TFCikti::ChangeFont);
    TBAc = addButton("TBAc", QStringLiteral("F3 : Aç"), &TFCikti::OpenFile);
    TBGrafik = addButton("TBGrafik", QStringLiteral("F4 : Grafik"), &TFCikti::PrintWindows);
    TBText = addButton("TBText", QStringLiteral("F5 : Text"), &TFCikti::PrintText);
    TBEMail = addButton("TBEMail", QStringLiteral("F7 EMail..."), &TFCikti::SendMail);
    TBAyarlar = addButton("TBAyarlar", QStringLiteral("F8 : Ayarlar"), &TFCikti::Settings);
    // No button is made for F6; FilterHint is reached only through handleKey.
    TBKapat = addButton("TBKapat", QStringLiteral("F9 : Kapat"), &TFCikti::reject);

    SendMail1 = new QAction(QStringLiteral("F7 EMail..."), this);
    SendMail1->setObjectName(QStringLiteral("SendMail1"));
    // Shown as the action's key; the key itself goes through handleKey like the others.
    SendMail1->setShortcut(QKeySequence(Qt::Key_F7));
    connect(SendMail1, &QAction::triggered, this, [this] { nvx::guarded([this] { SendMail(); }); });

    WinCikti = new QGroupBox(QStringLiteral("Windowsta Yazdirirken"), this);
    WinCikti->setObjectName(QStringLiteral("WinCikti"));
    ESS = new QLineEdit(WinCikti);
    ESS->setObjectName(QStringLiteral("ESS"));
    EFB = new QLineEdit(WinCikti);
    EFB->setObjectName(QStringLiteral("EFB"));
    for (QLineEdit *e : {ESS, EFB})
        e->setMaximumWidth(48);
    auto *row = new QHBoxLayout(WinCikti);
    row->addWidget(new QLabel(QStringLiteral("Satir"), WinCikti));
    row->addWidget(ESS);
    row->addWidget(new QLabel(QStringLiteral("Font"), WinCikti));
    row->addWidget(EFB);
}

void TFCikti::setLines(const QStringList &lines)
{
    m_lines = lines;
    // At most kFirstLines go into the memo now; e.g. a 2500-line report shows 1000 lines and keeps
    // all 2500 in m_lines for later chunks.
    m_shownLines = int(qMin<qsizetype>(lines.size(), kFirstLines));
    M->setPlainText(QStringList(lines.mid(0, m_shownLines)).join(u'\n'));
    // An empty m_lines means everything is shown, which lineCount and showAllLines rely on; a
    // report of 1000 lines or fewer is cleared at once.
    if (m_shownLines == m_lines.size())
        m_lines.clear();
}

void TFCikti::showMoreLines(int count)
{
    if (m_shownLines >= m_lines.size())
        return;
    // Clamped to the list size: with 1000 lines shown, 2500 set and a count of 2000, end is 2500.
    const int end = int(qMin<qsizetype>(m_lines.size(), qsizetype(m_shownLines) + count));
    QString text;
    for (int i = m_shownLines; i < end; ++i) {
        // Each line is preceded by a newline, because the memo text has no newline after its last
        // shown line.
        text += u'\n';
        text += m_lines.at(i);
    }
    // Added at the end without moving the reader's cursor and without a step to undo.
    QTextDocument *doc = M->document();
    // The previous undo setting is put back afterwards rather than forced on.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor at(doc);
    at.movePosition(QTextCursor::End);
    at.insertText(text);
    doc->setUndoRedoEnabled(undo);
    m_shownLines = end;
    if (m_shownLines == m_lines.size())
        m_lines.clear();
}

void TFCikti::showAllLines()
{
    // Passing the full list size as the count always reaches the end, because showMoreLines clamps
    // end to the list size.
    if (!m_lines.isEmpty())
        showMoreLines(int(m_lines.size()));
}

QStringList TFCikti::lines() const
{
    // The const_cast lets a const caller force the unshown lines into the memo first; otherwise
    // only the part shown so far would be returned.
    const_cast<TFCikti *>(this)->showAllLines();
    // Reads back the memo itself, so edits made while it is not read-only are part of the result.
    return M->toPlainText().split(u'\n');
}

void TFCikti::showLines(const QString &caption, const QStringList &lines)
{
    // The dialog lives on the stack and is destroyed when RunModal returns, which also makes
    // FCikti null.
    TFCikti form;
    form.setWindowTitle(caption);
    form.setLines(lines);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    RunModal(&form);
}

void TFCikti::showLines(const QString &caption, const QStringList &lines, const QString &headerLine1,
                        const QString &headerLine2)
{
    // The header lines are stored before the viewer opens, so PrintText in that viewer prints
    // them.
    setPageHeaderLines(headerLine1, headerLine2);
    showLines(caption, lines);
}

void TFCikti::setPageHeaderLines(const QString &line1, const QString &line2)
{
    headerLines() = {line1, line2};
}

QString TFCikti::pageHeaderLine1()
{
    return headerLines().line1;
}

QString TFCikti::pageHeaderLine2()
{
    return headerLines().line2;
}

TFCikti::FontChooser TFCikti::setFontChooser(FontChooser chooser)
{
    FontChooser old = fontChooser();
    fontChooser() = std::move(chooser);
    return old;
}

bool TFCikti::chooseFont(QFont &font)
{
    // An installed chooser replaces the dialog entirely, and its result is returned as it is.
    if (fontChooser())
        return fontChooser()(font, this);
    QFontDialog dialog(font, this);
    dialog.setOption(QFontDialog::MonospacedFonts);
    if (RunModal(&dialog) != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

void TFCikti::FormShow()
{
    // The Windows line count and font size are shown as stored text, with 75 and 9 passed as the
    // defaults.
    ESS->setText(GetStationParam(keys::kPrinter, keys::kWinLines, QStringLiteral("75")));
    EFB->setText(GetStationParam(keys::kPrinter, keys::kWinFontSize, QStringLiteral("9")));
    const QString name = GetStationParam(keys::kPrinter, keys::kScreenFontName, QStringLiteral("Courier"));
    // A stored size that is not a positive number falls back to 9.
    const int size = number(GetStationParam(keys::kPrinter, keys::kScreenFontSize, QStringLiteral("9")), 9);
    M->setFont(screenFont(name, size));
    // The memo is read-only only when the setting equals "1", which is also the default passed.
    M->setReadOnly(GetParam(keys::kReportDesign, keys::kViewerReadOnly, QStringLiteral("1")) == u"1");
}

void TFCikti::applySettings(const QString &screenFontName, int screenFontSize, const QString &winLines,
                            const QString &winFontSize)
{
    M->setFont(screenFont(screenFontName, screenFontSize));
    ESS->setText(winLines);
    EFB->setText(winFontSize);
}

void TFCikti::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows that the program makes, not ones from the window system such as restoring a
    // minimised window, reload the settings.
    if (!event->spontaneous())
        nvx::guarded([this] { FormShow(); });
}

bool TFCikti::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // With Alt alone held (the keypad flag ignored), no key runs a command; Alt together with
    // Shift or Ctrl still does.
    if ((modifiers & ~Qt::KeypadModifier) == Qt::AltModifier)
        return false;
    void (TFCikti::*command)() = nullptr;
    switch (key) {
    case Qt::Key_F1: command = &TFCikti::Save; break;
    case Qt::Key_F2: command = &TFCikti::ChangeFont; break;
    case Qt::Key_F3: command = &TFCikti::OpenFile; break;
    case Qt::Key_F4: command = &TFCikti::PrintWindows; break;
    case Qt::Key_F5: command = &TFCikti::PrintText; break;
    case Qt::Key_F6: command = &TFCikti::FilterHint; break;
    case Qt::Key_F7: command = &TFCikti::SendMail; break;
    case Qt::Key_F8: command = &TFCikti::Settings; break;
    case Qt::Key_F9: command = &TFCikti::reject; break;
    default: return false;
    }
    nvx::guarded([this, command] { (this->*command)(); });
    return true;
}

void TFCikti::keyPressEvent(QKeyEvent *event)
{
    // Keys the dialog receives itself, with the focus on a button or an edit, go through the same
    // table as the memo's keys.
    if (handleKey(event->key(), event->modifiers()))
        return;
    QDialog::keyPressEvent(event);
}

bool TFCikti::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == M && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (handleKey(k->key(), k->modifiers()))
            return true;
        // The end of the text and the whole of it are those of every line.
        if (k->matches(QKeySequence::MoveToEndOfDocument) || k->matches(QKeySequence::SelectEndOfDocument)
            || k->matches(QKeySequence::SelectAll))
            showAllLines();
    }
    // The double click is consumed and does not reach the tool bar.
    if (watched == ToolBar1 && event->type() == QEvent::MouseButtonDblClick) {
        nvx::guarded([this] { ShowLineCount(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFCikti::event(QEvent *event)
{
    // Status tips of child widgets, such as the memo's hint, are shown in the dialog's own status
    // bar.
    if (event->type() == QEvent::StatusTip) {
        StatusBar1->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

} // namespace core
