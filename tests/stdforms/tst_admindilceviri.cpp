// The caption translation table: one form's rows with three languages listed; its detail
// command copies the current row's translations to every form's row of the same caption after a
// question, one quoted statement per language that has a value, and comes back to that caption.
#include "adminforms.h"
#include "stdformtest.h"
#include "testregistry.h"

#include "core/db/moravindb.h"
#include "stdforms/admin/tfdilceviri.h"

#include <QAction>
#include <QLabel>

using namespace stdformtest;
using namespace admintest;

namespace {

void insertCaption(FileStation &fx, const QString &form, const QString &component, const QString &caption,
                   const QVariantList &languages)
{
    QVariantList binds{form, component, caption};
    binds += languages;
    while (binds.size() < 8)
        binds << QVariant();
    fx.exec("INSERT INTO LANGCAPT (FORMNAME,COMPNAME,CAPTION,LANG1,LANG2,LANG3,LANG4,LANG5) VALUES (?,?,?,?,?,?,?,?)",
            binds);
}

QStringList languagesOf(FileStation &fx, const QString &form, const QString &caption)
{
    const core::ResultSet rs = fx.module->DB->OpenQuery(
        "SELECT LANG1,LANG2,LANG3 FROM LANGCAPT WHERE FORMNAME=? AND CAPTION=?", {form, caption});
    QStringList out;
    for (const QVariant &v : rs.rows.value(0))
        out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return out;
}

// The translation rows of "FCari" and of "FLog"; the statements sent to LANGCAPT are recorded.
struct TranslationStation : FileStation {
    TranslationStation()
    {
        insertCaption(*this, "FCari", "BtnA", "Vazgeç", {"Cancel"});
        insertCaption(*this, "FCari", "BtnK", "Kaydet", {"Save", QString(), "Сохранить"});
        insertCaption(*this, "FCari", "LMus", "Müşteri'nin", {"Customer's"});
        insertCaption(*this, "FLog", "BtnK", "Kaydet", {QVariant(), "Speichern"});
        insertCaption(*this, "FLog", "LMus", "Müşteri'nin", {});
        module->DB->OnWillExecute = [this](TMoravinDB &, const QString &sql) {
            if (sql.startsWith("UPDATE LANGCAPT"))
                statements << sql;
        };
    }
    QStringList statements;
};

// Opens the table of "FCari" as the list form's caption-table command does and runs the step.
void openTable(const std::function<void(TFDilCeviri *)> &step)
{
    ModalForms modal;
    modal.onShow = [&](QWidget *w) { step(qobject_cast<TFDilCeviri *>(w)); };
    OpenForm("TFDilCeviri", nullptr, 0, "FORMNAME='FCari'", true);
    QCOMPARE(modal.shown, QStringList{"FDilCeviri"});
}

} // namespace

class TestAdminDilCeviri : public QObject
{
    Q_OBJECT

private slots:
    void listsOneFormsCaptionsWithThreeLanguages()
    {
        TranslationStation fx;
        openTable([](TFDilCeviri *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Dil Çeviri Tablosu"));
            QStringList headers, components;
            for (int c = 0; c < f->DBG->model()->columnCount(); ++c)
                headers << f->DBG->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(headers, (QStringList{"Comp Name", "Caption", "English", "German", "Russian"}));
            for (int r = 0; r < f->DBG->model()->rowCount(); ++r)
                components << f->DBG->model()->index(r, 0).data().toString();
            QCOMPARE(components, (QStringList{"BtnA", "BtnK", "LMus"}));
            QStringList labels;
            for (QLabel *l : f->Labels)
                labels << l->text();
            QCOMPARE(labels, (QStringList{"LangID", "Form Name", "Comp Name", "Caption", "English", "German",
                                          "Russian", "Ek Dil 1", "Ek Dil 2"}));
            QVERIFY(f->TSR); // the record page stays
        });
    }

    void detailCommandCopiesTheTranslationsToAllForms_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("otherForm"); // FLog's LANG1..LANG3 afterwards

