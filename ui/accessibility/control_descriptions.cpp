#include "ui/accessibility/control_descriptions.h"

#include <QAbstractButton>

#include "ui/accessibility/assisted_tab_order.h"
#include "ui/accessibility/slider_units.h"
#include "ui/accessibility/slider_value_texts.h"
#include "ui/main_window.h"
#include "ui/skin_slider.h"

namespace {

struct ControlName {
    const char* control;  // the object name the player knows the control by
    const char* name;
};

constexpr ControlName kNames[] = {
    {"SpeedButton5", "Previous"}, {"SpeedButton1", "Play"},  {"SpeedButton4", "Next"},
    {"SpeedButton2", "Pause"},    {"SpeedButton3", "Stop"},  {"SpeedButton8", "Hide to tray"},
    {"SpeedButton7", "Minimize"}, {"SpeedButton6", "Close"}, {"DsFancyButton1", "Menu"},
    {"ListBox1", "Playlist"},     {"Slider2", "Position"},   {"Slider1", "Volume"},
};

}  // namespace

void describeControls(MainWindow& window) {
    // A minimised window is otherwise named by its icon text, which is empty.
    window.setAccessibleName(window.windowTitle());
    QList<QAbstractButton*> buttons;
    for (const ControlName& entry : kNames) {
        if (auto* control = window.findChild<QWidget*>(QLatin1String(entry.control))) {
            control->setAccessibleName(QString::fromLatin1(entry.name));
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                buttons << button;
            }
        }
    }
    new AssistedTabOrder(buttons, &window);
    window.positionSlider().valueText = positionValueText;
    window.volumeSlider().valueText = volumeValueText;
    window.positionSlider().accessibleUnit = &kWholeSeconds;
    window.volumeSlider().accessibleUnit = &kPercent;
}
