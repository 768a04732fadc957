// The saves of design mode and of the menu designer in a process killed (SIGKILL) at each of
// their statements: the database, reopened, holds the design or the menu either as it was or as
// saved, never a part of it, and the form loads it.
#include "menudesignertest.h"
#include "../core/crashfixture.h"
#include "testchild.h"
#include "testregistry.h"

#include "core/fsdm/fsdm.h"
#include "core/usermenu/usermenu.h"
#include "platform/scripteddialogs.h"

#include <QMenu>

using namespace menudesignertest;

namespace {

using crashtest::childEnd;
using crashtest::everyKillPoint;
using crashtest::killPointsOn;
using crashtest::LeftFolder;

// --- the design of FMusteri

void storeDesignBefore(TMoravinDB &db)
{
    db.ExecSQL(QStringLiteral("INSERT INTO FORMLAR (FORMADI, FSCRIPT) VALUES ('FMusteri', 'var eski;')"));
    db.ExecSQL(QStringLiteral("INSERT INTO FORMDETAY (FORMADI,OBJEADI,CLASSNAME,PARENT,SOL,UST,GENISLIK,YUKSEKLIK,GORUNUR) "
                              "VALUES ('FMusteri','X1','TcxDBTextEdit','Panel3',20,300,90,21,1),"
                              "('FMusteri','E1','TcxDBTextEdit','PanelB',10,10,100,21,1)"));
}

// X1 deleted, E1 moved, a label added and the script changed, then saved.
int designSaveChild()
{
    designwin::Station st;
    storeDesignBefore(st.db());
    designwin::Form f(&st.db());
    f.designer->ApplyStoredForm();
    f.show();
    TFToolForm *tool = f.startDesign();
    TEDesigner *d = f.formDesigner();
    d->select(f.find(QStringLiteral("X1")));
    tool->eveDelete();
    designwin::drag(f.E1, {3, 3}, {19, 3});
    d->insertControl(QStringLiteral("TcxLabel"), f.Panel3, {8, 40});
    qobject_cast<TFDebugForm *>(f.designer->ScriptForm())->ScriptMemo->setPlainText(QStringLiteral("var yeni;"));
    testsupport::tellParent(QStringLiteral("folder"), st.module.st.folder.path());
    killPointsOn(st.db());
    return childEnd(tool->SaveDesign());
}
NUVREX_TEST_CHILD("designsave", designSaveChild);

// The stored rows and script, and what the form shows once it loads them.
QString designState(LeftFolder &left)
{
    QStringList out;
    for (const core::Row &r : left.db().OpenQuery(QStringLiteral("SELECT OBJEADI, PARENT, SOL, UST FROM FORMDETAY "
                                                                 "WHERE FORMADI='FMusteri' ORDER BY OBJEADI")).rows)
        out << QStringLiteral("%1<%2 %3,%4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
    out << QStringLiteral("script ") + coretest::scalar(left.db(), QStringLiteral("SELECT FSCRIPT FROM FORMLAR WHERE FORMADI='FMusteri'")).toString();
    designwin::Form f(&left.db());
    f.designer->ApplyStoredForm();
    QStringList shown;
    for (const char *name : {"X1", "E1", "cxLabel1"})
        if (QWidget *w = f.find(QString::fromLatin1(name)))
            shown << QStringLiteral("%1@%2,%3").arg(QString::fromLatin1(name)).arg(w->x()).arg(w->y());
    out << QStringLiteral("loaded ") + shown.join(QLatin1Char(' '));
    if (!left.dialogs->texts().isEmpty())
        out << QStringLiteral("said ") + left.dialogs->texts().join(QLatin1Char('|'));
    return out.join(QLatin1Char('\n'));
}

// --- the menu of FList

// Raporlar with Yıllık added, Aylık renamed, Eski removed, then "Tamam" with both questions
// answered yes.
int menuSaveChild()
{
    Designer t;
    t.addRow(1, QStringLiteral("Stok"), QVariant(), QStringLiteral("1"));
    t.addRow(2, QStringLiteral("Aylık"), 1, QStringLiteral("0"), QStringLiteral("A"));
    t.addRow(3, QStringLiteral("Eski"), QVariant(), QStringLiteral("1"));
    bool saved = false;
    t.steps = [&](TFMenuDesigner &d) {
        focus(d, QStringLiteral("Stok"));
        addItem(d, QStringLiteral("Raporlar"));
        addItem(d, QStringLiteral("Yıllık"), true);
        node(d, QStringLiteral("Aylık"))->setText(TFMenuDesigner::ColCaption, QStringLiteral("Aylık Rapor"));
        focus(d, QStringLiteral("Eski"));
        choose(d, QStringLiteral("Sil"));
        t.dialogs().answers << nvx::Answer::Yes << nvx::Answer::Yes;
        testsupport::tellParent(QStringLiteral("folder"), t.st.module.st.folder.path());
        killPointsOn(t.db());
        d.BtnTamam->click();
        saved = d.result() == TFMenuDesigner::ResultOk;
    };
    t.run();
    return childEnd(saved);
}
NUVREX_TEST_CHILD("menusave", menuSaveChild);

QString menuItems(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions) {
        QString item = a->text();
        if (a->menu())
            item += QLatin1Char('[') + menuItems(a->menu()->actions()) + QLatin1Char(']');
        out << item;
    }
    return out.join(QLatin1Char(' '));
}

// The stored rows and the menu the list form builds from them.
QString menuState(LeftFolder &left)
{
    QStringList out;
    for (const core::Row &r : left.db().OpenQuery(QStringLiteral("SELECT MENUID, CAPTION, USTMENU, TUR FROM TDMENU "
                                                                 "WHERE FORMADI='FList' ORDER BY MENUID")).rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
    QMainWindow form;
    form.setObjectName(QStringLiteral("FList"));
    auto *menu = new QMenuBar(&form);
    menu->setObjectName(QStringLiteral("StdMenu"));
    form.setMenuBar(menu);
    BuildFormMenu(&form);
    out << QStringLiteral("menu ") + menuItems(menu->actions());
    return out.join(QLatin1Char('\n'));
}

} // namespace

class TestCrashSaves : public QObject
{
    Q_OBJECT

private slots:
    void designSaveIsWholeOrNothing()
    {
        everyKillPoint(QStringLiteral("designsave"), designState,
                       QStringLiteral("E1<PanelB 10,10\nX1<Panel3 20,300\nscript var eski;\nloaded X1@20,300 E1@10,10"));
    }

    void menuSaveIsWholeOrNothing()
    {
        everyKillPoint(QStringLiteral("menusave"), menuState,
                       QStringLiteral("1|Stok||1\n2|Aylık|1|0\n3|Eski||1\nmenu Stok[Aylık] Eski"));
    }
};

NUVREX_TEST(TestCrashSaves)
#include "tst_crashsaves.moc"
