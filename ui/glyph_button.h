#pragma once

#include <QAbstractButton>

#include "ui/scaled_picture.h"

// A transport button showing one 25 x 25 glyph, the picture glyphResource or its 2x; pressed, the
// glyph sinks into its panel. Like the rest of the window's buttons it takes the keyboard focus
// only from Tab while an assistive technology is active, and then shows a dotted frame.
class GlyphButton : public QAbstractButton {
    Q_OBJECT

public:
    GlyphButton(const QString& glyphResource, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {25, 25}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScaledPicture glyph_;
};
