#include "core/grid/filterrow.h"

#include "core/dataset/dataset.h"
#include "core/grid/gridmodel.h"
#include "core/grid/gridview.h"
#include "platform/text/formats.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace core::grid {

namespace {

QString checkText(Qt::CheckState s)
{
    return s == Qt::PartiallyChecked ? QString() : (s == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
}

Qt::CheckState checkState(const QString &text)
{
    if (text == QLatin1String("1"))
        return Qt::Checked;
    if (text == QLatin1String("0"))
        return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

} // namespace

FilterRow::FilterRow(GridView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setObjectName(view->objectName() + QStringLiteral("FilterRow"));
    view->setFilterRow(this);
    setFocusPolicy(Qt::NoFocus);
    QHeaderView *header = view->horizontalHeader();
    connect(view->model(), &QAbstractItemModel::modelReset, this, &FilterRow::rebuild);
    connect(header, &QHeaderView::sectionResized, this, &FilterRow::relayout);
    connect(header, &QHeaderView::sectionMoved, this, &FilterRow::relayout);
    connect(header, &QHeaderView::geometriesChanged, this, &FilterRow::relayout);
    connect(header, &QHeaderView::sectionCountChanged, this, &FilterRow::relayout);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterRow::relayout);
    // The row numbers widen the vertical header, which moves the columns to the right.
    connect(view->verticalHeader(), &QHeaderView::geometriesChanged, this, &FilterRow::relayout);
    rebuild();
}

void FilterRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void FilterRow::setHint(const QString &hint)
{
    m_hint = hint;
    update();
}

QSize FilterRow::sizeHint() const
{
    return QSize(200, fontMetrics().height() + 8);
}

const FilterRow::Editor *FilterRow::find(const QString &fieldName) const
{
    for (const Editor &e : m_editors)
        if (e.field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

QWidget *FilterRow::editor(const QString &fieldName) const
{
    const Editor *e = find(fieldName);
    return e ? e->widget : nullptr;
}

QString FilterRow::text(const QString &fieldName) const
{
    const Editor *e = find(fieldName);
    if (!e)
        return m_texts.value(fieldName.toUpper());
    if (auto *box = qobject_cast<QCheckBox *>(e->widget))
        return checkText(box->checkState());
    return static_cast<QLineEdit *>(e->widget)->text();
}

void FilterRow::setText(const QString &fieldName, const QString &text)
{
    m_texts.insert(fieldName.toUpper(), text);
    if (const Editor *e = find(fieldName)) {
        const QSignalBlocker block(e->widget);
        if (auto *box = qobject_cast<QCheckBox *>(e->widget))
            box->setCheckState(checkState(text));
        else
            static_cast<QLineEdit *>(e->widget)->setText(text);
    }
    update();
}

void FilterRow::clear()
{
    m_texts.clear();
    for (const Editor &e : std::as_const(m_editors))
        setText(e.field, QString());
    commit();
}

void FilterRow::rebuild()
{
    for (const Editor &e : std::as_const(m_editors))
        delete e.widget;
    m_editors.clear();
    const GridModel *model = m_view->gridModel();
    const DataSet *ds = model->dataSet();
    for (int c = 0; ds && c < model->columnCount(); ++c) {
        const Field *f = ds->Fields(model->fieldIndex(c));
        QWidget *w;
        if (f->DataType == FieldKind::Boolean) {
            auto *box = new QCheckBox(this);
            box->setTristate(true);
            box->setCheckState(checkState(m_texts.value(f->FieldName.toUpper())));
            connect(box, &QCheckBox::stateChanged, this, &FilterRow::edited);
            w = box;
        } else {
            auto *edit = new QLineEdit(this);
            edit->setFrame(false);
            edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
            edit->setText(m_texts.value(f->FieldName.toUpper()));
            connect(edit, &QLineEdit::textEdited, this, &FilterRow::edited);
            w = edit;
        }
        w->setObjectName(m_view->objectName() + QStringLiteral("Filter") + f->FieldName);
        w->installEventFilter(this);
        m_editors << Editor{f->FieldName, c, w};
    }
    relayout();
}

void FilterRow::relayout()
{
    const QHeaderView *header = m_view->horizontalHeader();
    const int left = m_view->viewport()->geometry().left();
    for (const Editor &e : std::as_const(m_editors)) {
        const bool hidden = e.column >= header->count() || header->isSectionHidden(e.column);
        e.widget->setVisible(!hidden);
        if (hidden)
            continue;
        const int x = left + header->sectionViewportPosition(e.column);
        e.widget->setGeometry(x + 1, 1, qMax(0, header->sectionSize(e.column) - 2), height() - 2);
    }
    update();
}

void FilterRow::edited()
{
    for (const Editor &e : std::as_const(m_editors))
        m_texts.insert(e.field.toUpper(), text(e.field));
    update();
    if (m_immediate)
        commit();
}

QVariant FilterRow::valueOf(const Editor &e) const
{
    const QString t = text(e.field);
    if (t.isEmpty())
        return QVariant();
    const DataSet *ds = m_view->dataSet();
    const Field *f = ds ? ds->FindField(e.field) : nullptr;
    if (!f)
        return t;
    if (f->DataType == FieldKind::Boolean)
        return t == QLatin1String("1");
    if (isDateKind(f->DataType)) {
        const QDate d = nvx::parseDate(t);
        return d.isValid() ? QVariant(d) : QVariant(t);
    }
    if (isNumericKind(f->DataType)) {
        bool ok = false;
        const double n = nvx::parseNumber(t, &ok);
        return ok ? QVariant(n) : QVariant(t);
    }
    return t;
}

GridFilter FilterRow::rowFilter() const
{
    GridFilter f;
    const QHeaderView *header = m_view->horizontalHeader();
    QList<const Editor *> ordered;
    for (const Editor &e : m_editors)
        ordered << &e;
    std::sort(ordered.begin(), ordered.end(),
              [header](const Editor *a, const Editor *b) { return header->visualIndex(a->column) < header->visualIndex(b->column); });
    for (const Editor *e : std::as_const(ordered)) {
        const QVariant v = valueOf(*e);
        if (!v.isNull())
            f.root.items << FilterItem::condition(e->field, FilterOperator::Equal, {v});
    }
    return f;
}

void FilterRow::commit()
{
    const GridFilter f = rowFilter();
    if (f.text() == m_view->filter().text() && f.active == m_view->filter().active)
        return;
    m_view->setFilter(f);
}

bool FilterRow::hintShown() const
{
    for (const Editor &e : m_editors)
        if (!text(e.field).isEmpty() || e.widget->hasFocus())
            return false;
    return !m_hint.isEmpty();
}

void FilterRow::focusColumn(int visual)
{
    const QHeaderView *header = m_view->horizontalHeader();
    int seen = 0;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical))
            continue;
        if (seen++ < visual)
            continue;
        for (const Editor &e : std::as_const(m_editors))
            if (e.column == logical) {
                e.widget->setFocus(Qt::OtherFocusReason);
                return;
            }
    }
}

bool FilterRow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commit();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        update();
        break;
    case QEvent::FocusOut:
        update();
        if (!isAncestorOf(QApplication::focusWidget()))
            commit();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FilterRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
    const QHeaderView *header = m_view->horizontalHeader();
    const int left = m_view->viewport()->geometry().left();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) {
            const int x = left + header->sectionViewportPosition(c) + header->sectionSize(c) - 1;
            p.drawLine(x, 0, x, height());
        }
    if (hintShown()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect().adjusted(left + 4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_hint);
    }
}

} // namespace core::grid
