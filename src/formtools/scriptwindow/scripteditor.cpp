/*
 * A plain-text editor with a line-number gutter drawn beside its viewport. The Gutter child widget
 * is only a surface: the editor reserves room for it with viewport margins, paints it in
 * paintGutter and turns its clicks into gutterClicked through lineAtY. Breakpoints and the
 * execution line are kept in two fields. They are drawn as full-width extra selections in the
 * text, and as dots and an arrow in the gutter. Key presses emit the completion and parameter-hint
 * signals, and tooltips ask the hint provider about the dotted name under the mouse.
 */
#include "formtools/scriptwindow/scripteditor.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

namespace formtools {

namespace {

constexpr int kMarkWidth = 16; // the breakpoint and execution point column

class Gutter : public QWidget
{
public:
    explicit Gutter(ScriptEditor *editor) : QWidget(editor), m_editor(editor) { setObjectName(QStringLiteral("Gutter")); }
    QSize sizeHint() const override { return QSize(m_editor->gutterWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor->paintGutter(event); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // lineAtY gives 0 outside the lines, so a click below the text emits nothing.
        if (const int line = m_editor->lineAtY(int(event->position().y())); line > 0)
            emit m_editor->gutterClicked(line);
    }

private:
    ScriptEditor *m_editor;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

ScriptEditor::ScriptEditor(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("ScriptMemo"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    setFont(font);
    // A tab advances two space widths.
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
    m_gutter = new Gutter(this);
    // More lines can need another digit in the gutter.
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateGutterWidth(); });
    // Scrolls and repaints of the text are passed on to the gutter so the numbers stay beside
    // their lines.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &r, int dy) { updateGutter(r, dy); });
    updateGutterWidth();
}

int ScriptEditor::caretLine() const
{
    // Qt counts blocks and positions from 0; the engine counts from 1.
    return textCursor().blockNumber() + 1;
}

int ScriptEditor::caretColumn() const
{
    return textCursor().positionInBlock() + 1;
}

void ScriptEditor::setCaret(int line, int column)
{
    // The line is clamped to 1..blockCount and the column to the block's length minus one, which
    // is its end. For "abc" (length 4, counting the separator), column 10 moves 3 places, to the
    // end of the line.
    const QTextBlock block = document()->findBlockByNumber(qBound(1, line, blockCount()) - 1);
    QTextCursor c(block);
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, qBound(0, column - 1, block.length() - 1));
    setTextCursor(c);
    ensureCursorVisible();
}

void ScriptEditor::setBreakpoints(const QSet<int> &lines)
{
    m_breakpoints = lines;
    updateMarks();
}

void ScriptEditor::setExecutionLine(int line)
{
    // An unchanged line needs no rebuild of the marks.
    if (line == m_executionLine)
        return;
    m_executionLine = line;
    updateMarks();
}

// Breakpoint lines and the execution line are shown across the whole width.
void ScriptEditor::updateMarks()
{
    QList<QTextEdit::ExtraSelection> marks;
    auto mark = [&](int line, const QColor &colour) {
        const QTextBlock block = document()->findBlockByNumber(line - 1);
        // Lines past the end of the text are skipped.
        if (!block.isValid())
            return;
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(block);
        s.format.setBackground(colour);
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << s;
    };
    for (const int line : m_breakpoints)
        mark(line, QColor(255, 200, 200));
    if (m_executionLine > 0)
        mark(m_executionLine, QColor(180, 200, 255));
    // The list replaces all extra selections; the gutter is repainted for its dots and arrow.
    setExtraSelections(marks);
    m_gutter->update();
}

int ScriptEditor::gutterWidth() const
{
    // Room for the digits of the line count, never fewer than three. 1234 lines give 4 digits, and
    // 50 lines still give 3; the mark column and 6 pixels are added on top.
    int digits = 1;
    for (int n = qMax(1, blockCount()); n >= 10; n /= 10)
        ++digits;
    return kMarkWidth + 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(digits, 3);
}

void ScriptEditor::updateGutterWidth()
{
    setViewportMargins(gutterWidth(), 0, 0, 0);
}

void ScriptEditor::updateGutter(const QRect &rect, int dy)
{
    // On a scroll the gutter moves by the same dy; otherwise only the strip beside the updated
    // rectangle is repainted.
    if (dy)
        m_gutter->scroll(0, dy);
    else
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    // An update of the whole viewport also rechecks the width.
    if (rect.contains(viewport()->rect()))
        updateGutterWidth();
}

void ScriptEditor::resizeEvent(QResizeEvent *e)
{
    QPlainTextEdit::resizeEvent(e);
    const QRect r = contentsRect();
    // The gutter sits in the left margin reserved by updateGutterWidth, over the full height.
    m_gutter->setGeometry(QRect(r.left(), r.top(), gutterWidth(), r.height()));
}

void ScriptEditor::paintGutter(QPaintEvent *event)
{
    QPainter p(m_gutter);
    p.fillRect(event->rect(), palette().color(QPalette::Window));
    QTextBlock block = firstVisibleBlock();
    // top starts at the first visible block's on-screen position and grows by each block's rounded
    // height.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int line = block.blockNumber() + 1;
        const int height = qRound(blockBoundingRect(block).height());
        // Blocks above the repaint area are walked but not drawn.
        if (block.isVisible() && top + height >= event->rect().top()) {
            // A 10-pixel square at x 2, centred on the first text line of the block.
            const QRect markRect(2, top + (lineHeight - 10) / 2, 10, 10);
            p.setRenderHint(QPainter::Antialiasing);
            if (m_breakpoints.contains(line)) {
                p.setPen(Qt::darkRed);
                p.setBrush(Qt::red);
                p.drawEllipse(markRect);
            }
            if (line == m_executionLine) {
                p.setPen(Qt::darkBlue);
                p.setBrush(QColor(60, 110, 230));
                const QPolygon arrow({markRect.topLeft(), QPoint(markRect.right(), markRect.center().y()),
                                      markRect.bottomLeft()});
                p.drawPolygon(arrow);
            }
            p.setPen(palette().color(QPalette::Mid).darker(150));
            // The number is right-aligned between the mark column and a point 4 pixels short of
            // the gutter's edge.
            p.drawText(kMarkWidth, top, m_gutter->width() - kMarkWidth - 4, lineHeight, Qt::AlignRight,
                       QString::number(line));
        }
        block = block.next();
        top += height;
    }
}

int ScriptEditor::lineAtY(int y) const
{
    QTextBlock block = firstVisibleBlock();
    // Same walk as paintGutter; a y above the first visible line or below the last gives 0.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (y >= top && y < top + height)
            return block.blockNumber() + 1;
        block = block.next();
        top += height;
    }
    return 0;
}

