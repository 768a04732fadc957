#include "core/excel/sheetstyles.h"

#include "core/fsdm/globals.h"

namespace core::excel {

namespace {

// White text stays readable only on its coloured fill; on white it turns black.
void fillOrWhite(CellStyle &s, qint64 fill, bool whiteText)
{
    s.fill = ExcelBackgroundColours ? fill : kWhite;
    if (whiteText)
        s.colour = ExcelBackgroundColours ? kWhite : 0;
}

} // namespace

CellStyle titleStyle()
{
    CellStyle s;
    s.bold = true;
    return s;
}

CellStyle columnStyle()
{
    CellStyle s;
    s.bold = true;
    s.border = Border::Thin;
    fillOrWhite(s, kDarkBlue, true);
    return s;
}

CellStyle dataStyle()
{
    CellStyle s;
    s.border = Border::Thin;
    fillOrWhite(s, kLightYellow, false);
    return s;
}

CellStyle summaryStyle()
{
    CellStyle s;
    s.bold = true;
    s.border = Border::Double;
    fillOrWhite(s, kPurple, true);
    return s;
}

} // namespace core::excel
