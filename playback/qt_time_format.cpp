/*
 * Writes an "h:m:s" text as a time of day in a locale's long format. The constructor cuts the
 * locale's pattern into tokens once and derives two things from them: the pattern without its time
 * zone, and the text between hours and minutes. longTime then answers only if that text is a plain
 * colon, checks the three numbers and lets the locale format the result. Nothing changes after
 * construction.
 */
#include "playback/qt_time_format.h"

#include <QStringList>
#include <QTime>

namespace {

// A time format's fields and literals, quoted literals kept whole.
QStringList tokensOf(const QString& format) {
    // "h:mm:ss t" becomes "h", ":", "mm", ":", "ss", " ", "t". Joining the tokens gives back the
    // format exactly.
    QStringList tokens;
    for (qsizetype i = 0; i < format.size();) {
        qsizetype end = i + 1;
        if (format[i] == u'\'') {
            end = format.indexOf(u'\'', end);
            // A quote that is never closed takes the rest of the format, so the loop still ends.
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

bool isLiteral(const QString& token) {
    return !token.isEmpty() && !token.front().isLetter() && token.front() != u'\'';
}

// The format less its time-zone fields and the spaces and brackets around them.
QString withoutTimeZone(QStringList tokens) {
    // In "HH:mm:ss (t)" the literal before the zone loses " (" and the one after it loses ")",
    // which leaves "HH:mm:ss".
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!isField(tokens[i], u't')) {
            continue;
        }
        if (i > 0 && isLiteral(tokens[i - 1])) {
            while (!tokens[i - 1].isEmpty() &&
                   QStringLiteral(" ([").contains(tokens[i - 1].back())) {
                tokens[i - 1].chop(1);
            }
        }
        if (i + 1 < tokens.size() && isLiteral(tokens[i + 1])) {
            while (!tokens[i + 1].isEmpty() &&
                   QStringLiteral(" )]").contains(tokens[i + 1].front())) {
                tokens[i + 1].remove(0, 1);
            }
        }
        tokens[i].clear();
    }
    return tokens.join(QString()).trimmed();
}

// The literal between the hour field and the minute field.
QString separatorOf(const QStringList& tokens) {
    // Quotes are kept, so "HH'h'mm" gives "'h'" with its quotes, which longTime does not accept as
    // a colon.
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
        // toInt reads "+5" as 5, so a leading plus has to be refused separately.
        if (!ok || numbers[i] < 0 || parts[i].startsWith(u'+')) {
            return std::nullopt;
        }
    }
    const QTime time(numbers[0], numbers[1], numbers[2]);
    // Catches numbers outside the clock, such as 24:00:00 or 12:60:00.
    if (!time.isValid()) {
        return std::nullopt;
    }
    return locale_.toString(time, format_).toStdString();
}