QString ScriptEditor::nameAround(const QTextCursor &cursor) const
{
    const QString text = cursor.block().text();
    int start = cursor.positionInBlock();
    int end = start;
    // No name when neither the character at the cursor nor the one before it is a name character;
    // a cursor just after a name still finds it.
    if (start < text.size() && !isNameChar(text.at(start)) && (start == 0 || !isNameChar(text.at(start - 1))))
        return QString();
    // Only the current name is extended forward, so on "Edit1" in "Edit1.Text" the result is
    // "Edit1".
    while (end < text.size() && isNameChar(text.at(end)))
        ++end;
    // Back over the name and the names before it that are joined to it by dots.
    for (;;) {
        while (start > 0 && isNameChar(text.at(start - 1)))
            --start;
        // A dot joins only when a name character precedes it.
        if (start > 1 && text.at(start - 1) == QLatin1Char('.') && isNameChar(text.at(start - 2)))
            --start;
        else
            break;
    }
    const QString name = text.mid(start, end - start);
    // A run that starts with a digit, such as "123", gives no name.
    return !name.isEmpty() && (name.at(0).isLetter() || name.at(0) == QLatin1Char('_')) ? name : QString();
}

QString ScriptEditor::nameAt(const QPoint &viewportPos) const
{
    const QTextCursor c = cursorForPosition(viewportPos);
    // Past the end of a line the cursor lands there: no name is under the mouse.
    if (viewportPos.x() > cursorRect(c).right() + fontMetrics().horizontalAdvance(QLatin1Char('M')))
        return QString();
    return nameAround(c);
}

QString ScriptEditor::nameAtCaret() const
{
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        return c.selectedText().trimmed();
    return nameAround(c);
}

QString ScriptEditor::hintAt(const QPoint &viewportPos) const
{
    // Without a provider there is never a hint.
    if (!m_hint)
        return QString();
    const QString name = nameAt(viewportPos);
    return name.isEmpty() ? QString() : m_hint(name);
}

bool ScriptEditor::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        // The help event's position is in the editor's coordinates, while nameAt expects the
        // viewport's, which is offset by the gutter margin.
        const QPoint pos = viewport()->mapFrom(this, help->pos());
        const QString hint = hintAt(pos);
        // An empty hint also hides any tooltip still shown.
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this);
        return true;
    }
    return QPlainTextEdit::event(e);
}

void ScriptEditor::keyPressEvent(QKeyEvent *e)
{
    if (m_completer && m_completer->popup()->isVisible()) {
        switch (e->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Ignored so that these keys act on the completer's list instead of being handled by
            // the editor, such as Return inserting a newline.
            e->ignore();
            return;
        default:
            break;
        }
    }
    // Insert switches the mode only with no modifier; with modifiers it goes to the default
    // handling.
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        emit overwriteModeToggled(overwriteMode());
        return;
    }
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::ControlModifier) {
        emit completionRequested();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
    // Checked after the key has been inserted, so the request sees the dot or bracket in the text.
    if (e->text() == QLatin1String("."))
        emit completionRequested();
    else if (e->text() == QLatin1String("("))
        emit parameterHintRequested();
    else if (m_completer && m_completer->popup()->isVisible() && !e->text().isEmpty())
        emit completionRequested(); // the list follows what is typed
}

} // namespace formtools
