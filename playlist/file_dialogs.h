#pragma once

#include <string>
#include <vector>

// One filter of a file dialog: what it shows and the patterns it matches.
struct FileFilter {
    std::string description;
    std::string patterns;
};

// The settings of one file dialog; the dialog keeps its file name and filter between runs.
struct FileDialog {
    std::string title;
    std::vector<FileFilter> filters;
    std::string fileName;
    int filterIndex = 0;
    std::string defaultExtension;
    bool multipleSelection = false;
    bool saving = false;  // a save dialog, which asks before overwriting
};

// The modal file dialogs of the platform.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Runs the dialog; on OK returns the chosen files (full paths) and updates the dialog's
    // file name and filter; after a cancel returns no files and leaves the dialog as it was.
    virtual std::vector<std::string> run(FileDialog& dialog) = 0;
};
