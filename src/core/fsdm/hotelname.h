#pragma once
#include <QString>

// The hotel or company name of report headings; this program's module keeps no such name, so
// the text is left as it is.
void GetHotelName(QString &text);
