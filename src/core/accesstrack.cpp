// Placeholder body; the access-tracking work completes it.
#include "core/accesstrack.h"

void TrackAccess(const QString &) {}
