#pragma once

#include <string>

// The absolute local path under which the media engine opens a playlist entry. An absolute path
// cannot be read as a URL, a protocol or an option, whatever the entry's text looks like. A
// relative entry is looked for in searchFolder first (when it is given and the file is there),
// then in the working directory.
std::string localMediaPath(const std::string& entry, const std::string& searchFolder);

// Whether path names a regular file, after following symbolic links. Only the file's status is
// read, so a FIFO or a device is never opened.
bool isRegularFile(const std::string& path);

// The folder in which the relative entries of a play list are looked for first: the play list's
// own.
std::string playListFolderOf(const std::string& playListPath);
