#pragma once
// Fixtures of the administration form tests: the modal showings answered by the test (the
// password dialog from a queue of entries, cancelled without one; any other form shown, handed
// to the test's step and closed) and a grid cell typed into as a user does.
#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/grid/gridview.h"
#include "stdforms/stdforms.h"

#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QStringList>
#include <QTest>

#include <functional>

namespace admintest {

struct ModalForms {
    ModalForms()
    {
        stdforms::registerStdForms();
        core::SetModalRunner([this](QWidget *w) { return run(w); });
    }
    ~ModalForms() { core::SetModalRunner({}); }
    int run(QWidget *w)
    {
        if (auto *dialog = qobject_cast<TFSifreGir *>(w)) {
            ++passwordsAsked;
            if (passwords.isEmpty()) {
                dialog->BtnVazgec->click();
            } else {
                dialog->ESifre->setText(passwords.dequeue());
                dialog->BtnPost->click();
            }
            return dialog->result();
        }
        shown << w->objectName();
        w->show();
        if (onShow)
            onShow(w);
        w->close();
        return 0;
    }
    std::function<void(QWidget *)> onShow;
    QStringList shown;
    QQueue<QString> passwords;
    int passwordsAsked = 0;
};

// The grid's cell editor on the row and field: the text it offered, then the typed text, committed
// with Enter.
inline QString typeIntoCell(core::grid::GridView *view, int row, const QString &field, const QString &text)
{
    const QModelIndex index = view->model()->index(row, view->modelColumn(field));
    view->setCurrentIndex(index);
    static_cast<QAbstractItemView *>(view)->edit(index); // as a double click or F2 would
    auto *editor = view->viewport()->findChild<QLineEdit *>();
    if (!editor)
        return QStringLiteral("<no editor>");
    const QString offered = editor->text();
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits and closes the editor queued
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return offered;
}

} // namespace admintest
