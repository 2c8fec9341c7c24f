#include "ui/accessibility/slider_units.h"

const SliderUnit kWholeSeconds{
    [](int ms, int) { return static_cast<double>(ms / 1000); },
    [](double seconds, int) { return seconds * 1000; },
};

// Not rounded to whole percents: each step of the slider then reads as a change, though two
// neighbours may be spoken as the same whole percentage.
const SliderUnit kPercent{
    [](int value, int maximum) { return maximum <= 0 ? 0.0 : value * 100.0 / maximum; },
    [](double percent, int maximum) { return percent * maximum / 100; },
};
