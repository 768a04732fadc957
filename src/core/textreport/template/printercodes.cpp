/*
 * Replaces each "<...>" marker in a line with the bytes its digits give, read three digits at a
 * time and mapped through cp1254Char. A bad marker shows an information message but is still
 * replaced and scanning goes on.
 */
#include "core/textreport/template/printercodes.h"

#include "core/textreport/template/slottext.h"
#include "core/textreport/template/templatecontext.h"
#include "platform/dialogs.h"

namespace core {

QString printerCodeMessage()
{
    return QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı");
}

namespace {

// Reads three digits at a time; false at the first group that is not a byte value.
bool codeBytes(const QString &digits, QString &bytes)
{
    for (int i = 0; i < digits.size(); i += 3) {
        const QString g = digits.mid(i, 3);
        // A short last group or a non-digit forces 256, so it fails like a value above 255. Bytes
        // read before the failure stay in bytes.
        bool ok = g.size() == 3;
        for (QChar c : g)
            ok = ok && c >= u'0' && c <= u'9';
        const int v = ok ? g.toInt() : 256;
        if (v > 255)
            return false;
        bytes += cp1254Char(static_cast<unsigned char>(v));
    }
    return true;
}

} // namespace

QString decodePrinterCodes(const QString &line, const TemplateContext &ctx)
{
    QString out = line;
    qsizetype from = 0;
    for (;;) {
        const qsizetype lt = out.indexOf(u'<', from);
        if (lt < 0)
            break;
        const qsizetype gt = out.indexOf(u'>', lt + 1);
        if (gt < 0)
            break;
        const qsizetype len = gt - lt + 1;
        QString bytes;
        // Blanks inside the marker are removed first, so "<065 066>" gives two bytes.
        if (!codeBytes(out.mid(lt + 1, len - 2).remove(u' '), bytes))
            nvx::dialogs().message(nvx::MsgKind::Info, ctx.tr(printerCodeMessage()));
        // The marker's width follows the bytes as spaces, so "<065066>" (8 wide) becomes 2 bytes
        // and 8 spaces, and the search resumes after them. A "<" with no ">" after it leaves the
        // rest of the line as it is.
        out.replace(lt, len, bytes + QString(len, u' '));
        from = lt + bytes.size() + len;
    }
    return out;
}

QString DecodePrinterCodes(QString &code)
{
    code = decodePrinterCodes(QStringLiteral("<027099048004>"), templateContext());
    return code;
}

} // namespace core
