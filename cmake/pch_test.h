// Precompiled for the test programs: the GUI set and Qt Test.
#pragma once

#include "pch_gui.h"

#include <QSignalSpy>
#include <QTest>
