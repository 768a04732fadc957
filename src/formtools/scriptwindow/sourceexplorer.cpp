/*
 * Lists the script's routines under one fixed group and its variables and constants under another,
 * rebuilt from parseScript. The editor's textChanged restarts a single-shot timer, so parsing runs
 * once typing pauses for kDelay. Each entry stores its line under kLineRole, and a click emits
 * that line.
 */
#include "formtools/scriptwindow/sourceexplorer.h"

#include "core/script/parser.h"
#include "core/script/scripterror.h"

#include <QPlainTextEdit>
#include <QTimer>

namespace formtools {

namespace {

constexpr int kLineRole = Qt::UserRole;
constexpr int kDelay = 300; // ms after the last change

QString signature(const script::ast::Routine &r)
{
    QStringList params;
    for (const auto &p : r.params)
        params << (p.byRef ? QStringLiteral("var ") : QString()) + p.name;
    // Parameters are joined with "; ", and by-reference ones get "var "; a routine without
    // parameters shows its bare name.
    return params.isEmpty() ? r.name : QStringLiteral("%1(%2)").arg(r.name, params.join(QStringLiteral("; ")));
}

void addEntry(QTreeWidgetItem *group, const QString &text, int line)
{
    auto *item = new QTreeWidgetItem(group, {text});
    item->setData(0, kLineRole, line);
}

} // namespace

SourceExplorer::SourceExplorer(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("SourceExplorer1"));
    setHeaderHidden(true);
    setColumnCount(1);
    m_routines = new QTreeWidgetItem(this, {QStringLiteral("Routines")});
    m_globals = new QTreeWidgetItem(this, {QStringLiteral("Globals")});
    m_routines->setExpanded(true);
    m_globals->setExpanded(true);
    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(kDelay);
    connect(m_delay, &QTimer::timeout, this, [this] {
        if (m_editor)
            parse(m_editor->toPlainText());
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const QVariant line = item->data(0, kLineRole);
        // The two group items carry no line, so clicking them emits nothing.
        if (line.isValid())
            emit lineChosen(line.toInt());
    });
}

void SourceExplorer::attach(QPlainTextEdit *editor)
{
    m_editor = editor;
    connect(editor, &QPlainTextEdit::textChanged, m_delay, qOverload<>(&QTimer::start));
    // The current text is read at once, without waiting for the first change.
    parse(editor->toPlainText());
}

bool SourceExplorer::parse(const QString &text)
{
    std::unique_ptr<script::ast::Script> s;
    try {
        s = script::parseScript(text);
    } catch (const script::ScriptError &) {
        // Returns before the groups are cleared, so a script with an error keeps the old entries.
        return false;
    }
    // takeChildren only detaches the items; qDeleteAll frees them.
    qDeleteAll(m_routines->takeChildren());
    qDeleteAll(m_globals->takeChildren());
    for (const auto &r : s->routines)
        addEntry(m_routines, signature(*r), r->pos.line);
    // Variables come before constants in the Globals group.
    for (const auto &v : s->vars)
        addEntry(m_globals, v.name, v.pos.line);
    for (const auto &c : s->consts)
        addEntry(m_globals, c.name, c.pos.line);
    return true;
}

} // namespace formtools
