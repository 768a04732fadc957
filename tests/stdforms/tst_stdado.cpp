// The older list form base: its first opening and the layout file it writes, the record count
// and size it reads at creation, the repair question of a failing list, the column chooser and
// the layout save, the value tabs, the pages of a form opened as a tab in modes 0 and 2, the
// painting, the wheel and closing.
#include "stdadotest.h"
#include "testregistry.h"

#include "core/dialogs/tfsifregir.h"
#include "core/fsdm/quietstatus.h"
#include "platform/text/ini.h"
#include "stdforms/stdformkeys.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace stdformtest;
using namespace stdadotest;
using core::grid::DBGridColumn;

namespace {

// The lines of a file below the program folder, blank lines left out.
QStringList fileLines(const FileStation &fx, const QString &rel)
{
    // Splitting on an optional CR accepts both CR LF and LF files, and removing empty strings
    // drops blank lines and the empty piece after the final line break.
    QStringList lines = QString::fromUtf8(fx.st.folder.readFile(rel)).split(QRegularExpression("\r?\n"));
    lines.removeAll(QString());
    return lines;
}

// OpenForm opens the named registered class as a tab into the QPointer, and the cast gives null
// when nothing opened or the form is of another class; mode picks the page the form starts on.
template <typename Form>
Form *openTab(const QString &className, QPointer<QWidget> &form, int mode = 0)
{
    OpenForm(className, &form, mode, QString(), false);
    return qobject_cast<Form *>(form.data());
}

// The column is probed by selecting it from CARI; any std::exception from the query counts as the
// column being absent.
bool hasColumn(FileStation &fx, const QString &column)
{
    try {
        fx.scalar("SELECT " + column + " FROM CARI");
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QStringList tabCaptions(const QTabBar *bar)
{
    QStringList out;
    for (int i = 0; i < bar->count(); ++i)
        out << bar->tabText(i);
    return out;
}

// Each current column becomes "field|title|width", so one comparison checks order, captions and
// widths together.
QStringList shown(const core::grid::DBGrid *grid)
{
    QStringList out;
    for (const DBGridColumn &c : grid->currentColumns())
        out << c.FieldName + '|' + c.TitleCaption + '|' + QString::number(c.Width);
    return out;
}

// Counts the tabs of the shared FormTabs bar whose data is the given form name; it gives 0 when
// FormTabs is null or is not a QTabBar.
int tabsNamed(const QString &name)
{
    auto *bar = qobject_cast<QTabBar *>(FormTabs.data());
    int n = 0;
    for (int i = 0; bar && i < bar->count(); ++i)
        n += bar->tabData(i).toString() == name ? 1 : 0;
    return n;
}

// A scroll area takes wheel events on its viewport, so the event goes there when the grid is one.
// A delta of 120 is one notch, and a negative delta turns the wheel downwards.
void turnWheel(QWidget *grid, int delta)
{
    auto *view = qobject_cast<QAbstractScrollArea *>(grid);
    QWidget *target = view ? view->viewport() : grid;
    QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

} // namespace

class TestStdAdo : public QObject
{
    Q_OBJECT

private slots:
    // With no layout file, opening the form writes the defaults and opens the list with them.
    void firstOpeningWritesTheLayoutDefaults()
    {
        FileStation fx;
        registerAdoForms();
        QPointer<QWidget> form;
        auto *f = openTab<TFCariAdo>("TFCariAdo", form);
        QVERIFY(f);
        // The exact lines and their order are compared, including the tab column key, which is
        // written with an empty value.
        QCOMPARE(fileLines(fx, "Tnm/FCariAdo.Tnm"),
                 (QStringList{"[Gorunum]", "Ilk Form Buyuklugu (1:Normal,2:Max)=1", "[Max]",
                              "Açılırken Max Kayıt=1000", "[Genel]", "Tarih Filitresi Aktif=0",
                              "Listeden Bilgi Girilemesin=0", "[Başlık]", "Liste Başlığı=Cari Liste",
                              "Kart Başlığı=Cari Liste", "Detay Başlığı=Cari Liste", "[Ilk Formdaki Tab Ayarlari]",
                              "Tab de kullanilacak Alan="}));
        // One file, whatever case each writer gives the extension.
        QCOMPARE(QDir(fx.st.folder.filePath("Tnm")).entryList(QDir::Files), QStringList{"FCariAdo.Tnm"});
        // Without an Alanlar section the grid shows every field of the list and keeps no stored
        // columns; the record and detail pages are not made, so the page control holds one page.
        QCOMPARE(f->DBG->currentColumns().size(), f->tDBG->FieldCount());
        QVERIFY(f->DBG->dbColumns().isEmpty());
        QVERIFY(!f->TSR);
        QVERIFY(!f->TSD);
        QCOMPARE(f->PC->count(), 1);
        QVERIFY(f->BtnDetay->isEnabled()); // the form has a DBD, bound or not
        QCOMPARE(f->Panel1->title(), QStringLiteral("Cari Liste"));
        // TOP 1000 comes from the default record count, and the double blank before the asterisk
        // is part of the expected command; the first status panel shows the same command.
        QCOMPARE(f->tDBG->CommandText, QStringLiteral("SELECT TOP 1000  * FROM [CARI] ORDER BY KODU "));
        QCOMPARE(LastStatus(0), f->tDBG->CommandText);
        QCOMPARE(f->LCount->text(), QStringLiteral("Toplam : 4 Kayıt"));
        QVERIFY(!f->ListWasOpen);
        QVERIFY(fx.st.dialogs->shown.isEmpty());

        // Shown again after closing: nothing more is written.
        const QByteArray before = fx.st.folder.readFile("Tnm/FCariAdo.Tnm");
        // Closing deletes the form later, so QTRY_VERIFY waits for the pointer to clear before the
        // form is opened again.
        form->close();
        QTRY_VERIFY(!form);
        openTab<TFCariAdo>("TFCariAdo", form);
        QVERIFY(form);
        // The file's bytes are unchanged, so a second opening writes none of the defaults again.
        QCOMPARE(fx.st.folder.readFile("Tnm/FCariAdo.Tnm"), before);
    }

    void creationReadsSizeAndRecordCount_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("maximised");
        // A count that is not a positive number, such as "abc", 0 or -5, falls back to 1000; a
        // size of 2 opens the form maximised.
        QTest::newRow("fifty") << "1" << "50" << "50" << false;
        QTest::newRow("not a number") << "1" << "abc" << "1000" << false;
        QTest::newRow("zero") << "1" << "0" << "1000" << false;
        QTest::newRow("negative") << "1" << "-5" << "1000" << false;
        QTest::newRow("maximised") << "2" << "1000" << "1000" << true;
    }
    void creationReadsSizeAndRecordCount()
    {
        QFETCH(QString, size);
        QFETCH(QString, max);
        QFETCH(QString, count);
        QFETCH(bool, maximised);
        FileStation fx;
        // The file is written with a lowercase extension, and ensureCreated runs only the creation
        // step, which reads the size and the record count.
        fx.st.folder.writeFile("Tnm/FCariAdo.tnm", ("[Gorunum]\r\nIlk Form Buyuklugu (1:Normal,2:Max)=" + size
                                                    + "\r\n[Max]\r\nAçılırken Max Kayıt=" + max + "\r\n")
                                                       .toUtf8());
        TFCariAdo form;
        form.ensureCreated();
        // ListRecordCount is shared, so a different form opened afterwards builds its TOP clause
        // from the same count.
        QCOMPARE(ListRecordCount, count);
        QCOMPARE(bool(form.windowState() & Qt::WindowMaximized), maximised);
        // The count stays for every list opened after it.
        TFKartAdo other;
        other.show();
        QVERIFY(other.tDBG->CommandText.startsWith("SELECT TOP " + count + "  * FROM [CARI]"));
    }

    void failingFirstListAsksToRepairTheTable_data()
    {
        QTest::addColumn<nvx::Answer>("answer");
        QTest::newRow("yes") << nvx::Answer::Yes;
        QTest::newRow("no") << nvx::Answer::No;
    }
    void failingFirstListAsksToRepairTheTable()
    {
        QFETCH(nvx::Answer, answer);
        FileStation fx;
        registerAdoForms();
        // FailWith makes the list of TFCariEks fail with this text, and the queued answer is given
        // to the repair question it raises.
        TFCariEks::FailWith = "xyz";
        fx.st.dialogs->answers << answer;
        QPointer<QWidget> form;
        openTab<TFCariEks>("TFCariEks", form);
        QCOMPARE(fx.st.dialogs->shown.value(0).text,
                 QStringLiteral("xyz :  Table Açılamadı, Yapısı Kontrol Edilip Versiyon Düzeltilsin mi ?"));
        // Only a yes repairs the table, which then holds the YENIALAN column; a no leaves the
        // table as it was.
        QCOMPARE(hasColumn(fx, "YENIALAN"), answer == nvx::Answer::Yes);
    }

    // The table gets YENIALAN first, so the form's list can open once the connection is renewed.
    void lostConnectionReconnectsOnce()
    {
        FileStation fx;
        registerAdoForms();
        fx.exec("ALTER TABLE CARI ADD YENIALAN TEXT");
        fx.exec("UPDATE CARI SET YENIALAN='x'");
        TFCariEks::FailWith = QStringLiteral("Bağlantı koptu");
        QPointer<QWidget> form;
        auto *f = openTab<TFCariEks>("TFCariEks", form);
        QVERIFY(f);
        // A lost-connection failure raises no repair question; the status line reports the
        // reconnection and the title panel turns dark red.
        QCOMPARE(fx.st.dialogs->texts(), QStringList()); // no repair question
        QCOMPARE(LastStatus(0), QStringLiteral("Bağlantı Açılıp Kapatıldı"));
        QCOMPARE(f->Panel1->property("Color").value<QColor>(), QColor(0x80, 0x00, 0x00));
        QVERIFY(f->tDBG->Active());
        // After the reconnection the list is open with all 4 rows.
        QCOMPARE(f->tDBG->RecordCount(), 4);
    }

    void columnChooserAndLayoutSave()
    {
        FileStation fx;
        registerAdoForms();
        TFCariAdo form;
        form.show();
        form.DBG->setFixedWidth(800);
        const QString path = form.layoutFilePath();
        nvx::IniFile ini(path);

        QStringList offered;
        bool removeEnabled = true;
        QStringList pick{"KODU", "ADI", "AKTIF"};
        QString password;
        // The modal runner answers both dialogs: the password dialog gets the current password and
        // is posted, and the column chooser records what it offered and whether both remove
        // buttons were enabled, then receives the picked fields.
        core::SetModalRunner([&](QWidget *w) {
            if (auto *dialog = qobject_cast<TFSifreGir *>(w)) {
                dialog->ESifre->setText(password);
                dialog->BtnPost->click();
                return dialog->result();
            }
            auto *k = qobject_cast<FakeKolonD *>(w);
            offered.clear();
            for (int i = 0; i < k->SrcList->count(); ++i)
                offered << k->SrcList->item(i)->text();
            removeEnabled = k->ExcludeBtn->isEnabled() && k->ExAllBtn->isEnabled();
            k->DstList->clear();
            k->DstList->addItems(pick);
            return int(QDialog::Accepted);
        });
        form.AlanlarListedenSe1->trigger();
        // The first time every field of the list is offered and both remove buttons are disabled.
        QCOMPARE(offered, form.tDBG->FieldNames());
        QVERIFY(!removeEnabled);
        QCOMPARE(ini.keys("Alanlar"), pick);
        // The three widths add up to 755, the width a lone column gets below, so the chosen
        // columns share the 800-wide grid less its margins.
        QCOMPARE(ini.readString("Alanlar", "KODU"), QStringLiteral("KODU,253"));
        QCOMPARE(ini.readString("Alanlar", "ADI"), QStringLiteral("ADI,253"));
        QCOMPARE(ini.readString("Alanlar", "AKTIF"), QStringLiteral("AKTIF,249"));
        QCOMPARE(shown(form.DBG), (QStringList{"KODU|KODU|253", "ADI|ADI|253", "AKTIF|AKTIF|249"}));

        // A column narrowed to 8 drops out of the saved layout.
        form.DBG->horizontalHeader()->resizeSection(form.DBG->modelColumn("KODU"), 8);
        form.ListeAlanlarnKaydet1->trigger();
        QCOMPARE(ini.keys("Alanlar"), (QStringList{"ADI", "AKTIF"}));
        QCOMPARE(shown(form.DBG), (QStringList{"ADI|ADI|253", "AKTIF|AKTIF|249"}));

        // One column left: it takes the grid less the margins; the chooser offered the rest.
        ini.writeString("Alanlar", "ADI", "Adı Soyadı,90");
        // The title written into the file survives the next choice; only the width is
        // recalculated.
        pick = QStringList{"ADI"};
        form.AlanlarListedenSe1->trigger();
        QVERIFY(removeEnabled);
        QVERIFY(!offered.contains("ADI"));
        QVERIFY(offered.contains("KODU"));
        QCOMPARE(ini.keys("Alanlar"), QStringList{"ADI"});
        // "Adı Soyadı,90" becomes "Adı Soyadı,755": the title is kept, and the single column takes
        // the whole usable width.
        QCOMPARE(ini.readString("Alanlar", "ADI"), QStringLiteral("Adı Soyadı,755"));
        QCOMPARE(shown(form.DBG), QStringList{"ADI|Adı Soyadı|755"});

        // A wrong system password changes nothing.
        pick = QStringList{"KODU"};
        // No system password is set, so only an empty entry passes; with this one the chooser
        // changes nothing and the file keeps ADI alone.
        password = QStringLiteral("yanlış"); // none is set: only an empty entry passes
        form.AlanlarListedenSe1->trigger();
        QCOMPARE(ini.keys("Alanlar"), QStringList{"ADI"});
    }

    void valueTabs_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("tabs");
        // Each numbered key gives a tab captioned with an ampersand and its number after the fixed
        // "&0 HEPSI" tab, in key order.
        QTest::newRow("fixed keys") << "Tab de kullanilacak Alan=GRUBU\r\n1=Ankara\r\n3=İzmir\r\n"
                                    << QStringList{"&0 HEPSI", "&1 Ankara", "&3 İzmir"};
        // Keys as the file rules read them: blanks trimmed, the first of a repeated key, an empty
        // value no tab, a number that is not the key itself ("07") not it.
        QTest::newRow("key spelling")
            << "Tab de kullanilacak Alan=GRUBU\r\n 2 = Bursa \r\n2=Konya\r\n4=\r\n07=Van\r\n"
            << QStringList{"&0 HEPSI", "&2 Bursa"};
        // With SQL the query's rows become tabs numbered from 1 in result order, and the fixed key
        // 1=Ankara is not used.
        QTest::newRow("query") << "Tab de kullanilacak Alan=ADI\r\nSQL=SELECT ADI FROM CARI WHERE KODU IN "
                                  "('120','121') ORDER BY ADI\r\n1=Ankara\r\n"
                               << QStringList{"&0 HEPSI", "&1 Ahmet", "&2 Zeynep"};
        // A statement that is not a SELECT, or a query that fails, gives no tabs and hides the tab
        // bar; without a tab column there are no tabs at all.
        QTest::newRow("not a query") << "Tab de kullanilacak Alan=ADI\r\nSQL=DELETE FROM CARI\r\n" << QStringList{};
        QTest::newRow("failing query") << "Tab de kullanilacak Alan=ADI\r\nSQL=SELECT * FROM YOKTABLO\r\n"
                                       << QStringList{};
        QTest::newRow("no tab column") << "1=Ankara\r\n" << QStringList{};
    }
    void valueTabs()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, tabs);
        FileStation fx;
        fx.st.folder.writeFile("Tnm/FCariAdo.Tnm", ("[Ilk Formdaki Tab Ayarlari]\r\n" + settings).toUtf8());
        TFCariAdo form;
        form.show();
        QCOMPARE(tabCaptions(form.TabG), tabs);
        QCOMPARE(form.TabG->isVisibleTo(&form), !tabs.isEmpty());
        // The count of 4 shows that the DELETE given as SQL was never run.
        QCOMPARE(fx.scalar("SELECT COUNT(*) FROM CARI").toInt(), 4);
        nvx::IniFile ini(form.layoutFilePath());
        // Once a tab column is known, the form writes a tab width of 0 into the layout file.
        if (!form.TabField.isEmpty())
            QCOMPARE(ini.readString("Ilk Formdaki Tab Ayarlari", "Tab Genisligi"), QStringLiteral("0"));
    }

    void openedAsTab_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("list") << 0;
        QTest::newRow("detail") << 2;
    }
    void openedAsTab()
    {
        QFETCH(int, mode);
        FileStation fx;
        registerAdoForms();
        // The hand-written file holds a comment line, an unknown section and a column YOKALAN that
        // is not in the table.
        fx.st.folder.writeFile("Tnm/FKartAdo.tnm", "; elle yazılmış not\r\n[Başlık]\r\nListe Başlığı=Kart Listesi\r\n"
                                                   "Detay Başlığı=Hesap :KODU :ADI\r\n[Alanlar]\r\n"
                                                   "ADI=Adı Soyadı,150\r\nKODU=Kod,70\r\nYOKALAN=Yok,40\r\n"
                                                   "[Bilinmeyen]\r\nA=1\r\n");
        QPointer<QWidget> form;
        auto *f = openTab<TFKartAdo>("TFKartAdo", form, mode);
        QVERIFY(f);
        QVERIFY(f->TSR);
        QVERIFY(f->TSD);
        // YOKALAN is left out of the grid, and the captions and widths come from the file, in the
        // file's order.
        QCOMPARE(shown(f->DBG), (QStringList{"ADI|Adı Soyadı|150", "KODU|Kod|70"}));
        QCOMPARE(f->DBG->model()->headerData(f->DBG->modelColumn("ADI"), Qt::Horizontal).toString(),
                 QStringLiteral("Adı Soyadı"));
        QCOMPARE(f->DBG->dbColumns().first().TitleColor, QColor(0x80, 0x00, 0x00));
        QCOMPARE(f->DBG->dbColumns().first().TitleFontColor, QColor(Qt::white));

        // Rewriting the file keeps the comment line, the unknown column and the unknown section.
        const QStringList lines = fileLines(fx, "Tnm/FKartAdo.tnm");
        QCOMPARE(lines.first(), QStringLiteral("; elle yazılmış not"));
        QVERIFY(lines.contains("YOKALAN=Yok,40"));
        QVERIFY(lines.contains("[Bilinmeyen]"));
        nvx::IniFile ini(f->layoutFilePath());
        // The detail and record grids get their own column sections with default fields, and the
        // record form section includes AKTIF.
        QCOMPARE(ini.keys("Detay Alanlar"), (QStringList{"KODU", "ADI"}));
        QCOMPARE(ini.keys("Record Form Detay Alanlar"), (QStringList{"ADI", "KODU", "AKTIF"}));
        // The edit-button column gets an ellipsis button and the auto-open column an automatic
        // one; the record grid marks the auto-open title in blue and the detail grid in navy.
        QCOMPARE(f->EditButtonColumn, QStringLiteral("ADI"));
        QCOMPARE(f->AutoOpenColumn, QStringLiteral("KODU"));
        QCOMPARE(f->RDBD->dbColumn("ADI")->ButtonStyle, core::grid::ColumnButtonStyle::Ellipsis);
        QCOMPARE(f->RDBD->dbColumn("KODU")->ButtonStyle, core::grid::ColumnButtonStyle::Auto);
        QCOMPARE(f->RDBD->dbColumn("KODU")->TitleColor, QColor(0x00, 0x00, 0xFF));
        QCOMPARE(f->DBD->dbColumn("KODU")->TitleColor, QColor(0x00, 0x00, 0x80));
        QCOMPARE(f->RDBD->dbColumn("AKTIF")->DisplayValues, QStringLiteral("Evet;Hayır"));
        QVERIFY(!f->RDBD->isHidden());

        // Mode 0 starts on the list page with the detail closed; mode 2 starts on the detail page
        // with the detail open.
        if (mode == 0) {
            QCOMPARE(f->PC->currentWidget(), f->TSG);
            QCOMPARE(f->Panel1->title(), QStringLiteral("Kart Listesi"));
            QVERIFY(!f->tDetay->Active());
        } else {
            QCOMPARE(f->PC->currentWidget(), f->TSD.data());
            // Each ":field" of the detail title is replaced by the current record's value, here
            // KODU 120 and ADI Ahmet.
            QCOMPARE(f->Panel1->title(), QStringLiteral("Hesap 120 Ahmet"));
            QVERIFY(f->tDetay->Active());
            // Back on the list the detail closes and the list title returns.
            f->PC->setCurrentWidget(f->TSG);
            QVERIFY(!f->tDetay->Active());
            QCOMPARE(f->Panel1->title(), QStringLiteral("Kart Listesi"));
        }
        QVERIFY(!f->tSatir->Active());

        // The wheel moves the list by the system's scroll lines, back and forth.
        f->tDBG->First();
        turnWheel(f->DBG, -120);
        // One notch down moves the list by the system's scroll lines, but never past the 4th
        // record; one notch up goes back to the first.
        QCOMPARE(f->tDBG->RecNo(), qMin(4, 1 + QApplication::wheelScrollLines()));
        turnWheel(f->DBG, 120);
        QCOMPARE(f->tDBG->RecNo(), 1);

        QCOMPARE(tabsNamed("FKartAdo"), 1);
        TDDSet *list = f->tDBG;
        QVERIFY(list->Active());
        // The tab is removed while the form closes, before the deferred deletion clears the
        // pointer.
        form->close();
        QCOMPARE(tabsNamed("FKartAdo"), 0);
        QTRY_VERIFY(!form);
    }

    void recordPageOpensTheRecordGrid()
    {
        FileStation fx;
        TFKartAdo form;
        form.show();
        QVERIFY(!form.tSatir->Active());
        // Showing the record page opens tSatir, and leaving it closes tSatir again.
        form.PC->setCurrentWidget(form.TSR);
        QVERIFY(form.tSatir->Active());
        // The column's Boolean texts reach the fields made by this opening.
        QCOMPARE(form.tSatir->FieldByName("AKTIF")->DisplayValues, QStringLiteral("Evet;Hayır"));
        QCOMPARE(form.RDBD->model()->data(form.RDBD->model()->index(0, form.RDBD->modelColumn("AKTIF"))).toString(),
                 QStringLiteral("Evet"));
        form.PC->setCurrentWidget(form.TSG);
        QVERIFY(!form.tSatir->Active());
        // A record grid that was open before the page showed stays open.
        form.tSatir->Open();
        form.PC->setCurrentWidget(form.TSR);
        form.PC->setCurrentWidget(form.TSG);
        QVERIFY(form.tSatir->Active());
    }

    void gridsPaintStripes()
    {
        FileStation fx;
        TFKartAdo form;
        form.show();
        // Rows alternate between the grid's base colour and light grey; the detail grid uses the
        // same grey, while the record grid uses a pink tint.
        const QColor window = form.DBG->palette().color(QPalette::Base);
        QCOMPARE(form.DBG->cellInfo(0, 0).background, window);
        QCOMPARE(form.DBG->cellInfo(1, 0).background, QColor(0xE6, 0xE6, 0xE6));
        // A multi-selected row keeps the grid's own colours.
        form.tDBG->setRecNo(2);
        // The selected row is the grey-striped row 1, yet it shows the base colour, so selection
        // takes precedence over the stripe.
        form.DBG->selectCurrentRow();
        QVERIFY(form.DBG->cellInfo(1, 0).selected);
        QCOMPARE(form.DBG->cellInfo(1, 0).background, window);
        form.tDetay->Open();
        QCOMPARE(form.DBD->cellInfo(1, 0).background, QColor(0xE6, 0xE6, 0xE6));
        form.tSatir->Open();
        QCOMPARE(form.RDBD->cellInfo(0, 0).background, form.RDBD->palette().color(QPalette::Base));
        QCOMPARE(form.RDBD->cellInfo(1, 0).background, QColor(0xFE, 0xEB, 0xF0));
    }

    void buttonRowsAndRecordPanelAreLaidOut()
    {
        FileStation fx;
        TFKartAdo form;
        form.show();
        // At 900 the button row has nine cells of 100, and each button is centred in its cell:
        // BtnAdd in the first, BitBtn1 in the ninth at 800.
        form.Panel8->setFixedWidth(900); // cells of 100
        form.Panel8Resize();
        QCOMPARE(form.BtnAdd->x(), (100 - form.BtnAdd->width()) / 2);
        QCOMPARE(form.BitBtn1->x(), 800 + (100 - form.BtnAdd->width()) / 2);
        form.Panel4->setFixedWidth(1000);
        form.Panel4Resize();
        // At 1000 Panel4 has ten cells of 100; BtnPost sits in the tenth and is centred using
        // NewRec's width.
        QCOMPARE(form.BtnPost->x(), 900 + (100 - form.NewRec->width()) / 2);
        form.TSR->resize(780, 500);
        form.PCResize();
        // Panel3 is centred on the record page, both across and in the height left above Panel4.
        QCOMPARE(form.Panel3->x(), (780 - form.Panel3->width()) / 2);
        QCOMPARE(form.Panel3->y(), (500 - form.Panel4->height() - form.Panel3->height()) / 2);
    }

    void translatedCaptionKeepsTheRealOneForRights()
    {
        FileStation fx;
        registerAdoForms();
        // With messages translated the window shows a translated title, but rights, the saved form
        // names and the layout keep the real caption.
        TranslateMessages = true;
        SaveFormNames = true;
        QPointer<QWidget> form;
        auto *f = openTab<TFCariAdo>("TFCariAdo", form);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("TURAV"));
        QCOMPARE(f->RightsCaption(), QStringLiteral("Cari Liste"));
        QVERIFY(fileLines(fx, "Users.Cfg").contains("Cari Liste"));
        QVERIFY(!fileLines(fx, "Users.Cfg").contains("TURAV"));
        // The layout commands read the file of the real caption's form afterwards too.
        f->AlanlariOku();
        QCOMPARE(f->ListCaption, QStringLiteral("Cari Liste"));
    }

    // Lines of the layout file that cannot be used are named in one message with the file and
    // their numbers; the form opens with the columns the file gives.
    void malformedLayoutLinesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("columns"); // empty: not looked at
        const QByteArray kodu = "[Alanlar]\r\nKODU=Kodu,60\r\n";
        // A width that is not a number keeps the column with a width of 30, while a line without
        // "=" is skipped.
        QTest::newRow("width that is no number") << kodu + "ADI=Adı,geniş\r\n" << QStringList{"satır 3: ADI=Adı,geniş"}
                                                 << QStringList{"KODU|Kodu|60", "ADI|Adı|30"};
        QTest::newRow("text without a value") << kodu + "ADI Adı 80\r\n" << QStringList{"satır 3: ADI Adı 80"}
                                              << QStringList{"KODU|Kodu|60"};
        QTest::newRow("header cut short") << QByteArray("[Alanlar\r\nKODU=Kodu,60\r\n") << QStringList{"satır 1: [Alanlar"}
                                          << QStringList{"KODU|Kodu|60"};
        // A file cut off after "ADI=Ad" still gives ADI a width of 30 and an empty title.
        QTest::newRow("file cut short") << kodu + "ADI=Ad" << QStringList{"satır 3: ADI=Ad"}
                                        << QStringList{"KODU|Kodu|60", "ADI||30"};
        // Each byte of the file is followed by a zero byte, so all three lines are reported and
        // the columns are not compared.
        QByteArray wide;
        for (const char c : kodu)
            wide += QByteArray(1, c) + QByteArray(1, '\0');
        QTest::newRow("wrong encoding") << wide << QStringList{"satır 1: ", "satır 2: ", "satır 3: "} << QStringList{};
    }
    void malformedLayoutLinesAreNamed()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, columns);
        FileStation fx;
        TFCariAdo form;
        form.ensureCreated();
        // The file is written after creation, so the layout path is known and the creation step
        // cannot write over it; writeFile takes a path relative to the program folder.
        fx.st.folder.writeFile(QDir(fx.st.folder.path()).relativeFilePath(form.layoutFilePath()), file);
        form.show();
        // All unusable lines go into one message: its first line names the file, and each further
        // line starts with its line number and text.
        QCOMPARE(fx.st.dialogs->texts().size(), 1);
        const QStringList said = fx.st.dialogs->texts().first().split('\n');
        QCOMPARE(said.first(), form.layoutFilePath() + " dosyasında okunamayan satırlar atlandı:");
        QCOMPARE(said.size(), lines.size() + 1);
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(said.at(i + 1).startsWith(lines.at(i)), qPrintable(said.at(i + 1)));
        QVERIFY(form.isVisible());
        if (!columns.isEmpty())
            QCOMPARE(shown(form.DBG), columns);
    }

    void missingLayoutFileGetsTheDefaultColumns()
    {
        FileStation fx;
        TFCariAdo form;
        form.ensureCreated();
        // With the file gone, AlanlariOku writes every field of the table as a column, each with a
        // positive width.
        QFile::remove(form.layoutFilePath());
        form.tDBG->eFilter = QStringLiteral("AKTIF=1");
        form.AlanlariOku();
        nvx::IniFile ini(form.layoutFilePath());
        QCOMPARE(ini.keys("Alanlar"), (QStringList{"KODU", "ADI", "AKTIF", "ID", "UNVANI", "ADRES1", "ADRES2", "EMAIL",
                                                    "GSM", "FAX", "TEL1", "TEL2", "GRUBU", "STATUSU"}));
        QVERIFY(ini.readString("Alanlar", "ADI").startsWith("ADI,"));
        QVERIFY(ini.readString("Alanlar", "ADI").section(',', 1).toInt() > 0);
        // Opened for its fields only, then closed with its own filter back.
        QVERIFY(!form.tDBG->Active());
        QCOMPARE(form.tDBG->eFilter, QStringLiteral("AKTIF=1"));
        // The Genel section and the grid's columns wait for the next showing of the form.
        QVERIFY(ini.keys("Genel").isEmpty()); // the rest waits for the next showing
        QVERIFY(form.DBG->dbColumns().isEmpty());
    }
};

NUVREX_TEST(TestStdAdo)
#include "tst_stdado.moc"
