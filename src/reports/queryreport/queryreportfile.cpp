/*
 * Reads, splits and writes query report files. The first line is the SQL, an optional next line of
 * digits chooses the output kind, and the rest is the design. Report files are found by path, in
 * RprSS in server mode, or in Rpr; companion design names are derived from the part before ".RPR".
 * Design lines with braces are scanned for slots whose field names are extracted, and a field's
 * value kind is read from ":N" or ":D" marks next to it. writeReportLines ends every line with
 * CRLF, and readReportLines accepts CRLF or LF, so lines written out read back the same.
 */
#include "reports/queryreport/queryreportfile.h"

#include "core/textreport/template/slotscan.h"
#include "platform/paths.h"
#include "platform/text/formats.h"

#include <QFileInfo>

#include <algorithm>

namespace reports {

namespace {

const QLatin1String kRpr(".RPR");

} // namespace

ReportLocation locateReport(const QString &reportFileName, bool server)
{
    // A name containing either slash is resolved as given, and only its last part is returned as
    // the bare name.
    const qsizetype sep = std::max(reportFileName.lastIndexOf(u'\\'), reportFileName.lastIndexOf(u'/'));
    if (sep >= 0)
        return {nvx::resolvePath(reportFileName), reportFileName.mid(sep + 1)};
    if (server) {
        // In server mode a copy under RprSS wins if it is a file; otherwise, as without server
        // mode, the file is looked for under Rpr.
        const QString own = nvx::programPath(QStringLiteral("RprSS\\") + reportFileName);
        if (QFileInfo(own).isFile())
            return {own, reportFileName};
    }
    return {nvx::programPath(QStringLiteral("Rpr\\") + reportFileName), reportFileName};
}

std::optional<int> outputKindOfLine(const QString &line)
{
    QString digits = line;
    // Blanks are dropped before parsing, so " 1 2" gives 12. An empty or blank line fails toInt
    // and yields no kind.
    digits.remove(u' ');
    bool ok = false;
    const int kind = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return kind;
}

QueryReportText splitReport(const QStringList &lines)
{
    QueryReportText r;
    if (lines.isEmpty())
        return r;
    r.sql = lines.first();
    r.design = lines.mid(1);
    if (!r.design.isEmpty()) {
        // For the lines {"SELECT …", "3", "a"} the kind is 3 and the design is {"a"}. A second
        // line that is not a number stays in the design.
        r.outputKind = outputKindOfLine(r.design.first());
        if (r.outputKind)
            r.design.removeFirst();
    }
    return r;
}

int effectiveOutputKind(int kind, bool fr3DesignExists)
{
    // The second engine is chosen only if its FR3 design exists; otherwise the spreadsheet output
    // is used.
    return kind == kSecondEngineOutput && !fr3DesignExists ? kSpreadsheetOutput : kind;
}

QString reportBaseName(const QString &fileName)
{
    // Compared in upper case, so "Stok.rpr" gives "Stok" and "Stok.FRF". Without ".RPR" the base
    // is empty and the design names are just ".FRF" or ".FR3".
    const qsizetype at = nvx::asciiUpper(fileName).indexOf(kRpr);
    return at < 0 ? QString() : fileName.left(at);
}

QString frfDesignName(const QString &fileName)
{
    return reportBaseName(fileName) + QStringLiteral(".FRF");
}

QString fr3DesignName(const QString &fileName)
{
    return reportBaseName(fileName) + QStringLiteral(".FR3");
}

bool isPerRecordTemplate(const QString &fileName)
{
    return nvx::asciiUpper(fileName).contains(QLatin1String(".SBL"));
}

QString reportTitle(const QStringList &design)
{
    static const QStringList words = {
        QStringLiteral("LİSTESİ"), QStringLiteral("R A P O R U"), QStringLiteral("RAPORU"),
        QStringLiteral("L İ S T E S İ"), QStringLiteral("L I S T"), QStringLiteral("LIST"),
        QStringLiteral("R E P O R T"), QStringLiteral("REPORT"),
    };
    QString title;
    // The break leaves only the inner loop, so the last matching line becomes the title.
    for (const QString &line : design) {
        // Either upper-casing may have made the word: "liste" and "list" both count.
        const QString turkish = nvx::turkishUpper(line);
        const QString ascii = nvx::asciiUpper(line);
        for (const QString &w : words)
            if (turkish.contains(w) || ascii.contains(w)) {
                title = line.trimmed();
                break;
            }
    }
    return title;
}

QString slotFieldName(const QString &slot)
{
    QString s = slot;
    if (s.startsWith(u'['))
        s.remove(0, 1);
    if (s.endsWith(u']'))
        s.chop(1);
    // Slots containing '#' give an empty name, and slotFieldNames drops those.
    if (s.contains(u'#'))
        return {};
    // The sub-group mark leads the slot, possibly after one other mark or a blank.
    if (s.startsWith(u'_'))
        s.remove(0, 1);
    else if (s.size() > 1 && s.at(1) == u'_' && !s.at(0).isLetterOrNumber())
        s.remove(1, 1);
    QString name;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u':') { // a kind marker: the colon and the character after it
            ++i;
            continue;
        }
        // A '|' or '~' followed by a digit is dropped together with that digit. Example:
        // "[_Tutar:N|2]" becomes "_Tutar:N|2", then "Tutar:N|2", then "Tutar".
        if ((c == u'|' || c == u'~') && i + 1 < s.size() && s.at(i + 1).isDigit()) {
            ++i;
            continue;
        }
        if (c == u'$' || c == QChar(0x20AC) || c == u'>' || c == u'^' || c == u'+' || c == u' ' || c == u'['
            || c == u']')
            continue;
        name += c;
    }
    return name;
}

