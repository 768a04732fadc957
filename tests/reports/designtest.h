#pragma once
// Fixture of the report design front end tests: the framework on a file database holding twelve
// products, the forms registered, modal forms answered by a runner, a recording launcher.
#include "../core/coretest.h"

#include "core/boot/coreforms.h"
#include "core/db/moravindb.h"
#include "core/forms/formopen.h"
#include "core/fsdm/fsdm.h"
#include "core/fsdm/params.h"
#include "reports/querydesign/tfraportas.h"
#include "reports/reportforms.h"
#include "testlauncher.h"

#include <functional>
#include <memory>

namespace designtest {

inline const QStringList kUrunFields = {"KODU", "ADI",   "FIYAT",   "GRUP",   "HYERI", "TURU",
                                        "GADET", "DOVIZ", "MALIYET", "HLISTE", "GGRUP"};

struct DesignStation {
    DesignStation()
        : launcher(std::make_shared<testsupport::RecordingLauncher>())
        , oldLauncher(nvx::setLauncher(launcher))
    {
        module.DB->BeforeConnect = nullptr;
        module.DB->setConnectionString(st.fileConnectionString());
        st.storeBusinessDate(QDate(2026, 5, 28));
        core::registerCoreForms();
        reports::registerReportForms();
        core::SetModalRunner([this](QWidget *form) {
            modalForms << form->objectName();
            return onModal ? onModal(form) : 0;
        });
        module.DB->inTransaction([this] {
            // Worked row: i = 7 gives KODU "U07" (two digits, zero-padded), ADI "Ürün 7", FIYAT
            // 10.5 and HYERI 1, since 7 % 3 is 1.
            for (int i = 1; i <= 12; ++i)
                module.DB->ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI) VALUES (?,?,?,?)"),
                                   {QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Ürün %1").arg(i),
                                    i * 1.5, qint64(i % 3)});
        });
    }
    ~DesignStation()
    {
        // The runner is cleared before the launcher is restored, so no later modal form reaches
        // this station's lambda, which holds this.
        core::SetModalRunner(nullptr);
        nvx::setLauncher(oldLauncher);
    }

    std::unique_ptr<TFRaporTas> open()
    {
        auto form = std::make_unique<TFRaporTas>();
        form->show();
        return form;
    }

    // Runs memo line 1 as F2 does.
    static void run(TFRaporTas &f, const QString &sql)
    {
        f.setMemoLine(0, sql);
        f.N2RaporuYkle1->trigger();
    }

    int logRows(const QString &where = QStringLiteral("1=1"))
    {
        return coretest::scalar(*module.DB, QStringLiteral("SELECT COUNT(*) FROM [LOG] WHERE ") + where).toInt();
    }

    coretest::Station st;
    TFSDM module{nullptr, false};
    std::shared_ptr<testsupport::RecordingLauncher> launcher;
    std::shared_ptr<nvx::Launcher> oldLauncher;
    QStringList modalForms;
    std::function<int(QWidget *)> onModal;
};

} // namespace designtest
