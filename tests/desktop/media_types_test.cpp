// The desktop entry offers the player for exactly the types its media controls name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/media_types.h"

namespace {

std::vector<std::string> desktopEntryTypes() {
    std::ifstream entry(WAVELARK_DESKTOP_ENTRY);
    std::string line;
    while (std::getline(entry, line)) {
        if (line.starts_with("MimeType=")) {
            std::vector<std::string> types;
            std::istringstream list(line.substr(line.find('=') + 1));
            for (std::string type; std::getline(list, type, ';');) {
                types.push_back(type);
            }
            return types;
        }
    }
    return {};
}

TEST(MediaTypes, AreTheTypesOfTheDesktopEntry) {
    const std::vector<std::string> offered(media_types::mimeTypes().begin(),
                                           media_types::mimeTypes().end());
    EXPECT_EQ(desktopEntryTypes(), offered);
}

}  // namespace
