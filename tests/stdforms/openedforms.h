#pragma once
// Stand-ins for the forms a list form opens by class name (rights editors, the log, the caption
// translation editor, the settings editor, the manual, the contacts): each opening is recorded as
// "<instance name> <mode> <filter>" ("<instance name>" alone for ShowFormModal). The system
// password dialog is answered from a queue of entries; without one it is cancelled.
#include "core/dataset/ddset.h"
#include "core/dialogs/tfsifregir.h"
#include "core/forms/formopen.h"
#include "core/forms/formregistry.h"
#include "core/fsdm/fsdm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QStringList>
#include <QWidget>

namespace stdformtest {

class TOpenedForm : public QWidget, public core::ListFormAccess
{
public:
    explicit TOpenedForm(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // Opened on a record (mode 1), the opener reads one: the settings rows serve.
        ds.setConnection(FSDM->DB);
        ds.eTableName = QStringLiteral("FORMLAR");
    }
    TDDSet *ListDataSet() override { return &ds; }
    void setOpenMode(int m) override { mode = m; }
    void setModalOpen(bool m) override { modal = m; }
    TDDSet ds;
    int mode = -99;
    bool modal = false;
};

struct OpenedForms {
    explicit OpenedForms(const QStringList &classNames)
        : classes(classNames)
    {
        for (const QString &c : classes)
            core::RegisterFormClass(c, [](QWidget *parent) -> QWidget * { return new TOpenedForm(parent); });
        core::SetModalRunner([this](QWidget *w) {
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
            auto *f = dynamic_cast<TOpenedForm *>(w);
            if (!f)
                return 0;
            log << (f->mode == -99 ? f->objectName()
                                   : QStringLiteral("%1 %2 %3").arg(f->objectName()).arg(f->mode).arg(f->ds.eFilter));
            return 0;
        });
    }
    ~OpenedForms()
    {
        core::SetModalRunner({});
        for (const QString &c : classes)
            core::UnregisterFormClass(c);
    }
    QStringList classes;
    QStringList log;
    QQueue<QString> passwords;
    int passwordsAsked = 0;
};

} // namespace stdformtest
