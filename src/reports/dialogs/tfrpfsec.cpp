/*
 * Lays out a TFSimple dialog for choosing a form template. Its Panel3 holds the LB list, with rows
 * forced to 22 pixels, beside a side column holding an icon and a "+" button. BtnPost is
 * relabelled and its result set to Prepare, while cancel paths end with Cancelled. The hidden
 * LDosya label only carries a file name, which the "+" button opens after a system password check.
 */
#include "reports/dialogs/tfrpfsec.h"

#include "core/dialogs/passwordchecks.h"
#include "core/dialogs/utilities.h"
#include "core/script/eventtable.h"
#include "platform/paths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// List items are 22 pixels high.
class ItemHeight : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Keeps the style's width and fixes only the height.
        return {QStyledItemDelegate::sizeHint(option, index).width(), 22};
    }
};

} // namespace

TFRPFSec::TFRPFSec(QWidget *parent)
    : TFSimple(parent)
{
    setObjectName(QStringLiteral("FRPFSec"));
    setWindowTitle(QStringLiteral("Formu Seçiniz"));
    LB = new QListWidget(Panel3);
    LB->setObjectName(QStringLiteral("LB"));
    LB->setItemDelegate(new ItemHeight(LB));
    Image1 = new QLabel(Panel3);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    LDosya = new QLabel(Panel3);
    LDosya->setObjectName(QStringLiteral("LDosya"));
    // Never shown; SpeedButton1Click only reads its text.
    LDosya->hide();
    SpeedButton1 = new QToolButton(Panel3);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("+"));
    SpeedButton1->setToolTip(QStringLiteral("Yeni Rapor Ekle"));
    SpeedButton1->setAutoRaise(true);
    auto *side = new QVBoxLayout;
    side->addWidget(Image1);
    side->addWidget(SpeedButton1);
    side->addStretch();
    auto *body = new QHBoxLayout(Panel3);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(LB, 1);
    body->addLayout(side);
    BtnPost->setText(QStringLiteral("Seçili Olanı &Hazırla"));
    BtnPost->setDefault(true);
    // The result code the base class uses for BtnPost in this dialog.
    BtnPostResult = Prepare;
    script::setEvent(SpeedButton1, QStringLiteral("OnClick"), [this] { SpeedButton1Click(); });
    resize(360, 420);
}

void TFRPFSec::FormShow()
{
    TFSimple::FormShow();
    // Focus goes to the list after the base set-up, so the keyboard picks items at once.
    LB->setFocus();
}

void TFRPFSec::BtnVazgecClick()
{
    done(Cancelled);
}

void TFRPFSec::reject()
{
    done(Cancelled);
}

void TFRPFSec::SpeedButton1Click()
{
    // The list form base names no file: then there is nothing to open.
    const QString name = LDosya->text().trimmed();
    if (name.isEmpty())
        return;
    // Nothing opens unless the system password check passes.
    if (!CheckSystemPassword())
        return;
    // The name is resolved to a path before being opened in the text editor.
    OpenInNotepad(nvx::resolvePath(name));
}