QStringList slotFieldNames(const QString &line)
{
    QStringList names;
    for (core::SlotSpan slot = core::findSlot(line, 0); slot.valid();
         slot = core::findSlot(line, slot.start + slot.width)) {
        const QString name = slotFieldName(line.mid(slot.start, slot.width));
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

DesignFields readDesign(const QStringList &design, bool perRecord)
{
    DesignFields d;
    bool detail = false;
    for (const QString &line : design) {
        // Without perRecord, only lines holding both '{' and '}' are scanned; with it, every line
        // is.
        if (!perRecord && !(line.contains(u'{') && line.contains(u'}')))
            continue;
        detail = true;
        d.fieldNames << slotFieldNames(line);
    }
    // The design text is kept only if at least one line was scanned, joined with CRLF.
    if (detail)
        d.designText = design.join(QStringLiteral("\r\n"));
    return d;
}

ValueKind fieldValueKind(const QString &designText, const QString &field)
{
    if (field.isEmpty())
        return ValueKind::Text;
    // The check is case-insensitive, and ":N" is tested before ":D".
    if (designText.contains(field + QStringLiteral(":N"), Qt::CaseInsensitive))
        return ValueKind::Number;
    if (designText.contains(field + QStringLiteral(":D"), Qt::CaseInsensitive))
        return ValueKind::Date;
    return ValueKind::Text;
}

ReportLines readReportLines(const QString &path)
{
    ReportLines r;
    // A missing or unreadable file returns ok false. An empty file returns ok true with no lines.
    if (!QFileInfo(path).isFile())
        return r;
    const nvx::TextFile f = nvx::readTextFile(path);
    if (!f.ok)
        return r;
    r.ok = true;
    r.encoding = f.encoding;
    if (f.text.isEmpty())
        return r;
    r.lines = f.text.split(u'\n');
    // The final newline would leave an empty last piece; it is removed, and stray CRs are stripped
    // so CRLF files read like LF ones.
    if (r.lines.last().isEmpty())
        r.lines.removeLast();
    for (QString &l : r.lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return r;
}

bool writeReportLines(const QString &path, const QStringList &lines, nvx::TextEncoding encoding)
{
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return nvx::writeTextFile(path, text, encoding);
}

} // namespace reports
