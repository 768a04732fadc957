#pragma once
// Access rows of the logged-in user (ERISIM).
#include <QString>

void TrackAccess(const QString &kind);
