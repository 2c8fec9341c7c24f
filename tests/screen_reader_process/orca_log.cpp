#include "tests/screen_reader_process/orca_log.h"

#include <QElapsedTimer>
#include <QThread>

OrcaLog::OrcaLog(const QString& path) : file_(path) {}

bool OrcaLog::readMore() {
    if (!file_.isOpen() && !file_.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray more = file_.readAll();
    if (more.isEmpty()) {
        return false;
    }
    pending_ += QString::fromUtf8(more);
    const qsizetype lastEnd = pending_.lastIndexOf(QLatin1Char('\n'));
    if (lastEnd < 0) {
        return false;
    }
    const QString complete = pending_.left(lastEnd + 1);
    pending_.remove(0, lastEnd + 1);
    all_ += complete;
    unread_ += complete.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return true;
}

bool OrcaLog::waitFor(const QRegularExpression& wanted, int timeoutMs) {
    since_.clear();
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        readMore();
        while (!unread_.isEmpty()) {
            since_ << unread_.takeFirst();
            if (wanted.match(since_.last()).hasMatch()) {
                return true;
            }
        }
        if (elapsed.elapsed() >= timeoutMs) {
            return false;
        }
        QThread::msleep(20);
    }
}

QStringList OrcaLog::spokenSince() const {
    static const QRegularExpression kSpoken(QStringLiteral("SPEECH OUTPUT: '(.*)'\\s*\\{"));
    QStringList spoken;
    for (const QString& line : since_) {
        const QRegularExpressionMatch found = kSpoken.match(line);
        if (found.hasMatch()) {
            spoken << found.captured(1);
        }
    }
    return spoken;
}

bool OrcaLog::heardSince(const QRegularExpression& what) const {
    for (const QString& line : since_) {
        if (what.match(line).hasMatch()) {
            return true;
        }
    }
    return false;
}
