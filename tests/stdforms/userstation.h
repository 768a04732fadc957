#pragma once
// Fixtures of the user, group and rights forms: the station's file database with users and
// groups, the rights rows read back as one text per row, and a modal runner that acts on the
// form it is handed.
#include "stdformtest.h"

#include "core/forms/formopen.h"
#include "stdforms/stdforms.h"

#include <QApplication>
#include <functional>

namespace userstation {

// Users U1 (group G) and U2 (no group), groups G (level 2) and H (level 4).
struct AdminStation : stdformtest::FileStation {
    AdminStation()
    {
        stdforms::registerStdForms();
        exec("INSERT INTO [USER] (KODU,ADI,GRUBU,YETKISI,YGRUBU) VALUES ('U1','Ayşe','G',0,0)");
        exec("INSERT INTO [USER] (KODU,ADI,GRUBU,YETKISI,YGRUBU) VALUES ('U2','Mehmet',NULL,0,NULL)");
        exec("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES ('G','Garsonlar',2,1)");
        exec("INSERT INTO [USER] (KODU,ADI,YETKISI,YGRUBU) VALUES ('H','Kasiyerler',4,1)");
    }
    ~AdminStation() { core::SetModalRunner({}); }

    // A USERD row's nine rights as digits (LISTE ... RAPOR; "-" for NULL), "<none>" without a
    // row, "<n rows>" for more than one.
    QString rights(const QString &code, const QString &form)
    {
        const core::ResultSet rs = module->DB->OpenQuery(
            "SELECT LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR FROM USERD WHERE KODU=? AND FORM=?",
            {code, form});
        if (rs.rows.isEmpty())
            return QStringLiteral("<none>");
        if (rs.rows.size() > 1)
            return QStringLiteral("<%1 rows>").arg(rs.rows.size());
        QString out;
        for (const QVariant &v : rs.rows.first())
            out += v.isNull() ? QStringLiteral("-") : QString::number(v.toBool() ? 1 : 0);
        return out;
    }
    void addRights(const QString &code, const QString &form, const QString &digits)
    {
        QVariantList binds{code, form};
        for (QChar c : digits)
            binds << (c == QLatin1Char('1') ? 1 : 0);
        exec("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR) "
             "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
             binds);
    }
    int count(const QString &table)
    {
        return scalar("SELECT COUNT(*) FROM " + table).toInt();
    }
    void writeUsersCfg(const QByteArray &lines) { st.folder.writeFile(QStringLiteral("Users.Cfg"), lines); }
};

// Opens the form through the opener; act runs while it is shown (modal, as the runner would),
// then the events its handlers left. Returns the opener's result.
template <typename F>
int openAndAct(const QString &className, int mode, const QString &filter, const std::function<void(F *)> &act)
{
    core::SetModalRunner([&](QWidget *w) {
        w->show();
        QApplication::setActiveWindow(w);
        if (auto *f = qobject_cast<F *>(w))
            act(f);
        QCoreApplication::processEvents();
        return w->property("ModalResult").toInt();
    });
    const int result = OpenForm(className, nullptr, mode, filter, true);
    core::SetModalRunner({});
    return result;
}

} // namespace userstation
