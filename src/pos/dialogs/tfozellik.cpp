/*
 * Shows the options of the product on the current bill line (FDM->tAdsSatir) in a grid and lets
 * the waiter add one, remove one or clear the line's option text. Showing the dialog links
 * tOzellik to the line on URUNKODU and opens it, and hiding closes and unlinks it, so the options
 * are read only while the dialog is visible. Add and remove share applyOption with a sign of +1 or
 * -1, which edits the line's ACIKLAMA and BIRIMFIYAT and posts the line.
 */
#include "pos/dialogs/tfozellik.h"

#include "core/dataset/ddset.h"
#include "core/forms/formopen.h"
#include "core/fsdm/messages.h"
#include "platform/dialogs.h"
#include "pos/dialogs/columnrules.h"
#include "pos/dialogs/datagrid.h"
#include "pos/fdm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Looks up a column of the current bill line by name.
core::Field *lineField(const char *name)
{
    return FDM->tAdsSatir->FieldByName(QString::fromLatin1(name));
}

// True when the line dataset is open and has a row to work on: a stored row, or a new one still
// being inserted, so a bill whose only line is under entry still counts.
bool hasLine()
{
    TDDSet *l = FDM->tAdsSatir;
    return l->Active() && (!l->IsEmpty() || l->State() == core::DataSetState::Insert);
}

} // namespace

TFOzellik::TFOzellik(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FOzellik"));
    setWindowTitle(QStringLiteral("Ek"));

    tOzellik = new TDDSet(this);
    tOzellik->setObjectName(QStringLiteral("tOzellik"));
    tOzellik->CommandText = QStringLiteral("SELECT ADI, FIYATI, KODU, OZELLIKID FROM OZELLIK WHERE KODU=:URUNKODU");
    // Keeps CommandText across Close, since CloseOptions closes this dataset on every hide and
    // OpenOptions reopens it with the same query.
    tOzellik->eNotClrCT = true;
    // Waiters choose options; the options are edited with the master data.
    tOzellik->eAllowedUpdateKinds = {};

    Heading = new QLabel(QStringLiteral("Ek Özellikleri Seçiniz"), this);
    Heading->setObjectName(QStringLiteral("Label1"));
    QFont f = Heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    Heading->setFont(f);

    DBGrid1 = new pos::DataGrid(this, true);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSet(tOzellik);
    DBGrid1->setColumns({QStringLiteral("ADI")});
    DBGrid1->setTitle(QStringLiteral("ADI"), QStringLiteral("Adı"));

    BtnEkle = new QPushButton(QStringLiteral("Ekle"), this);
    BtnEkle->setObjectName(QStringLiteral("BtnEkle"));
    BtnCikar = new QPushButton(QStringLiteral("Çıkar"), this);
    BtnCikar->setObjectName(QStringLiteral("BtnCikar"));
    BtnSifirla = new QPushButton(QStringLiteral("Sıfırla"), this);
    BtnSifirla->setObjectName(QStringLiteral("BtnSifirla"));
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(BtnEkle, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnEkleClick(); }); });
    connect(BtnCikar, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnCikarClick(); }); });
    connect(BtnSifirla, &QPushButton::clicked, this, [this] { nvx::guarded([this] { BtnSifirlaClick(); }); });
    // Ends with result 2, neither Accepted nor Rejected; the hide that follows closes the options.
    connect(BtnKapat, &QPushButton::clicked, this, [this] { done(2); });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BtnEkle);
    buttons->addWidget(BtnCikar);
    buttons->addWidget(BtnSifirla);
    buttons->addStretch();
    buttons->addWidget(BtnKapat);
    auto *body = new QHBoxLayout;
    body->addWidget(DBGrid1, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Heading);
    layout->addLayout(body);
}

void TFOzellik::OpenOptions()
{
    // Already open: the link and the current option row are left as they are.
    if (tOzellik->Active())
        return;
    // The query's :URUNKODU follows the current line's URUNKODU, so the grid lists the options of
    // the line the dialog was opened on.
    tOzellik->setMasterSource(FDM->tAdsSatir, QStringLiteral("URUNKODU"));
    tOzellik->Open();
}

void TFOzellik::CloseOptions()
{
    tOzellik->Close();
    // Unlinking after the close leaves the bill lines with no tie to this dataset while the dialog
    // is hidden.
    tOzellik->setMasterSource(nullptr, QString());
}

void TFOzellik::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    nvx::guarded([this] { OpenOptions(); });
}

void TFOzellik::hideEvent(QHideEvent *event)
{
    // Runs on every hide, done(2) included, so the next show reads the options of whatever line is
    // current then.
    CloseOptions();
    QDialog::hideEvent(event);
}

void TFOzellik::applyOption(int sign)
{
    // No option to apply, or no line to apply it to: nothing happens.
    if (!tOzellik->Active() || tOzellik->IsEmpty() || !hasLine())
        return;
    // The option's key is kept so the grid can return to it once the post has read the options
    // again.
    const QVariant option = tOzellik->FieldByName(QStringLiteral("OZELLIKID"))->Value();
    const QString name = tOzellik->FieldByName(QStringLiteral("ADI"))->AsString();
    const double price = tOzellik->FieldByName(QStringLiteral("FIYATI"))->AsFloat();
    TDDSet *line = FDM->tAdsSatir;
    line->Edit(); // a printed line is refused here
    core::Field *text = lineField("ACIKLAMA");
    core::Field *unitPrice = lineField("BIRIMFIYAT");
    // The text column is narrow: what does not fit is cut, the price still changes.
    const QString sum = text->AsString() + (sign > 0 ? QStringLiteral(" +") : QStringLiteral(" -")) + name;
    // Text "Çay" with option "Limon" becomes "Çay +Limon" for Ekle and "Çay -Limon" for Çıkar,
    // before any cut to the column width.
    text->setAsString(pos::CutToWidth(sum, pos::ColumnWidth(QStringLiteral("ADSSATIR"), text)));
    // A unit price of 50 with an option priced 7.5 becomes 57.5 on Ekle and 42.5 on Çıkar.
    unitPrice->setAsFloat(unitPrice->AsFloat() + sign * price);
    line->Post();
    // Posting the line reads the options again; stay on the chosen one.
    if (tOzellik->Active())
        tOzellik->Locate(QStringLiteral("OZELLIKID"), option);
}

void TFOzellik::BtnEkleClick()
{
    applyOption(+1);
}

void TFOzellik::BtnCikarClick()
{
    applyOption(-1);
}

void TFOzellik::BtnSifirlaClick()
{
    // Without a line there is nothing to clear.
    if (!hasLine())
        return;
    TDDSet *line = FDM->tAdsSatir;
    // The line enters edit state before the question; a No cancels that edit and leaves the line
    // unchanged.
    line->Edit();
    if (!AskYesNo(QStringLiteral("Tüm Özellikler Sıfırlanacak ?"))) {
        line->Cancel();
        return;
    }
    // Only the text: the price keeps the options added so far.
    lineField("ACIKLAMA")->setAsString(QString());
    line->Post();
}
