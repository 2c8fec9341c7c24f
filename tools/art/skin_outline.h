#pragma once

#include <vector>

#include "ui/skin_region.h"

// The outline of the skin picture, in window coordinates, ordered by top, then left: a body from
// x 10 to 398, a tab on the top right for the three small buttons, a widening on the right for
// the volume slider and one on the left, with stepped corners.
const std::vector<SkinRect>& skinOutline();
