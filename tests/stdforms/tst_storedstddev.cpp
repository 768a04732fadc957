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
    void init() { core::InstallFormDesignHooks(); }
    void cleanup()
    {
        core::formhooks::setAttachDesigner({});
        core::formhooks::setRunScriptEvent({});
    }

    void creationAppliesTheStoredDesignAndScript()
    {
        FileStation fx;
        fx.exec(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,YUKSEKLIK,GORUNUR,"
                               "CAPTION) VALUES ('FCariKart','cxLabel1','TcxLabel','Panel3',10,40,120,18,1,'Vergi No')"));
        fx.exec(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,YUKSEKLIK,GORUNUR) "
                               "VALUES ('FCariKart','EKODU','TcxDBTextEdit','Panel3',150,40,90,21,1)"));
        fx.exec(QStringLiteral("INSERT INTO FORMLAR (FORMADI,FSCRIPT) VALUES ('FCariKart',?)"),
                {QStringLiteral("procedure onFormBeforeShow; begin Label1.Caption := 'önce' end;\n"
                                "procedure onFormAfterShow; begin Label2.Caption := cxLabel1.Caption end;")});
        TFCariKart form;
        form.ensureCreated();
        auto *designer = qobject_cast<TMoravinDesigner *>(form.findChild<QObject *>(QStringLiteral("VemkoDesigner")));
        QVERIFY(designer);
        QCOMPARE(designer->Connection(), fx.module->DB);
        QCOMPARE(designer->Root(), form.findChild<QObject *>(QStringLiteral("Panel3")));
        auto *label = form.findChild<TcxLabel *>(QStringLiteral("cxLabel1"));
        QVERIFY(label);
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("Panel3"));
        QCOMPARE(label->geometry(), QRect(10, 40, 120, 18));
        QCOMPARE(label->text(), QStringLiteral("Vergi No"));
        QCOMPARE(form.EKODU->geometry(), QRect(150, 40, 90, 21));
        QVERIFY(designer->Scripter()->isCompiled());
        form.show();
        QCOMPARE(form.Label1->text(), QStringLiteral("önce"));
        QCOMPARE(form.Label2->text(), QStringLiteral("Vergi No"));
        QVERIFY(fx.st.dialogs->shown.isEmpty());
    }

    // A script that does not compile is shown while the form is created; the form still opens.
    void brokenScriptIsShown()
    {
        FileStation fx;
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
