#pragma once

#include <QLocale>
#include <QString>

#include "playback/time_format.h"

// Times of day in a locale's long time format, without its time-zone part: the user's locale in
// the program.
class QtTimeFormat : public TimeFormat {
public:
    explicit QtTimeFormat(const QLocale& locale = QLocale::system());

    std::optional<std::string> longTime(const std::string& hms) const override;

private:
    QLocale locale_;
    QString format_;     // the long time format less its time-zone part
    QString separator_;  // what stands between the hours and the minutes
};
