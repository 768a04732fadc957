#pragma once
// A page control with a row of flat button tabs over a stack of pages. A change of page, by a tab
// or in code, first asks the canChange handler, which may refuse it (the tab row then stays as it
// was), and then emits changed(from, to). A bar may carry tabs without pages (a plain chooser).
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;

namespace pos {

class PageBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY changed)

public:
    using CanChange = std::function<bool(int from, int to)>;

    explicit PageBar(QWidget *parent = nullptr);

    // Adds a tab with its page (an empty page when none is given); returns its index.
    int addPage(const QString &caption, QWidget *page = nullptr);
    void clear();
    int count() const;
    QWidget *page(int index) const;
    QAbstractButton *tab(int index) const;

    void setPageCaption(int index, const QString &caption);
    QString pageCaption(int index) const;

    int currentIndex() const { return m_current; }
    // Changes the page unless the handler refuses; true when the page is `index` afterwards.
    bool setCurrentIndex(int index);
    void setCanChange(CanChange handler) { m_canChange = std::move(handler); }

    void setTabsVisible(bool visible);
    void setPagesVisible(bool visible);
    QStackedWidget *stack() const { return m_stack; }

signals:
    void changed(int from, int to);
    void changeRefused(int from, int to);

private:
    void syncTabs();

    QHBoxLayout *m_tabRow = nullptr;
    QWidget *m_tabs = nullptr;
    QButtonGroup *m_group = nullptr;
    QStackedWidget *m_stack = nullptr;
    CanChange m_canChange;
    int m_current = -1;
};

} // namespace pos
