/*
 * Builds a default text list template from a data grid and writes it under the program's TSR
 * folder only when that file does not exist yet. GridListColumns reads the columns the grid shows,
 * with their field kinds. GridListDesignLines turns each column into a caption, a run of dashes
 * and a bracketed slot, all of the same width so the three rows line up. EnsureGridListDesign
 * checks the name, keeps any existing file and writes the lines with CRLF line ends.
 */
#include "core/textreport/gridlistdesign.h"

#include "core/fsdm/globals.h"
#include "core/grid/dbgrid.h"
#include "core/textreport/template/ddsetsource.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/text/formats.h"
#include "platform/text/textfile.h"

#include <QFileInfo>

namespace core {

namespace {

// The maker's name in the first header line.
const QString kMakerName = QStringLiteral("Moravin");
// The part of the detail line between the braces is cut to this many characters.
constexpr int kDetailLimit = 1000;

bool numericSlot(const GridListColumn &c)
{
    // A column whose field the dataset lacks has no kind and gets a plain text slot.
    if (!c.kind)
        return false;
    switch (*c.kind) {
    case ValueKind::Integer:
    case ValueKind::Float:
    case ValueKind::Currency:
    case ValueKind::Boolean:
        return true;
    default:
        return false;
    }
}

QString slotName(const GridListColumn &c)
{
    if (!numericSlot(c))
        return c.field;
    // The prefix depends on TranslateMessages: "|" when it is set, ">" otherwise.
    return (TranslateMessages ? QStringLiteral("|") : QStringLiteral(">")) + c.field;
}

int columnWidth(const GridListColumn &c, const QString &slot)
{
    // Eight pixels count as one character. For example, a numeric field TUTAR at 120 pixels has
    // slot ">TUTAR" (6 characters), so w = max(15, 8) = 15.
    int w = c.pixels / 8;
    // The slot must hold its name with the prefix between the brackets.
    w = qMax(w, int(slot.size()) + 2);
    const QString upper = nvx::turkishUpper(c.field);
    if (upper == QLatin1String("TARIH") || upper == QStringLiteral("TARİH"))
        w = qMax(w, 10);
    return w;
}

QStringList headerLines()
{
    // The header labels are Turkish only when LanguageName is TURKISH; any other language gets the
    // English labels.
    const bool turkish = nvx::asciiUpper(LanguageName) == QLatin1String("TURKISH");
    const QString date = turkish ? QStringLiteral("Tarih : [BUGUN   ]") : QStringLiteral("Date  : [BUGUN   ]");
    const QString time = turkish ? QStringLiteral(" Saat  : [>BUSAAT ]") : QStringLiteral(" Time  : [>BUSAAT ]");
    const QString user = turkish ? QStringLiteral(" Yetki.: [PYETKILI]") : QStringLiteral(" User  : [PYETKILI]");
    // Each line is 105 characters: the maker line is cut or padded to 87 plus the 18-character
    // date slot, and each title line is 85 + "]" + 19.
    return {
        (QStringLiteral(" ") + kMakerName).leftJustified(87, QLatin1Char(' '), true) + date,
        QStringLiteral(" [UNVAN1").leftJustified(85) + QStringLiteral("]") + time,
        QStringLiteral(" [UNVAN2").leftJustified(85) + QStringLiteral("]") + user,
    };
}

} // namespace

QStringList GridListDesignLines(const QList<GridListColumn> &columns, const QString &title)
{
    QString captions, dashes, slotParts;
    for (const GridListColumn &c : columns) {
        const QString slot = slotName(c);
        const int w = columnWidth(c, slot);
        // Each column adds one space plus w characters to each row: the caption is cut or padded
        // to w, the dashes are w long, and the slot is "[" + name padded to w-2 + "]".
        captions += QLatin1Char(' ') + c.title.left(w).leftJustified(w);
        dashes += QLatin1Char(' ') + QString(w, QLatin1Char('-'));
        slotParts += QStringLiteral(" [") + slot.leftJustified(w - 2) + QLatin1Char(']');
    }
    QStringList lines;
    lines << QString();
    lines << headerLines();
    lines << QStringLiteral(" ") + title;
    lines << QString();
    lines << captions << dashes;
    // mid(1) drops the first column's leading space so that "{" takes its place and the slots stay
    // under their captions.
    lines << QStringLiteral("{") + slotParts.mid(1).left(kDetailLimit) + QStringLiteral("}");
    return lines;
}

void EnsureGridListDesign(const QList<GridListColumn> &columns, const QString &fileName, const QString &title)
{
    const QString path = nvx::programPath(QStringLiteral("TSR\\") + fileName);
    if (!nvx::isPlainFileName(fileName))
        nvx::refuse(path + QLatin1Char(' ') + QStringLiteral("Form Dosyasi Bulunamadi"));
    // An existing template is never overwritten, so edits made to it are kept.
    if (QFileInfo::exists(path))
        return;
    // The TSR folder is made before the write.
    nvx::requireDir(nvx::programPath(QStringLiteral("TSR")));
    const QStringList lines = GridListDesignLines(columns, title);
    // The final CRLF also ends the last line.
    if (!nvx::writeTextFile(path, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")))
        nvx::refuse(path + QStringLiteral(" yazılamadı."));
}

QList<GridListColumn> GridListColumns(const grid::DBGrid &grid)
{
    // The header knows the columns, in the order the user left them, only while the dataset
    // has its fields.
    QList<grid::DBGridColumn> shown = grid.currentColumns();
    // When the header has no columns, the grid's own column list is used instead.
    if (shown.isEmpty())
        shown = grid.dbColumns();
    DataSet *ds = grid.dataSet();
    DDSetSource kinds(ds);
    QList<GridListColumn> out;
    for (const grid::DBGridColumn &c : std::as_const(shown)) {
        GridListColumn column{c.TitleCaption, c.FieldName, c.Width, std::nullopt};
        // The kind and the display-name fallback apply only when the dataset has a field of that
        // name; otherwise the kind stays empty.
        if (const Field *f = ds ? ds->FindField(c.FieldName) : nullptr) {
            column.kind = kinds.fieldKind(f->Index());
            if (column.title.isEmpty())
                column.title = f->DisplayName();
        }
        out << column;
    }
    return out;
}

void EnsureGridListDesign(const grid::DBGrid &grid, const QString &fileName, const QString &title)
{
    EnsureGridListDesign(GridListColumns(grid), fileName, title);
}

} // namespace core
