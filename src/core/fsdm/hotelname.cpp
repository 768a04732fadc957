#include "core/hotelname.h"

void GetHotelName(QString &)
{
}
