#include "playlist/dropped_files.h"

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace {

const QString kUriList = QStringLiteral("text/uri-list");

bool isThisHost(const QString& host) {
    return host.isEmpty() || host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The path's bytes exactly as the URL encodes them: a name that is not valid UTF-8 keeps its
// bytes, which decoding it to text first would replace.
std::optional<std::string> localFilePathOf(const QByteArray& line) {
    const QUrl url = QUrl::fromEncoded(line);
    if (!url.isValid() || url.scheme() != QStringLiteral("file") || !isThisHost(url.host()) ||
        url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (!path.startsWith('/')) {
        return std::nullopt;
    }
    return path.toStdString();
}

std::optional<std::vector<std::string>> droppedFiles(const QMimeData& data) {
    if (!data.hasFormat(kUriList)) {
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (const QByteArray& raw : data.data(kUriList).split('\n')) {
        const QByteArray line = raw.trimmed();
        // The list's own comment lines and the empty line after its last terminator.
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        std::optional<std::string> path = localFilePathOf(line);
        if (!path) {
            return std::nullopt;
        }
        files.push_back(std::move(*path));
    }
    if (files.empty()) {
        return std::nullopt;
    }
    return files;
}
