#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Orca's debug log, read as it grows. Each wait reads on from where the last one stopped, so a
// test sees what Orca said and heard after each key it typed.
class OrcaLog {
public:
    explicit OrcaLog(const QString& path);

    // Reads on until a line matches wanted or timeoutMs pass; whether one matched. The lines read
    // are what spokenSince() and heardSince() look at.
    bool waitFor(const QRegularExpression& wanted, int timeoutMs);
    // What Orca spoke in the lines the last wait read, one entry per utterance.
    QStringList spokenSince() const;
    // Whether one of the lines the last wait read matches what.
    bool heardSince(const QRegularExpression& what) const;
    // All of the log read so far, for a failure's message.
    const QString& all() const { return all_; }

private:
    bool readMore();

    QFile file_;
    QString all_;
    QString pending_;     // a last line not yet complete
    QStringList unread_;  // lines read from the file that no wait has looked at yet
    QStringList since_;
};
