// A dropped text/uri-list: whatever it holds, the drop gives absolute paths or nothing, and every
// path the adding check lets in comes back from List.wl as itself.
#include <QByteArray>
#include <QMimeData>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/string_sink.h"
#include "playlist/dropped_files.h"
#include "playlist/list_format.h"
#include "playlist/text_list.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"),
                 QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const auto files = droppedFiles(mime);
    if (!files) {
        return 0;
    }
    require(!files->empty(), "a drop taken with no files");
    for (const std::string& path : *files) {
        require(path.starts_with('/'), "a dropped path that is not absolute");
        if (list_format::entryFaultOf(path) != list_format::EntryFault::kNone) {
            continue;
        }
        TextList entries;
        entries.append(path);
        StringSink sink;
        list_format::write(entries, sink);
        TextList read;
        list_format::read(sink.text, read);
        require(read.count() == 1 && read.at(0) == path,
                "a dropped path let in does not come back from the list as itself");
    }
    return 0;
}
