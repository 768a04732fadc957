#pragma once
// Captions a window shows cut: every shown label and button under the root narrower than its text
// needs, or lower than one line of its font (a label that wraps its words is left out).
#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace testsupport {

inline QStringList cutCaptions(const QWidget *root)
{
    QStringList cut;
    const auto check = [&cut](const QWidget *w, const QString &text) {
        if (!w->isVisible() || text.isEmpty())
            return;
        const QSize need(w->sizeHint().width(), w->fontMetrics().height());
        if (w->width() < need.width() || w->height() < need.height())
            cut << QStringLiteral("%1 \"%2\" %3x%4 < %5x%6")
                       .arg(w->objectName(), text)
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(need.height());
    };
    for (const QLabel *l : root->findChildren<QLabel *>())
        if (!l->wordWrap() && l->pixmap().isNull())
            check(l, l->text());
    for (const QAbstractButton *b : root->findChildren<QAbstractButton *>())
        check(b, b->text());
    return cut;
}

} // namespace testsupport
