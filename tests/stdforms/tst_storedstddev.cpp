// A list form with a stored design and script: its creation applies the FORMDETAY rows to the
// record panel and compiles the script, whose standard routines run when the form is shown.
#include "stdformtest.h"
#include "testregistry.h"

#include "core/formdesign/designwidgets.h"
#include "core/formdesign/formdesignhooks.h"
#include "core/formdesign/moravindesigner.h"
#include "core/forms/formhooks.h"

#include <QTest>

using stdformtest::FileStation;
using stdformtest::TFCariKart;

class TestStoredStdDev : public QObject
{
    Q_OBJECT

private slots:
    // init installs the design hooks for each test, and cleanup resets the two form hooks to empty
    // functions. This keeps a designer or script runner from one test out of the next.
    void init() { core::InstallFormDesignHooks(); }
    void cleanup()
    {
        core::formhooks::setAttachDesigner({});
        core::formhooks::setRunScriptEvent({});
    }

    void creationAppliesTheStoredDesignAndScript()
    {
        FileStation fx;
        // The rows are inserted before the form exists, because creation is where they are
        // applied. The label row carries a caption. EKODU names a control the form already has, so
        // its row only places it.
        fx.exec(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,YUKSEKLIK,GORUNUR,"
                               "CAPTION) VALUES ('FCariKart','cxLabel1','TcxLabel','Panel3',10,40,120,18,1,'Vergi No')"));
        fx.exec(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,YUKSEKLIK,GORUNUR) "
                               "VALUES ('FCariKart','EKODU','TcxDBTextEdit','Panel3',150,40,90,21,1)"));
        // The script goes in as a bound parameter because its text holds single quotes.
        fx.exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI,FSCRIPT) VALUES ('FCariKart',?)"),
                {QStringLiteral("procedure onFormBeforeShow; begin Label1.Caption := 'önce' end;\n"
                                "procedure onFormAfterShow; begin Label2.Caption := cxLabel1.Caption end;")});
        TFCariKart form;
        form.ensureCreated();
        // The designer is found by object name among the form's children. Its connection and root
        // show it is tied to the module's database and to Panel3.
        auto *designer = qobject_cast<TMoravinDesigner *>(form.findChild<QObject *>(QStringLiteral("VemkoDesigner")));
        QVERIFY(designer);
        QCOMPARE(designer->Connection(), fx.module->DB);
        QCOMPARE(designer->Root(), form.findChild<QObject *>(QStringLiteral("Panel3")));
        auto *label = form.findChild<TcxLabel *>(QStringLiteral("cxLabel1"));
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel3"));
        // SOL, UST, GENISLIK and YUKSEKLIK become x, y, width and height: (10, 40, 120, 18).
        QCOMPARE(label->geometry(), QRect(10, 40, 120, 18));
        QCOMPARE(label->text(), QStringLiteral("Vergi No"));
        QCOMPARE(form.EKODU->geometry(), QRect(150, 40, 90, 21));
        QVERIFY(designer->Scripter()->isCompiled());
        // The routines run at show, not at creation. onFormAfterShow copies cxLabel1's caption, so
        // Label2 reading "Vergi No" proves the stored label exists by then.
        form.show();
        QCOMPARE(form.Label1->text(), QStringLiteral("önce"));
        QCOMPARE(form.Label2->text(), QStringLiteral("Vergi No"));
        // No dialog at all means the design and the script were both applied without a complaint.
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    // A stored row that cannot be applied is named in one message with the form and the row;
    // the form opens with its good rows.
    void malformedRowIsNamedAndTheRestApplies_data()
    {
        // The string is spliced as raw SQL between the form name and GORUNUR, so text values carry
        // their own quotes.
        QTest::addColumn<QString>("values"); // OBJEADI, CLASSNAME, PARENT, SOL, UST, GENISLIK, YUKSEKLIK
        QTest::addColumn<QString>("fault");
        // "satır 2" because the faulty row is the second one inserted, between two good labels.
        QTest::newRow("unknown class") << "'X1','TYokSinif','Panel3',1,2,30,20" << "satır 2 (X1): 'TYokSinif' sınıfı tanınmıyor";
        QTest::newRow("missing parent") << "'cxLabel9','TcxLabel','YokPanel',1,2,30,20"
                                        << "satır 2 (cxLabel9): üst denetim 'YokPanel' formda yok; denetim forma kondu";
        QTest::newRow("text in a number") << "'EKODU','TcxDBTextEdit','Panel3','sol',2,30,20"
                                          << "satır 2 (EKODU): SOL sayı değil: 'sol'";
        // 99999999999 does not fit a 32-bit int, so a value that is too large is reported the same
        // way as text.
        QTest::newRow("number too large") << "'EKODU','TcxDBTextEdit','Panel3',1,2,99999999999,20"
                                          << "satır 2 (EKODU): GENISLIK sayı değil: '99999999999'";
        QTest::newRow("no name") << "'','TcxLabel','Panel3',1,2,30,20" << "satır 2 (): '' is not a valid component name";
    }
    void malformedRowIsNamedAndTheRestApplies()
    {
        QFETCH(QString, values);
        QFETCH(QString, fault);
        FileStation fx;
        fx.exec(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,YUKSEKLIK,GORUNUR,"
                               "CAPTION) VALUES ('FCariKart','cxLabel1','TcxLabel','Panel3',10,40,120,18,1,'Vergi No')"));
        // Good rows on both sides of the bad one show that a fault neither stops later rows nor
        // undoes earlier ones.
        fx.exec(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,YUKSEKLIK,GORUNUR) "
                               "VALUES ('FCariKart',") + values + QStringLiteral(",1)"));
        fx.exec(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,YUKSEKLIK,GORUNUR) "
                               "VALUES ('FCariKart','cxLabel2','TcxLabel','Panel3',10,70,120,18,1)"));
        TFCariKart form;
        form.ensureCreated();
        form.show();
        // Exactly one dialog is expected: a heading naming the form, then the fault line for the
        // skipped row.
        QCOMPARE(fx.st.dialogs->texts(),
                 QStringList{QStringLiteral("FCariKart formunun saklı tasarımında kullanılamayan satırlar atlandı:\n") + fault});
        QVERIFY(form.isVisible());
        for (const char *name : {"cxLabel1", "cxLabel2"}) {
            auto *label = form.findChild<TcxLabel *>(QString::fromLatin1(name));
            QVERIFY(label);
            QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel3"));
        }
        // The third row's geometry shows it was applied in full after the fault.
        QCOMPARE(form.findChild<TcxLabel *>(QStringLiteral("cxLabel2"))->geometry(), QRect(10, 70, 120, 18));
    }

    // A script that does not compile is shown while the form is created; the form still opens.
    void brokenScriptIsShown()
    {
        FileStation fx;
        // The unclosed "X(" keeps the script from compiling.
        fx.exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI,FSCRIPT) VALUES ('FCariKart','procedure P; begin X( end;')"));
        TFCariKart form;
        form.ensureCreated();
        form.show();
        QCOMPARE(fx.st.dialogs->shown.size(), 1);
        QVERIFY2(fx.st.dialogs->lastText().contains(QLatin1String("(line 1")), qPrintable(fx.st.dialogs->lastText()));
        QVERIFY(form.isVisible());
    }
};

NUVREX_TEST(TestStoredStdDev)
#include "tst_storedstddev.moc"
