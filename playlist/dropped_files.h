#pragma once

#include <optional>
#include <string>
#include <vector>

class QMimeData;

// The local files and folders a file manager drags: the text/uri-list of file:// URLs, decoded to
// paths as bytes, in the order given. Anything else (text, a web URL, a file on another host)
// gives nothing, so that the drop is refused.
std::optional<std::vector<std::string>> droppedFiles(const QMimeData& data);
