#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/byte_sink.h"

// Replaces one file as a whole: the content goes into a temporary file in the same folder, which
// is flushed, synced and then renamed over the old file. At every moment the old or the new
// complete file exists; a file that is not committed leaves the old one untouched and no
// temporary file behind. Only a regular file is replaced (through a link, the one it names) or a
// new one made: a folder, FIFO or device in its place is never renamed over. Every failure raises
// "Cannot create file %s".
class AtomicFile : public ByteSink {
public:
    // The descriptor-level write, as ::write: tests put in one that fails part-way.
    using WriteCall = std::function<long(int fd, const char* data, std::size_t size)>;

    explicit AtomicFile(const std::string& path, WriteCall writeCall = {});
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes) override;
    // Puts the new content in place of the old file.
    void commit();

    // Removes from folder the temporary files that writers of processes killed mid-save left
    // there: regular files under this writer's temporary names only. Safe only while no other
    // process writes into folder.
    static void removeLeftovers(const std::string& folder);

private:
    [[noreturn]] void fail() const;
    void failUnlessReplaceable() const;
    void writeOut(std::string_view bytes);
    void flushBuffer();

    std::string path_;  // as the caller named it, for the failure's message
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    std::string buffer_;
    WriteCall writeCall_;
};
