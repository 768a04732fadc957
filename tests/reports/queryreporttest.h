/*
 * Sets up the query report tests. The constructor connects the framework database to a file, turns
 * on the program date, registers the forms, fills the template context and inserts four products,
 * one of them with an apostrophe in its code. It then writes Rpr/URUNLER.RPR from kUrunler. Every
 * modal form goes through answer(), which records the form's name, keeps the lines of any TFCikti
 * viewer and otherwise defers to onModal. shownProducts() reads the last viewer's lines back as
 * product names, and station() reads a Printer station parameter afresh. The destructor clears the
 * runner and resets the shared template context so the next test starts empty.
 */
#pragma once
// Fixture of the query report tests: the framework on a file database holding four products,
// the report file Rpr/URUNLER.RPR, the forms registered, and modal forms answered by a runner
// that keeps what every text viewer was given.
#include "../core/coretest.h"

#include "core/boot/coreforms.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "core/textreport/template/templatecontext.h"
#include "core/textreport/template/templatecontextfill.h"
#include "core/textreport/viewer/tfcikti.h"
#include "reports/queryreport/tffilitre.h"
#include "reports/reportforms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace queryreporttest {

// The report file holds four CRLF-ended lines: a SELECT ending in WHERE 1=1, a 0, a heading, and a
// braced line template of field slots.
inline const QByteArray kUrunler = "SELECT KODU, ADI, FIYAT FROM URUN WHERE 1=1\r\n"
                                   "0\r\n"
                                   "URUN L\xC4\xB0STES\xC4\xB0\r\n"
                                   "{[KODU    ] [ADI        ] [$FIYAT:N  ]}\r\n";
inline const QStringList kProductNames = {QStringLiteral("ADA"), QStringLiteral("BAL"), QStringLiteral("CAM"),
                                          QStringLiteral("ONEIL")};

struct QueryStation {
    QueryStation()
    {
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
        st.storeBusinessDate(QDate(2026, 5, 28));
        UseProgramDate = true;
        core::registerCoreForms();
        reports::registerReportForms();
        core::FillTemplateContext();
        core::SetModalRunner([this](QWidget *form) { return answer(form); });
        // Parameters are bound, so the code O'NEIL goes in with its apostrophe intact.
        const auto add = [this](const char *kodu, const char *adi, double fiyat) {
            module.DB->ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI,FIYAT) VALUES (?,?,?)"),
                               {QString::fromUtf8(kodu), QString::fromUtf8(adi), fiyat});
        };
        add("A", "ADA", 10);
        add("B", "BAL", 20);
        add("C", "CAM", 150);
        add("O'NEIL", "ONEIL", 5);
        st.folder.writeFile(QStringLiteral("Rpr/URUNLER.RPR"), kUrunler);
    }
    ~QueryStation()
    {
        core::SetModalRunner(nullptr);
        core::templateContext() = core::TemplateContext();
    }

    int answer(QWidget *form)
    {
        modalForms << form->objectName();
        if (auto *viewer = qobject_cast<core::TFCikti *>(form)) {
            // A viewer is answered 0 here without consulting onModal, so a test's onModal never
            // receives a TFCikti.
            viewers << viewer->lines();
            return 0;
        }
        return onModal ? onModal(form) : 0;
    }

    // The form shown on a report file, as its opener shows it.
    std::unique_ptr<TFFilitre> open(const QString &file = QStringLiteral("URUNLER.RPR"))
    {
        auto form = std::make_unique<TFFilitre>();
        form->setReportFileName(file);
        form->show();
        return form;
    }

    // The products whose names the last viewer showed.
    QStringList shownProducts() const
    {
        QStringList names;
        if (viewers.isEmpty())
            return names;
        for (const QString &name : kProductNames)
            for (const QString &line : viewers.last())
                if (line.contains(QLatin1Char(' ') + name + QLatin1Char(' '))) {
                    names << name;
                    break;
                }
        return names;
    }

    QString station(const QString &key, const QString &def = QStringLiteral("<none>"))
    {
        // The cache is cleared first, so a parameter written since the last read is seen rather
        // than a cached value.
        ClearParamCache();
        return GetStationParam(QStringLiteral("Printer"), key, def);
    }

    coretest::Station st;
    TFSDM module{nullptr, false};
    QStringList modalForms;
    QList<QStringList> viewers;
    std::function<int(QWidget *)> onModal;
};

// Fills a condition row as a user would.
inline void setRow(TFFilitre &f, int row, const QString &field, const QString &first, const QString &last)
{
    f.TableCB[row]->setEditText(field);
    f.EDeger[row]->setText(first);
    f.EDegerS[row]->setText(last);
}

} // namespace queryreporttest
