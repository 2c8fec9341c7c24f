#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QTextDocument>
#include <string>

#include "desktop/qt_tray_icon.h"
#include "ui/dispatcher.h"
#include "ui/error_box.h"

namespace {

class NoErrorBox : public ErrorBox {
public:
    void show(const std::string&) override {}
};

TEST(QtTrayIcon, TooltipIsTheHintCutTo63Characters) {
    const std::string sixty(60, 't');
    const struct {
        std::string hint;
        QString tooltip;
    } cases[] = {
        {"", ""},
        {"Wavelark 2.0", "Wavelark 2.0"},
        {"3. song.mp3 - Wavelark", "3. song.mp3 - Wavelark"},
        {sixty + " - Wavelark", QString::fromStdString(sixty + " - ")},
        {std::string(63, 'x'), QString(63, 'x')},
        // Characters, not bytes: each of these takes two bytes, the last one four.
        {"\xc3\xa9\xc3\xa9" + std::string(70, 'x'),
         QString::fromUtf8("\xc3\xa9\xc3\xa9") + QString(61, 'x')},
        {std::string(62, 'x') + "\xf0\x9f\x94\xa5!",
         QString(62, 'x') + QString::fromUtf8("\xf0\x9f\x94\xa5")},
    };
    NoErrorBox errors;
    Dispatcher dispatcher(errors, nullptr);
    QtTrayIcon tray(dispatcher);
    for (const auto& c : cases) {
        tray.setHint(c.hint);
        EXPECT_EQ(tray.icon().toolTip(), c.tooltip) << c.hint;
    }
}

// The text a tooltip shows: Qt lays out as rich text whatever might be rich text.
QString shownText(const QString& tooltip) {
    if (!Qt::mightBeRichText(tooltip)) {
        return tooltip;
    }
    QTextDocument document;
    document.setHtml(tooltip);
    return document.toPlainText();
}

TEST(QtTrayIcon, TooltipShowsAHintHoldingMarkupAsItIs) {
    const struct {
        std::string hint;
        QString shown;
    } cases[] = {
        {"1. <b>x</b>.mp3 - Wavelark", "1. <b>x</b>.mp3 - Wavelark"},
        {"2. <img src=\"/tmp/p.png\">.wav - Wavelark",
         "2. <img src=\"/tmp/p.png\">.wav - Wavelark"},
        {"3. a &amp; b <i>  c.mp3 - Wavelark", "3. a &amp; b <i>  c.mp3 - Wavelark"},
        {"<p>" + std::string(70, 'x'), "<p>" + QString(60, 'x')},
    };
    NoErrorBox errors;
    Dispatcher dispatcher(errors, nullptr);
    QtTrayIcon tray(dispatcher);
    for (const auto& c : cases) {
        tray.setHint(c.hint);
        EXPECT_EQ(shownText(tray.icon().toolTip()).toStdString(), c.shown.toStdString());
    }
}

TEST(QtTrayIcon, ATrayOfTwiceTheDensityGetsThe2xIcon) {
    NoErrorBox errors;
    Dispatcher dispatcher(errors, nullptr);
    QtTrayIcon tray(dispatcher);
    const QIcon icon = tray.icon().icon();
    const struct {
        qreal ratio;
        const char* picture;
    } kRatios[] = {{1.0, ":/assets/tray_icon.png"}, {2.0, ":/assets/tray_icon@2x.png"}};
    for (const auto& row : kRatios) {
        SCOPED_TRACE(row.ratio);
        const QImage expected = QImage(QString::fromLatin1(row.picture))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage shown = icon.pixmap(QSize(32, 32), row.ratio)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown.size(), expected.size());
        EXPECT_EQ(shown, expected);
    }
}

}  // namespace
