#pragma once
// Four products in URUN, a dataset over them and a grid container following it out of grid
// mode, for the tests of the grid's outputs and layouts.
#include "coretest.h"

#include "core/dataset/ddset.h"
#include "core/dataset/ddsetmodel.h"
#include "core/grid/gridview.h"
#include "core/grid/stdgrid.h"

#include <QHeaderView>

namespace gridtest {

struct ProductGrid {
    explicit ProductGrid(const QString &columns = QStringLiteral("KODU, ADI, FIYAT, HYERI"))
    {
        db = st.fileDb();
        const QList<QVariantList> rows{{"A1", "Çay & <Simit>", 10.5, 1},
                                       {"A2", "Kahve", 20.25, 2},
                                       {"B1", "Su", 3.0, 3},
                                       {"B2", QVariant(), 100.0, 4}};
        for (const QVariantList &r : rows)
            db->ExecSQL(QStringLiteral("INSERT INTO URUN (KODU,ADI,FIYAT,HYERI) VALUES (?,?,?,?)"), r);
        ds.setConnection(db.get());
        ds.eNotClrCT = true; // opened again by the tests
        ds.CommandText = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM URUN ORDER BY KODU");
        grid.view()->setGridMode(false);
        grid.view()->setDataSource(&source);
        grid.resize(600, 300);
        ds.Open();
    }
    core::grid::GridView *view() { return grid.view(); }
    void width(const QString &field, int px) { view()->horizontalHeader()->resizeSection(view()->modelColumn(field), px); }

    coretest::Station st;
    std::unique_ptr<TMoravinDB> db;
    TDDSet ds;
    core::DataSource source{nullptr, &ds};
    core::grid::StdGrid grid{QStringLiteral("DBG")};
};

} // namespace gridtest
