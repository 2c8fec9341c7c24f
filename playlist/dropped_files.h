#pragma once

#include <optional>
#include <string>
#include <vector>

class QByteArray;
class QMimeData;

// The local files and folders a file manager drags: the text/uri-list of file:// URLs, decoded to
// paths as bytes, in the order given. Anything else (text, a web URL, a file on another host)
// gives nothing, so that the drop is refused.
std::optional<std::vector<std::string>> droppedFiles(const QMimeData& data);

// The path, as bytes, of a file:// URL of a file on this host; nothing for any other URL.
std::optional<std::string> localFilePathOf(const QByteArray& url);
