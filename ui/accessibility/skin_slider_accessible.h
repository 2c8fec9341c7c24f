#pragma once

#include <QAccessibleWidget>

class SkinSlider;

// What a screen reader finds of a skin slider: a slider whose value it reads in the slider's own
// words and unit and sets as the mouse does, with a press, a move of the thumb and a release.
class SkinSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SkinSliderAccessible(SkinSlider* slider);

    // Makes every skin slider answer with this interface; call it before the first slider is
    // made, since Qt keeps the interface it first gave for a widget.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    SkinSlider& slider() const;
    // A value of the slider in the unit a screen reader is given.
    double read(int value) const;
};
