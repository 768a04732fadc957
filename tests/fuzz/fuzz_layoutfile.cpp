// List layout files as the list forms read them: the grid sections of the newer base and the
// column, mandatory and tab sections of the older one, and what the file holds that cannot be
// used. Reads only: the file is written to a folder of its own before each input.
#include "fuzzdriver.h"

#include "core/grid/gridlayout.h"
#include "platform/text/ini.h"
#include "stdforms/stdado/layoutfile.h"

fuzz::Driver fuzz::driver()
{
    return {"layoutfile",
            [](const QByteArray &input) {
                const nvx::IniFile ini(fuzz::asFile(input, QStringLiteral("Layout.tnm")));
                const QStringList grids{QStringLiteral("DBG"), QStringLiteral("DBD"), QStringLiteral("RDBD")};
                qsizetype columns = 0;
                for (const QString &section : grids) {
                    const QList<core::grid::ColumnLayout> stored = core::grid::ReadGridLayout(ini, section);
                    core::grid::applyLayout(stored, {{"KODU", "Kod", 40, true}, {"ADI", "", 60, true}});
                    columns += stored.size();
                }
                const qsizetype bad = core::grid::UnreadableLayoutLines(ini, grids).size();
                for (const QString &section : {QStringLiteral("Alanlar"), QStringLiteral("Detay Alanlar")})
                    for (const nvx::IniFile::Entry &e : ini.entries(section)) {
                        stdforms::stdado::ParseColumnValue(e.value);
                        stdforms::stdado::ColumnValueReads(e.value);
                    }
                const QStringList tabs = ini.keys(QStringLiteral("Tabs"));
                stdforms::stdado::KeyTabCaptions([&](int n) {
                    const QString key = QString::number(n);
                    return tabs.contains(key) ? ini.readString(QStringLiteral("Tabs"), key) : QString();
                });
                ini.readInteger(QStringLiteral("Genel"), QStringLiteral("Tab Genislik"), 0);
                ini.sections();
                return QStringLiteral("%1 %2 %3").arg(qMin<qsizetype>(columns, 3)).arg(qMin<qsizetype>(bad, 3))
                    .arg(qMin<qsizetype>(tabs.size(), 3));
            },
            {"[DBG]\n", "[DBD]\n", "[Alanlar]\n", "[Tabs]\n", "[Genel]\n", "\r\n", "\n", "=", ",", "1,80,0,asc,0\n",
             "0,120,3,desc,1\n", "1,120,1,,\n", "KODU", "ADI", "İsim", "ısım", "\"", "'", ";", "[", "]", "-1", "\xff",
             "\xef\xbb\xbf", "\x00"}};
}
