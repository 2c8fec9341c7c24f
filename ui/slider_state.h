#pragma once

#include <algorithm>

// Value, range and visibility of one of the window's sliders.
struct SliderState {
    int value = 0;
    int minimum = 0;
    int maximum = 100;
    bool visible = true;

    // Stores value kept within the range; returns whether the stored value changed.
    bool setValue(int newValue) {
        const int clamped = std::clamp(newValue, minimum, std::max(minimum, maximum));
        const bool changed = clamped != value;
        value = clamped;
        return changed;
    }
    void setMaximum(int newMaximum) {
        maximum = newMaximum;
        setValue(value);
    }
};
