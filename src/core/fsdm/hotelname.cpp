/*
 * Leaves the given text unchanged, because the body is empty.
 */
#include "core/fsdm/hotelname.h"

void GetHotelName(QString &)
{
}
