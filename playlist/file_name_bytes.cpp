#include "playlist/file_name_bytes.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The real name in folder that the dialog shows as shown, if there is one.
std::string nameShownAs(const std::string& folder, const QString& shown) {
    DIR* listing = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (listing == nullptr) {
        return {};
    }
    std::string found;
    while (const dirent* entry = ::readdir(listing)) {
        if (QFile::decodeName(entry->d_name) == shown) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

}  // namespace

std::string fileNameBytes(const QString& path) {
    const std::string encoded = QFile::encodeName(path).toStdString();
    if (exists(encoded) || !path.startsWith(u'/')) {
        return encoded;
    }
    std::string resolved;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        const std::string candidate = resolved + "/" + QFile::encodeName(part).toStdString();
        if (exists(candidate)) {
            resolved = candidate;
            continue;
        }
        const std::string real = nameShownAs(resolved, part);
        resolved = real.empty() ? candidate : resolved + "/" + real;
    }
    return resolved;
}
