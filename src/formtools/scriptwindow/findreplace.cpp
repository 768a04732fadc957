/*
 * Searches and replaces text in a QPlainTextEdit through its QTextDocument, and builds the Find
 * and Replace dialogs that drive these functions with options read from their check boxes and
 * radio buttons. findText searches from the editor's cursor and selects the hit, so repeated Find
 * Next moves on from the previous hit. replaceSelection rewrites only a selection that already
 * equals the search text. replaceAll runs forward from the start of the document inside one edit
 * block. The dialogs are shown without being modal and keep a raw pointer to the editor they were
 * built for.
 */
#include "formtools/scriptwindow/findreplace.h"

#include "platform/dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace formtools {

namespace {

QTextDocument::FindFlags flagsOf(const SearchOptions &o)
{
    // With every option false the flag set is empty: a forward, case-insensitive substring search.
    QTextDocument::FindFlags f;
    if (o.matchCase)
        f |= QTextDocument::FindCaseSensitively;
    if (o.wholeWord)
        f |= QTextDocument::FindWholeWords;
    if (o.backward)
        f |= QTextDocument::FindBackward;
    return f;
}

bool sameText(const QString &a, const QString &b, bool matchCase)
{
    // Only case matters here, because the selection is compared with the whole search text.
    return a.compare(b, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Not auto-default, so Enter goes only to the button marked as default.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *lineEdit(const QString &name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(220);
    return e;
}

QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

} // namespace

bool findText(QPlainTextEdit *editor, const QString &text, const SearchOptions &options)
{
    // An empty search text returns false without searching.
    if (text.isEmpty())
        return false;
    // The search starts from the editor's cursor, so a selected previous hit is not found again.
    const QTextCursor hit = editor->document()->find(text, editor->textCursor(), flagsOf(options));
    // There is no wrap-around: past the last hit, in either direction, the result is not found.
    if (hit.isNull())
        return false;
    editor->setTextCursor(hit);
    return true;
}

bool replaceSelection(QPlainTextEdit *editor, const QString &text, const QString &replacement,
                      const SearchOptions &options)
{
    QTextCursor c = editor->textCursor();
    // With no selection, or a selection that differs from the search text, nothing changes; case
    // is ignored unless matchCase is set.
    if (!c.hasSelection() || !sameText(c.selectedText(), text, options.matchCase))
        return false;
    c.insertText(replacement);
    editor->setTextCursor(c);
    return true;
}

int replaceAll(QPlainTextEdit *editor, const QString &text, const QString &replacement, const SearchOptions &options)
{
    if (text.isEmpty())
        return 0;
    QTextDocument *doc = editor->document();
    SearchOptions forward = options;
    // Backward is forced off because the loop walks forward from position 0.
    forward.backward = false;
    QTextCursor edit(doc);
    // The edit block of a separate cursor groups every insertion into one undo step.
    edit.beginEditBlock();
    int count = 0;
    QTextCursor hit = doc->find(text, 0, flagsOf(forward));
    while (!hit.isNull()) {
        hit.insertText(replacement);
        ++count;
        // The next search starts at the end of the inserted text, so replacements are never
        // matched again. Example: replacing "a" with "aa" in "a" leaves the position at 2, and the
        // loop ends with count 1.
        hit = doc->find(text, hit.position(), flagsOf(forward));
    }
    edit.endEditBlock();
    return count;
}

void textNotFound()
{
    nvx::dialogs().message(nvx::MsgKind::Info, QStringLiteral("Text not found"));
}

// --- find ---

FindTextDialog::FindTextDialog(QPlainTextEdit *editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find"));
    FindText = lineEdit(QStringLiteral("FindText"), this);
    WholeWord = checkBox(QStringLiteral("WholeWord"), QStringLiteral("Match &whole word only"), this);
    MatchCase = checkBox(QStringLiteral("MatchCase"), QStringLiteral("Match &case"), this);
    auto *direction = new QGroupBox(QStringLiteral("Direction"), this);
    Up = new QRadioButton(QStringLiteral("&Up"), direction);
    Up->setObjectName(QStringLiteral("Up"));
    Down = new QRadioButton(QStringLiteral("&Down"), direction);
    Down->setObjectName(QStringLiteral("Down"));
    // Down starts checked, so the first search runs forward.
    Down->setChecked(true);
    auto *dirRow = new QHBoxLayout(direction);
    dirRow->addWidget(Up);
    dirRow->addWidget(Down);
    BtnFindNext = button(QStringLiteral("BtnFindNext"), QStringLiteral("&Find Next"), this);
    BtnFindNext->setDefault(true);
    QPushButton *cancel = button(QStringLiteral("BtnCancel"), QStringLiteral("Cancel"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Fi&nd what:"), FindText);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(WholeWord);
    left->addWidget(MatchCase);
    left->addWidget(direction);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BtnFindNext);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(buttons);

    connect(BtnFindNext, &QPushButton::clicked, this, [this] { findNext(); });
    // Cancel only closes the dialog; each change is already in the editor.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

void FindTextDialog::execute(const QString &word)
{
    // An empty word keeps the previous search text; the text is selected so typing replaces it.
    if (!word.isEmpty())
        FindText->setText(word);
    FindText->selectAll();
    // show() and not exec(): the dialog is not modal, and the editor stays usable.
    show();
    raise();
    activateWindow();
}

bool FindTextDialog::findNext()
{
    SearchOptions o;
    o.matchCase = MatchCase->isChecked();
    o.wholeWord = WholeWord->isChecked();
    // Up turns the search backward.
    o.backward = Up->isChecked();
    if (findText(m_editor, FindText->text(), o))
        return true;
    textNotFound();
    return false;
}

// --- replace ---

ReplaceTextDialog::ReplaceTextDialog(QPlainTextEdit *editor, QWidget *parent) : QDialog(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("ReplaceDialog"));
    setWindowTitle(QStringLiteral("Replace"));
    FindText = lineEdit(QStringLiteral("FindText"), this);
    ReplaceText = lineEdit(QStringLiteral("ReplaceText"), this);
    WholeWord = checkBox(QStringLiteral("WholeWord"), QStringLiteral("Match &whole word only"), this);
    MatchCase = checkBox(QStringLiteral("MatchCase"), QStringLiteral("Match &case"), this);
    BtnFindNext = button(QStringLiteral("BtnFindNext"), QStringLiteral("&Find Next"), this);
    BtnFindNext->setDefault(true);
    BtnReplace = button(QStringLiteral("BtnReplace"), QStringLiteral("&Replace"), this);
    BtnReplaceAll = button(QStringLiteral("BtnReplaceAll"), QStringLiteral("Replace &All"), this);
    QPushButton *cancel = button(QStringLiteral("BtnCancel"), QStringLiteral("Cancel"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Fi&nd what:"), FindText);
    form->addRow(QStringLiteral("Re&place with:"), ReplaceText);
    auto *left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(WholeWord);
    left->addWidget(MatchCase);
    left->addStretch();
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BtnFindNext);
    buttons->addWidget(BtnReplace);
    buttons->addWidget(BtnReplaceAll);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addLayout(buttons);

    connect(BtnFindNext, &QPushButton::clicked, this, [this] { findNext(); });
    connect(BtnReplace, &QPushButton::clicked, this, [this] { replace(); });
    connect(BtnReplaceAll, &QPushButton::clicked, this, [this] { replaceAllText(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

SearchOptions ReplaceTextDialog::options() const
{
    SearchOptions o;
    o.matchCase = MatchCase->isChecked();
    o.wholeWord = WholeWord->isChecked();
    // backward stays false, so the Replace dialog always searches downward.
    return o;
}

void ReplaceTextDialog::execute(const QString &word)
{
    if (!word.isEmpty())
        FindText->setText(word);
    FindText->selectAll();
    show();
    raise();
    activateWindow();
}

bool ReplaceTextDialog::findNext()
{
    if (findText(m_editor, FindText->text(), options()))
        return true;
    textNotFound();
    return false;
}

bool ReplaceTextDialog::replace()
{
    // The result is ignored: when the selection does not match, only the find is done, so one
    // click finds and the next replaces.
    replaceSelection(m_editor, FindText->text(), ReplaceText->text(), options());
    return findNext();
}

int ReplaceTextDialog::replaceAllText()
{
    const int count = replaceAll(m_editor, FindText->text(), ReplaceText->text(), options());
    // The message shows only when nothing was replaced.
    if (count == 0)
        textNotFound();
    return count;
}

} // namespace formtools
