// TFMesaj: "Okundu Olanları Göster" over the list, and the record page of one message.
#include "stdforms/mesaj/tfmesaj.h"

#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/dateedit.h"
#include "core/dbcontrols/lookupedit.h"
#include "core/dbcontrols/memos.h"
#include "core/dbcontrols/textedits.h"
#include "stdforms/widgets/recordfields.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Both recipient combos are bound to ALAN and keyed by the users' KODU. listField only picks what
// is shown, so choosing in either combo writes the same code and the other combo follows it.
TcxDBLookupComboBox *userCombo(QWidget *parent, const char *name, core::DataSource *source,
                               core::DataSource *users, const QString &listField)
{
    auto *combo = new TcxDBLookupComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->DataBinding()->setDataSource(source);
    combo->DataBinding()->setDataField(QStringLiteral("ALAN"));
    combo->Properties()->setListSource(users);
    combo->Properties()->setKeyFieldNames(QStringLiteral("KODU"));
    combo->Properties()->setListFieldNames(listField);
    return combo;
}

} // namespace

void TFMesaj::buildListPage()
{
    // The box sits in Panel1, which is shown and held to 22 pixels high.
    CBHEPSI = new QCheckBox(QStringLiteral("Okundu Olanları Göster"), Panel1);
    CBHEPSI->setObjectName(QStringLiteral("CBHEPSI"));
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(CBHEPSI);
    row->addStretch(1);
    Panel1->setFixedHeight(22);
    Panel1->show();
}

// Rows from top to bottom: date, sender, recipient, read box, message, and the send-to-everyone
// box. The message row takes the spare height.
void TFMesaj::buildRecordPage()
{
    auto *content = new QWidget(Panel3);
    content->setObjectName(QStringLiteral("PMesaj"));
    auto *grid = new QGridLayout(content);
    stdforms::AddFieldEditor<TcxDBDateEdit>(grid, 0, 0, QStringLiteral("Tarih"), QStringLiteral("DBTARIH"), dsDBG,
                                            QStringLiteral("TARIH"));
    // The sender field shows the GONDERENADI lookup, the name, not the stored code.
    stdforms::AddFieldEditor<TcxDBTextEdit>(grid, 1, 0, QStringLiteral("Gönderen"), QStringLiteral("DBGONDEREN"), dsDBG,
                                            QStringLiteral("GONDERENADI"));

    auto *recipient = new QLabel(QStringLiteral("Mesajı Alacak Olan"), content);
    recipient->setObjectName(QStringLiteral("LAlan"));
    LCBAlan = userCombo(content, "LCBAlan", dsDBG, dsUser, QStringLiteral("KODU"));
    LCBAlanAdi = userCombo(content, "LCBAlanAdi", dsDBG, dsUser, QStringLiteral("ADI"));
    // The label is linked to the code combo, not the name combo.
    recipient->setBuddy(LCBAlan);
    auto *recipients = new QHBoxLayout;
    recipients->addWidget(LCBAlan, 1);
    // The name combo gets twice the width of the code combo.
    recipients->addWidget(LCBAlanAdi, 2);
    grid->addWidget(recipient, 2, 0);
    grid->addLayout(recipients, 2, 1);

    CBOkundu = new TcxDBCheckBox(content);
    CBOkundu->setObjectName(QStringLiteral("CBOkundu"));
    CBOkundu->setText(QStringLiteral("&Okundu"));
    CBOkundu->DataBinding()->setDataSource(dsDBG);
    CBOkundu->DataBinding()->setDataField(QStringLiteral("OKUNDU"));
    grid->addWidget(CBOkundu, 3, 1);

    // MMesaj is kept so FormKeyDown can tell when Enter lands in the message.
    MMesaj = stdforms::AddFieldEditor<TcxDBMemo>(grid, 4, 0, QStringLiteral("&Mesaj"), QStringLiteral("MMesaj"), dsDBG,
                                                 QStringLiteral("MESAJ"));
    // This is a plain, unbound check box: its state is read at save time and not stored in the
    // record.
    CBHerkese = new QCheckBox(QStringLiteral("Herkese Gönder"), content);
    CBHerkese->setObjectName(QStringLiteral("CBHerkese"));
    grid->addWidget(CBHerkese, 5, 1);
    grid->setRowStretch(4, 1);
    stdforms::PlaceOnRecordPanel(Panel3, content);
}
