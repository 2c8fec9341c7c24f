#pragma once

#include "platform/qt_collation.h"
#include "platform/qt_text_measure.h"
#include "tests/support/fake_services.h"
#include "ui/window_fonts.h"

// The tests' fake services with the player's real text measures and collation, which is where a
// benchmark of the playlist spends its time.
struct RealTextServices : FakeServices {
    QtTextMeasure realListWidth{window_fonts::playlist()};
    QtTextMeasure realTitleWidth{window_fonts::title()};
    QtCollation realCollation;

    // The player's services with the real text measures and collation, and any other real
    // services the benchmark puts in.
    PlayerServices realTextServices(ServiceReplacements others = {}) {
        others.listTextWidth = &realListWidth;
        others.titleTextWidth = &realTitleWidth;
        others.collation = &realCollation;
        return services(others);
    }
};
