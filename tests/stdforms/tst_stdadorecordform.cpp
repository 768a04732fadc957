// The automatic record form of the older list form base: where the labels and editors go (first
// row centred by the number of fields, two fields a row, fields tagged to be skipped or to start
// a row), which editor a field gets and that it edits the list record, a form with controls of its
// own or with few fields, and renaming a label for the showing.
#include "stdadoedit.h"
#include "testregistry.h"

#include "core/dbcontrols/choices.h"
#include "core/dbcontrols/lookupedit.h"

#include "platform/scripteddialogs.h"

#include <QLabel>
#include <QScrollArea>

using namespace stdformtest;
using namespace stdadoedit;

namespace {

// A list of the accounts' cards whose fields the test chooses; the record form is built after the
// showing, as the forms that use it do.
class TFAdoOto : public TFStdAdo
{
    Q_OBJECT
public:
    explicit TFAdoOto(const QStringList &fields, QWidget *parent = nullptr)
        : TFStdAdo(parent)
    {
        setObjectName(QStringLiteral("FAdoOto"));
        accounts = new TDDSet(this);
        accounts->eTableName = QStringLiteral("CARI");
        tDBG->eTableName = QStringLiteral("CARI");
        tDBG->eOrder = QStringLiteral("KODU");
        for (const QString &name : fields) {
            if (name == "GRUPADI")
                tDBG->AddLookupField(name, core::FieldKind::String, 50, QStringLiteral("GRUBU"), accounts,
                                     QStringLiteral("KODU"), QStringLiteral("ADI"));
            else
                tDBG->AddField(name, name == "AKTIF" ? core::FieldKind::Boolean : core::FieldKind::String, 50);
        }
        // A sample left on the record panel by the designer.
        auto *sample = new QLabel(QStringLiteral("Örnek"), Panel3);
        sample->setObjectName(QStringLiteral("LOrnek"));
    }
    void FormShow() override
    {
        accounts->Open();
        TFStdAdo::FormShow();
        RFOlustur();
    }
    QWidget *content() const { return SCB ? SCB->widget() : nullptr; }
    QLabel *label(const QString &field) const { return content()->findChild<QLabel *>("L" + field); }
    // The editor right of the field's label.
    QWidget *editor(const QString &field) const
    {
        const QRect l = label(field)->geometry();
        for (QWidget *w : content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QLabel *>(w) && w->x() == l.x() + 110 && qAbs(w->y() - (l.y() - 3)) <= 3)
                return w;
        return nullptr;
    }
    TDDSet *accounts;
};

std::unique_ptr<TFAdoOto> shownWith(const QStringList &fields, const QMap<QString, int> &tags = {})
{
    auto f = std::make_unique<TFAdoOto>(fields);
    for (auto it = tags.begin(); it != tags.end(); ++it)
        f->tDBG->FieldByName(it.key())->Tag = it.value();
    f->show();
    QApplication::setActiveWindow(f.get());
    return f;
}

// Records what each input box offered.
struct AskingDialogs : nvx::ScriptedDialogs {
    QStringList asked;
    bool inputText(const QString &title, const QString &prompt, QString &value, bool password) override
    {
        asked << title + '|' + prompt + '|' + value;
        return ScriptedDialogs::inputText(title, prompt, value, password);
    }
};

QPoint at(const QWidget *w)
{
    return w->pos();
}

} // namespace

