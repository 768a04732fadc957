/*
 * Builds the dialog for a new field: a name edit and a type combo in a two-column grid, with Tamam
 * ending it with 1 and İptal with 2. After the dialog ends, the caller reads txtName and the
 * combo's current index.
 */
#include "formtools/inspector/tfrmnewfield.h"

#include "formtools/inspector/inspectordata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmNewField::TfrmNewField(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNewField"));
    setWindowTitle(QStringLiteral("<Yeni Alan>"));
    Label1 = new QLabel(QStringLiteral("Alan Adı :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    Label2 = new QLabel(QStringLiteral("Alan Tipi :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtFieldType = new QComboBox(this);
    txtFieldType->setObjectName(QStringLiteral("txtFieldType"));
    // Item i gets NewFieldTypeNames()[i] as its text and NewFieldClass(i) as its data. Its
    // position is therefore the type index that the caller passes to AddNewField.
    const QStringList types = formtools::NewFieldTypeNames();
    for (int i = 0; i < types.size(); ++i)
        txtFieldType->addItem(types.at(i), formtools::NewFieldClass(i));
    // The first type is preselected; with an empty type list the combo stays at -1.
    txtFieldType->setCurrentIndex(0);
    cxButton1 = new QPushButton(QStringLiteral("Tamam"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("İptal"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtName, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtFieldType, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    // The button row spans both columns under the two fields.
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(cxButton1, &QPushButton::clicked, this, [this] { done(1); });
    connect(cxButton2, &QPushButton::clicked, this, [this] { done(2); });
}
