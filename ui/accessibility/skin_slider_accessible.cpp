#include "ui/accessibility/skin_slider_accessible.h"

#include <algorithm>
#include <cmath>

#include "ui/accessibility/slider_units.h"
#include "ui/skin_slider.h"

namespace {

QAccessibleInterface* skinSliderFactory(const QString& className, QObject* object) {
    auto* slider = qobject_cast<SkinSlider*>(object);
    if (slider == nullptr || className != QLatin1String(SkinSlider::staticMetaObject.className())) {
        return nullptr;
    }
    return new SkinSliderAccessible(slider);
}

}  // namespace

SkinSliderAccessible::SkinSliderAccessible(SkinSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

void SkinSliderAccessible::install() {
    QAccessible::installFactory(skinSliderFactory);
}

SkinSlider& SkinSliderAccessible::slider() const {
    return *static_cast<SkinSlider*>(widget());
}

void* SkinSliderAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString SkinSliderAccessible::text(QAccessible::Text type) const {
    if (type != QAccessible::Value) {
        return QAccessibleWidget::text(type);
    }
    const SkinSlider& s = slider();
    return s.valueText ? s.valueText(s.sliderPosition(), s.maximum())
                       : QString::number(s.sliderPosition());
}

double SkinSliderAccessible::read(int value) const {
    const SkinSlider& s = slider();
    return s.accessibleUnit != nullptr ? s.accessibleUnit->read(value, s.maximum()) : value;
}

QVariant SkinSliderAccessible::currentValue() const {
    return read(slider().sliderPosition());
}

// Sets the value as a press on the slider, a move of its thumb and a release would, so that the
// player sees the same events, in the same order, as from the mouse.
void SkinSliderAccessible::setCurrentValue(const QVariant& value) {
    SkinSlider& s = slider();
    bool isNumber = false;
    const double given = value.toDouble(&isNumber);
    const double wanted =
        s.accessibleUnit != nullptr ? s.accessibleUnit->write(given, s.maximum()) : given;
    // The mouse cannot reach a hidden slider, and a value that is no number moves no thumb.
    if (!s.isVisible() || !isNumber || !std::isfinite(wanted)) {
        return;
    }
    const double clamped =
        std::clamp(wanted, static_cast<double>(s.minimum()), static_cast<double>(s.maximum()));
    if (s.onPressed) {
        s.onPressed();
    }
    s.setValue(static_cast<int>(std::lround(clamped)));
    if (s.onReleased) {
        s.onReleased();
    }
}

QVariant SkinSliderAccessible::maximumValue() const {
    return read(slider().maximum());
}

QVariant SkinSliderAccessible::minimumValue() const {
    return read(slider().minimum());
}

// One of the unit, a second or a percent, which is how a screen reader rounds what it says.
QVariant SkinSliderAccessible::minimumStepSize() const {
    return slider().accessibleUnit != nullptr ? 1 : slider().singleStep();
}