        QTest::newRow("yes") << "Kaydet" << true
                             << QStringList{"UPDATE LANGCAPT SET LANG1='Save' WHERE CAPTION='Kaydet'",
                                            "UPDATE LANGCAPT SET LANG3='Сохранить' WHERE CAPTION='Kaydet'"}
                             << QStringList{"Save", "Speichern", "Сохранить"};
        QTest::newRow("no") << "Kaydet" << false << QStringList{} << QStringList{"<null>", "Speichern", "<null>"};
        QTest::newRow("apostrophe") << "Müşteri'nin" << true
                                    << QStringList{"UPDATE LANGCAPT SET LANG1='Customer''s' WHERE CAPTION='Müşteri''nin'"}
                                    << QStringList{"Customer's", "<null>", "<null>"};
    }
    void detailCommandCopiesTheTranslationsToAllForms()
    {
        QFETCH(QString, caption);
        QFETCH(bool, yes);
        QFETCH(QStringList, statements);
        QFETCH(QStringList, otherForm);
        TranslationStation fx;
        fx.st.dialogs->answers.enqueue(yes ? nvx::Answer::Yes : nvx::Answer::No);
        QString current;
        openTable([&](TFDilCeviri *f) {
            QVERIFY(f->ListDataSet()->Locate("CAPTION", caption));
            f->ADetay->trigger();
            current = f->ListDataSet()->FieldByName("CAPTION")->AsString();
        });
        QCOMPARE(fx.st.dialogs->shown.value(0).text, "Tüm Formlarda " + caption + "  Çevrilecektir. Onaylayınız");
        QCOMPARE(fx.statements, statements);
        QCOMPARE(languagesOf(fx, "FLog", caption), otherForm);
        QCOMPARE(current, caption); // back on a row of the caption after the list was opened again
    }

    // A language the database refuses is reported; the other languages are still copied.
    void refusedStatementLeavesTheOthers()
    {
        TranslationStation fx;
        fx.exec("CREATE TRIGGER NOLANG1 BEFORE UPDATE OF LANG1 ON LANGCAPT BEGIN SELECT RAISE(ABORT, 'LANG1 kilitli'); END");
        openTable([](TFDilCeviri *f) {
            QVERIFY(f->ListDataSet()->Locate("CAPTION", "Kaydet"));
            f->ADetay->trigger();
        });
        QCOMPARE(fx.statements.size(), 2);
        QVERIFY(fx.st.dialogs->texts().join('\n').contains("LANG1 kilitli"));
        QCOMPARE(languagesOf(fx, "FLog", "Kaydet"), (QStringList{"<null>", "Speichern", "Сохранить"}));
    }

    // What was typed into the row and not yet saved is copied, and kept in the row itself (also
    // a language emptied there, which no statement carries).
    void rowBeingEditedIsCopiedAndKept()
    {
        TranslationStation fx;
        openTable([](TFDilCeviri *f) {
            TDDSet *ds = f->ListDataSet();
            QVERIFY(ds->Locate("CAPTION", "Kaydet"));
            ds->Edit();
            ds->FieldByName("LANG2")->setAsString("Sichern");
            ds->FieldByName("LANG3")->Clear();
            f->ADetay->trigger();
            QCOMPARE(ds->State(), core::DataSetState::Browse);
        });
        QCOMPARE(fx.statements, (QStringList{"UPDATE LANGCAPT SET LANG1='Save' WHERE CAPTION='Kaydet'",
                                             "UPDATE LANGCAPT SET LANG2='Sichern' WHERE CAPTION='Kaydet'"}));
        QCOMPARE(languagesOf(fx, "FCari", "Kaydet"), (QStringList{"Save", "Sichern", "<null>"}));
        QCOMPARE(languagesOf(fx, "FLog", "Kaydet"), (QStringList{"Save", "Sichern", "<null>"}));
    }
};

NUVREX_TEST(TestAdminDilCeviri)
#include "tst_admindilceviri.moc"
