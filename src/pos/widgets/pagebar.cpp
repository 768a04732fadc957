/*
 * Keeps a tab row and a page stack index for index: addPage puts tab i in the button group under
 * id i and page i in the stack. Every change goes through setCurrentIndex, which consults the
 * canChange handler. syncTabs re-checks the current page's tab, because the exclusive group has
 * already moved the check to the clicked one.
 */
#include "pos/widgets/pagebar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pos {

PageBar::PageBar(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_tabs = new QWidget(this);
    m_tabRow = new QHBoxLayout(m_tabs);
    m_tabRow->setContentsMargins(0, 0, 0, 0);
    m_tabRow->setSpacing(2);
    // The stretch stays last because tabs are inserted at their index before it, which keeps the
    // tabs left-aligned.
    m_tabRow->addStretch(1);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (!setCurrentIndex(id))
            syncTabs();
    });
}

int PageBar::addPage(const QString &caption, QWidget *page)
{
    const int index = count();
    auto *tab = new QPushButton(caption, m_tabs);
    tab->setCheckable(true);
    tab->setFlat(true);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setMinimumHeight(32);
    m_group->addButton(tab, index);
    m_tabRow->insertWidget(index, tab);
    m_stack->addWidget(page ? page : new QWidget(m_stack));
    // The first page becomes current directly, without asking canChange or emitting changed.
    if (m_current < 0) {
        m_current = 0;
        m_stack->setCurrentIndex(0);
    }
    syncTabs();
    return index;
}

void PageBar::clear()
{
    const auto tabs = m_group->buttons();
    for (QAbstractButton *b : tabs) {
        m_group->removeButton(b);
        delete b;
    }
    // Pages are deleted too, including ones passed to addPage. Ids restart at 0 on the next
    // addPage.
    while (m_stack->count() > 0) {
        QWidget *w = m_stack->widget(0);
        m_stack->removeWidget(w);
        delete w;
    }
    m_current = -1;
}

int PageBar::count() const
{
    return m_stack->count();
}

QWidget *PageBar::page(int index) const
{
    return m_stack->widget(index);
}

QAbstractButton *PageBar::tab(int index) const
{
    return m_group->button(index);
}

void PageBar::setPageCaption(int index, const QString &caption)
{
    if (QAbstractButton *b = tab(index))
        b->setText(caption);
}

QString PageBar::pageCaption(int index) const
{
    const QAbstractButton *b = tab(index);
    return b ? b->text() : QString();
}

bool PageBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return false;
    if (index == m_current)
        return true;
    const int from = m_current;
    // A refusal changes nothing but the tab row, which is set back to the current page.
    if (m_canChange && !m_canChange(from, index)) {
        syncTabs();
        emit changeRefused(from, index);
        return false;
    }
    m_current = index;
    m_stack->setCurrentIndex(index);
    syncTabs();
    emit changed(from, index);
    // A changed handler may switch the page again, so the result is compared against m_current.
    return m_current == index;
}

void PageBar::setTabsVisible(bool visible)
{
    m_tabs->setVisible(visible);
}

void PageBar::setPagesVisible(bool visible)
{
    m_stack->setVisible(visible);
}

void PageBar::syncTabs()
{
    if (QAbstractButton *b = tab(m_current))
        b->setChecked(true);
}

} // namespace pos
