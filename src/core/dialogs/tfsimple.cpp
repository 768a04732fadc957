/*
 * The dialog base builds its three panels before connecting their buttons. Each show from the
 * program fills the caption, applies rights and registers the caption when the settings ask. Enter
 * moves the focus and still reaches QDialog. Ending the dialog runs FormClose once after
 * QDialog::done; FormClose removes the dialog's tabs and frees it when it was opened as a tab.
 */
#include "core/dialogs/tfsimple.h"

#include "core/dialogs/tfhelp.h"
#include "core/forms/formopen.h"
#include "core/fsdm/globals.h"
#include "core/fsdm/messages.h"
#include "core/fsdm/params.h"
#include "core/fsdm/settingkeys.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>


TFSimple::TFSimple(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FSimple"));
    buildPanels();
    connect(BtnPost, &QPushButton::clicked, this, [this] { BtnPostClick(); });
    connect(BtnVazgec, &QPushButton::clicked, this, [this] { BtnVazgecClick(); });
    connect(SBHelp, &QToolButton::clicked, this, [this] { SBHelpClick(); });
}

void TFSimple::buildPanels()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2Caption = new QLabel(Panel2);
    Panel2Caption->setObjectName(QStringLiteral("Panel2Caption"));
    QFont big = Panel2Caption->font();
    // The caption font is 1.6 times the default size, e.g. 9 pt becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    Panel2Caption->setFont(big);
    SBHelp = new QToolButton(Panel2);
    SBHelp->setObjectName(QStringLiteral("SBHelp"));
    SBHelp->setText(QStringLiteral("&Help"));
    // The help button never takes the focus, so Enter-as-next-field and Tab pass over it.
    SBHelp->setFocusPolicy(Qt::NoFocus);
    auto *title = new QHBoxLayout(Panel2);
    title->addWidget(Panel2Caption, 1);
    title->addWidget(SBHelp);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel44 = new QFrame(Panel1);
    Panel44->setObjectName(QStringLiteral("Panel44"));
    BtnPost = new QPushButton(QStringLiteral("&Kaydet"), Panel44);
    BtnPost->setObjectName(QStringLiteral("BtnPost"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), Panel44);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    // Enter means "next field" here; only a dialog that names a default button confirms with it.
    BtnPost->setAutoDefault(false);
    BtnVazgec->setAutoDefault(false);
    auto *buttons = new QHBoxLayout(Panel44);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(BtnPost);
    buttons->addWidget(BtnVazgec);
    auto *row = new QHBoxLayout(Panel1);
    row->addStretch();
    row->addWidget(Panel44);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    // Only the body panel stretches when the dialog is resized.
    layout->addWidget(Panel3, 1);
    layout->addWidget(Panel1);
}

void TFSimple::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFSimple::FormShow()
{
    Panel2Caption->setText(windowTitle());
    // Rights are applied only when this setting is exactly "1"; ApplyRights further requires
    // RightsActive.
    if (GetParam(core::keys::SecSipmleFormlar, core::keys::KeyDialogRights, QStringLiteral("0")) == QLatin1String("1"))
        ApplyRights();
    if (GetParam(core::keys::SecSistem, core::keys::KeySaveFormNames, QStringLiteral("0")) != QLatin1String("0")) {
        // The dialog follows the setting as it stands now, not the switch read at start-up.
        const bool saved = SaveFormNames;
        // SaveFormNames is forced on only around this call and restored afterwards.
        SaveFormNames = true;
        RegisterFormName(windowTitle());
        SaveFormNames = saved;
    }
}

bool TFSimple::FormKeyDown(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // In an item view, Enter is left to the view.
    if (qobject_cast<QAbstractItemView *>(focusWidget()))
        return false;
    focusNextChild();
    return true;
}

void TFSimple::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event);
    // The key goes on: Esc cancels, and a default button still takes Enter.
    QDialog::keyPressEvent(event);
}

void TFSimple::BtnPostClick()
{
    if (BtnPostResult != 0)
        done(BtnPostResult);
}

void TFSimple::BtnVazgecClick()
{
    done(QDialog::Rejected);
}

void TFSimple::SBHelpClick()
{
    // The object name picks the help file, e.g. "FSifreGir" reads Help/FSifreGir.
    ShowHelp(objectName());
}

void TFSimple::done(int result)
{
    QDialog::done(result);
    // The flag keeps FormClose from running again if it leads back to done.
    if (!m_closing) {
        m_closing = true;
        FormClose();
        m_closing = false;
    }
}

void TFSimple::FormClose()
{
    // A dialog opened as a tab goes with its tab; the host drops the tab when the form is freed.
    try {
        auto *bar = qobject_cast<QTabBar *>(FormTabs.data());
        // Outside MDI mode, or when FormTabs is not a tab bar, nothing is removed.
        if (!MdiMode || !bar)
            return;
        bool hadTab = false;
        // Counting down keeps the indices of the tabs still to be checked valid after a removal;
        // every tab with this object name goes.
        for (int i = bar->count() - 1; i >= 0; --i) {
            if (bar->tabData(i).toString() == objectName()) {
                bar->removeTab(i);
                hadTab = true;
            }
        }
        // The dialog is freed later only when a tab was removed; otherwise it stays.
        if (hadTab)
            deleteLater();
    } catch (const std::exception &e) {
        ShowInfo(QString::fromUtf8(e.what()));
    }
}