class TestStdAdoRecordForm : public QObject
{
    Q_OBJECT

private slots:
    void placesTwoFieldsARowCentredByTheirNumber()
    {
        AdoStation fx;
        // Five counted fields; UNVANI is skipped.
        auto f = shownWith({"KODU", "ADI", "AKTIF", "GRUPADI", "UNVANI", "GSM"}, {{"UNVANI", 99}});
        QVERIFY(f->TSR);
        QVERIFY(!f->SCB->isHidden());
        QCOMPARE(at(f->label("KODU")), QPoint(15, 172)); // top (400 - 12.5 * 5) / 2 = 169, + 3
        QCOMPARE(f->label("KODU")->width(), 110);
        QCOMPARE(f->label("KODU")->text(), QStringLiteral("KODU "));
        QCOMPARE(f->label("KODU")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(f->label("KODU")->font().bold());
        QCOMPARE(f->label("KODU")->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
        QCOMPARE(at(f->editor("KODU")), QPoint(125, 169));
        QCOMPARE(f->editor("KODU")->width(), 250);
        QCOMPARE(at(f->label("ADI")), QPoint(385, 172));
        QCOMPARE(at(f->label("AKTIF")), QPoint(15, 197)); // the next row
        QCOMPARE(at(f->editor("AKTIF")), QPoint(125, 197)); // a check box 3 lower
        QCOMPARE(f->editor("AKTIF")->width(), 100);
        QCOMPARE(at(f->label("GRUPADI")), QPoint(385, 197));
        QCOMPARE(at(f->label("GSM")), QPoint(15, 222));
        QVERIFY(!f->label("UNVANI"));

        QVERIFY(qobject_cast<TDBEdit *>(f->editor("KODU")));
        auto *check = qobject_cast<TcxDBCheckBox *>(f->editor("AKTIF"));
        QVERIFY(check);
        QCOMPARE(check->text(), QString());
        auto *combo = qobject_cast<TcxDBLookupComboBox *>(f->editor("GRUPADI"));
        QVERIFY(combo);
        QCOMPARE(combo->width(), 250);
    }

    void editorsEditTheListRecord()
    {
        AdoStation fx;
        auto f = shownWith({"KODU", "ADI", "AKTIF", "GRUBU", "GRUPADI"});
        TDDSet *ds = f->ListDataSet();
        QCOMPARE(qobject_cast<QLineEdit *>(f->editor("ADI"))->text(), QStringLiteral("Ahmet"));
        f->PC->setCurrentWidget(f->TSR);
        type(f->editor("ADI"), " Bey");
        qobject_cast<TcxDBLookupComboBox *>(f->editor("GRUPADI"))->choose(QStringLiteral("200"));
        qobject_cast<TcxDBCheckBox *>(f->editor("AKTIF"))->click();
        ds->Post();
        QCOMPARE(fx.scalar("SELECT ADI FROM CARI WHERE KODU='120'").toString(), QStringLiteral("Ahmet Bey"));
        QCOMPARE(fx.scalar("SELECT GRUBU FROM CARI WHERE KODU='120'").toString(), QStringLiteral("200"));
        QCOMPARE(fx.scalar("SELECT AKTIF FROM CARI WHERE KODU='120'").toInt(), 0);
        QCOMPARE(ds->FieldByName("GRUPADI")->AsString(), QStringLiteral("Mehmet"));
    }

    void aTaggedFieldStartsANewRow()
    {
        AdoStation fx;
        auto f = shownWith({"KODU", "ADI", "GSM", "FAX", "TEL1", "TEL2"}, {{"ADI", 98}, {"FAX", 98}});
        // Six counted: (400 - 75) / 2 = 162.5, rounded 163.
        QCOMPARE(at(f->label("KODU")), QPoint(15, 166));
        QCOMPARE(at(f->label("ADI")), QPoint(15, 201)); // left was past 100: 35 lower
        QCOMPARE(at(f->label("GSM")), QPoint(385, 201));
        QCOMPARE(at(f->label("FAX")), QPoint(15, 236)); // at the start of a row: 10 lower than 226
        QCOMPARE(at(f->label("TEL1")), QPoint(385, 236));
        QCOMPARE(at(f->label("TEL2")), QPoint(15, 261));
    }

    void ownControlsOrFewFieldsBuildNothing()
    {
        AdoStation fx;
        auto few = shownWith({"KODU", "ADI", "GSM", "FAX"});
        QVERIFY(!few->TSR); // four fields are edited in the list

        auto own = std::make_unique<TFAdoOto>(QStringList{"KODU", "ADI", "GSM", "FAX", "TEL1"});
        new QLineEdit(own->Panel3);
        own->show();
        QVERIFY(own->TSR);
        QVERIFY(own->SCB->isHidden());
        QVERIFY(!own->content());
    }

    void aLabelIsRenamedForTheShowing_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("caption");
        QTest::newRow("changed") << true << "Cari Kodu";
        QTest::newRow("cancelled") << false << "KODU ";
    }
    void aLabelIsRenamedForTheShowing()
    {
        QFETCH(bool, accepted);
        QFETCH(QString, caption);
        AdoStation fx;
        auto f = shownWith({"KODU", "ADI", "GSM", "FAX", "TEL1"});
        f->PC->setCurrentWidget(f->TSR);
        auto dialogs = std::make_shared<AskingDialogs>();
        const auto previous = nvx::setDialogs(dialogs);
        dialogs->inputs.enqueue(accepted ? QVariant(QStringLiteral("Cari Kodu")) : QVariant());
        QTest::mouseClick(f->label("KODU"), Qt::LeftButton);
        nvx::setDialogs(previous);
        QCOMPARE(dialogs->asked, QStringList{"Label Adı|Adını Giriniz|KODU "});
        QCOMPARE(f->label("KODU")->text(), caption);
    }
};

NUVREX_TEST(TestStdAdoRecordForm)
#include "tst_stdadorecordform.moc"
