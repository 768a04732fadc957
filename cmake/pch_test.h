// Precompiled for the test programs and the benchmarks: the GUI set and Qt Test.
#pragma once

#include "pch_gui.h"

#include <QSignalSpy>
#include <QTest>
