#include "playback/qt_time_format.h"

#include <QStringList>
#include <QTime>

namespace {

// A time format's fields and literals, quoted literals kept whole.
QStringList tokensOf(const QString& format) {
    QStringList tokens;
    for (qsizetype i = 0; i < format.size();) {
        qsizetype end = i + 1;
        if (format[i] == u'\'') {
            end = format.indexOf(u'\'', end);
            end = end < 0 ? format.size() : end + 1;
        } else if (format[i].isLetter()) {
            while (end < format.size() && format[end] == format[i]) {
                ++end;
            }
        } else {
            while (end < format.size() && !format[end].isLetter() && format[end] != u'\'') {
                ++end;
            }
        }
        tokens.append(format.mid(i, end - i));
        i = end;
    }
    return tokens;
}

bool isField(const QString& token, QChar letter) {
    return token.startsWith(letter);
}

QString withoutTimeZone(const QStringList& tokens) {
    QString format;
    for (const QString& token : tokens) {
        if (!isField(token, u't')) {
            format += token;
        }
    }
    return format.simplified();
}

// The literal between the hour field and the minute field.
QString separatorOf(const QStringList& tokens) {
    QString separator;
    bool afterHour = false;
    for (const QString& token : tokens) {
        if (isField(token, u'h') || isField(token, u'H')) {
            afterHour = true;
        } else if (afterHour && isField(token, u'm')) {
            break;
        } else if (afterHour) {
            separator += token;
        }
    }
    return separator;
}

}  // namespace

QtTimeFormat::QtTimeFormat(const QLocale& locale) : locale_(locale) {
    const QStringList tokens = tokensOf(locale_.timeFormat(QLocale::LongFormat));
    format_ = withoutTimeZone(tokens);
    separator_ = separatorOf(tokens);
}

std::optional<std::string> QtTimeFormat::longTime(const std::string& hms) const {
    if (separator_ != QStringLiteral(":")) {
        return std::nullopt;
    }
    const QStringList parts = QString::fromStdString(hms).split(u':');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok || numbers[i] < 0 || parts[i].startsWith(u'+')) {
            return std::nullopt;
        }
    }
    const QTime time(numbers[0], numbers[1], numbers[2]);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return locale_.toString(time, format_).toStdString();
}
