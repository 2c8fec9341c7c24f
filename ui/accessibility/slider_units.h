#pragma once

// The units a screen reader is given a slider's value in. Qt's bridge passes the bare number and
// no value text, so the number itself has to be the one a person would say.
struct SliderUnit {
    // The value as read, from the slider's own value and maximum.
    double (*read)(int value, int maximum);
    // The slider's own value for one set in this unit.
    double (*write)(double value, int maximum);
};

// The position slider, kept in milliseconds: whole seconds.
extern const SliderUnit kWholeSeconds;
// The volume slider, on its own scale: a percentage of its maximum.
extern const SliderUnit kPercent;
