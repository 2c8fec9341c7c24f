#include "ui/accessibility/slider_value_texts.h"

#include <algorithm>

namespace {

QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString durationText(int ms) {
    const int total = std::max(0, ms) / 1000;
    const int hours = total / 3600;
    const int minutes = total / 60 % 60;
    const int seconds = total % 60;
    if (hours == 0) {
        return QStringLiteral("%1:%2").arg(QString::number(minutes), twoDigits(seconds));
    }
    return QStringLiteral("%1:%2:%3")
        .arg(QString::number(hours), twoDigits(minutes), twoDigits(seconds));
}

}  // namespace

QString positionValueText(int positionMs, int lengthMs) {
    return QStringLiteral("%1 of %2").arg(durationText(positionMs), durationText(lengthMs));
}

QString volumeValueText(int value, int maximum) {
    if (maximum <= 0) {
        return QStringLiteral("0%");
    }
    const long long share = static_cast<long long>(std::clamp(value, 0, maximum)) * 100;
    return QStringLiteral("%1%").arg((share + maximum / 2) / maximum);
}
