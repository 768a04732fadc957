#pragma once
// The challenge and answer lock in front of the report design page: a random challenge is
// shown, and the answer must bring it up to a sum kept in the settings.
#include <QString>

// True when the typed answer plus the shown challenge equals the sum; an empty or non-numeric
// answer is refused.
bool AskCounterCode();

// The sum of the lock: the setting, or its default when the setting is not a positive number.
int CounterCodeSum();
