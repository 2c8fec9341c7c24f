#pragma once

#include <string>
#include <vector>

// A fresh folder under /tmp for one test, removed with everything in it at the end. Others may
// look into it, so that a test can run a step as another user.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> names() const;

    static void put(const std::string& path, const std::string& content);
    static std::string content(const std::string& path);

private:
    std::string path_;
};
