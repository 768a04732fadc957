#pragma once
// Reads a written .xlsx back with a reader that is not ours: python3's openpyxl (Debian's
// python3-openpyxl, which the set-up installs). Each cell of the first sheet as the reader sees
// it: its type ("n" number, "s" text, "d" date, "b" flag), its value and its number format.
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace sheetreadback {

struct Cell {
    QString type;
    QString value; // numbers as Python writes them ("18.0"), dates as ISO text
    QString format;
};

struct Sheet {
    QString error; // set when the file could not be read
    QMap<QString, Cell> cells; // "B7" -> cell
    Cell at(const QString &ref) const { return cells.value(ref); }
};

inline Sheet read(const QString &xlsx)
{
    static const char *script = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None:
            continue
        v = c.value.isoformat() if hasattr(c.value, 'isoformat') else str(c.value)
        out[c.coordinate] = {'type': c.data_type, 'value': v, 'format': c.number_format}
print(json.dumps(out))
)";
    Sheet sheet;
    // Debian's interpreter, where Debian's openpyxl is.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), xlsx});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        sheet.error = QStringLiteral("openpyxl could not read ") + xlsx + QStringLiteral(": ")
            + QString::fromUtf8(p.readAllStandardError());
        return sheet;
    }
    const QJsonObject cells = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QJsonObject c = it.value().toObject();
        sheet.cells.insert(it.key(), {c.value(QStringLiteral("type")).toString(), c.value(QStringLiteral("value")).toString(),
                                      c.value(QStringLiteral("format")).toString()});
    }
    return sheet;
}

} // namespace sheetreadback
