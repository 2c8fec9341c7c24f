#pragma once

#include <QString>

// What a screen reader says for the sliders' values, as a person would say them.

// The position slider: elapsed and total time, "1:05 of 3:30" (hours shown only when there are
// any), from milliseconds.
QString positionValueText(int positionMs, int lengthMs);

// The volume slider: the value as a whole percentage of the maximum, "20%".
QString volumeValueText(int value, int maximum);
