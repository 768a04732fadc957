/*
 * A modal check list. The caller fills it with AddItem, runs it, and reads CheckedItems when the
 * result is TakeOver (1). SB1 ends the dialog with TakeOver. BtnPost, Esc and the window's close
 * button end it with Cancelled (2) through reject, so the dialog's own exits return 1 or 2 rather
 * than QDialog's Accepted or Rejected. CBTumu copies its own state onto every entry.
 */
#include "reports/lcsecim/tflcsecim.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>


TFLCSecim::TFLCSecim(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FLCSecim"));
    setWindowTitle(QStringLiteral("Liste"));
    resize(348, 480);
    Panel1 = new QLabel(QStringLiteral("Listeden Seçip Aktar Tuşuna Basınız..."), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::StyledPanel);
    CLB = new QListWidget(this);
    CLB->setObjectName(QStringLiteral("CLB"));
    CBTumu = new QCheckBox(QStringLiteral("&Tümünü Seç"), this);
    CBTumu->setObjectName(QStringLiteral("CBTumu"));
    SB1 = new QToolButton(this);
    SB1->setObjectName(QStringLiteral("SB1"));
    SB1->setText(QStringLiteral("Seçili Olanları &Aktar"));
    BtnPost = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnPost->setObjectName(QStringLiteral("BtnPost"));
    // With auto-default off, pressing Enter in the dialog does not trigger Kapat.
    BtnPost->setAutoDefault(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CBTumu);
    bottom->addStretch();
    bottom->addWidget(SB1);
    bottom->addWidget(BtnPost);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    // Stretch factor 1 gives the list all the spare height.
    layout->addWidget(CLB, 1);
    layout->addLayout(bottom);

    connect(SB1, &QToolButton::clicked, this, [this] { SB1Click(); });
    connect(BtnPost, &QPushButton::clicked, this, [this] { BtnPostClick(); });
    connect(CBTumu, &QCheckBox::clicked, this, [this] { CBTumuClick(); });
}

void TFLCSecim::AddItem(const QString &text, bool checked)
{
    auto *item = new QListWidgetItem(text, CLB);
    // The checkable flag is added to the defaults so the user can tick the entry, and setting a
    // check state makes its box show.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TFLCSecim::IsChecked(int index) const
{
    const QListWidgetItem *item = CLB->item(index);
    // An index outside the list counts as unticked instead of failing.
    return item && item->checkState() == Qt::Checked;
}

QStringList TFLCSecim::CheckedItems() const
{
    QStringList out;
    for (int i = 0; i < CLB->count(); ++i)
        if (IsChecked(i))
            out << CLB->item(i)->text();
    return out;
}

void TFLCSecim::SB1Click()
{
    // Ends the modal run with result 1.
    done(TakeOver);
}

void TFLCSecim::BtnPostClick()
{
    done(Cancelled);
}

void TFLCSecim::reject()
{
    // Overriding reject keeps Esc and the close button from returning Rejected (0), so callers see
    // 2 for every cancel.
    done(Cancelled);
}

void TFLCSecim::CBTumuClick()
{
    // Uses the box's state after the click, so unticking it clears every entry. Ticking single
    // entries does not update CBTumu.
    const Qt::CheckState state = CBTumu->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < CLB->count(); ++i)
        CLB->item(i)->setCheckState(state);
}

