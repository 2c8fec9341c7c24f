// The lines a later start sends the running player: any bytes survive, every line keeps within
// the server's limit, and a line of any other form is refused.
#include "app/later_start_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/request_server.h"

namespace later_start_requests {
namespace {

using Names = std::vector<std::string>;
using Kind = Request::Kind;

std::string everyByte() {
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

}  // namespace

TEST(LaterStartRequests, WithoutNamesAStartAsksOnlyToShow) {
    EXPECT_EQ(linesFor({}, 100), (Names{"show"}));
    const auto request = parse("show");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, Kind::kShow);
}

TEST(LaterStartRequests, NamesComeBackByteForByte) {
    const Names names = {"/m/a.wav",
                         "/m/with space.wav",
                         "/m/100%.mp3",
                         "/m/caf\xE9.mp3",
                         "/m/\xC3\xA9t\xC3\xA9.ogg",
                         "/" + everyByte(),
                         std::string("/nul\0in", 7)};
    const Names lines = linesFor(names, RequestLimits{}.maxRequestBytes);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("open /m/a.wav /m/with%20space.wav /m/100%25.mp3 /m/caf%E9"))
        << lines[0];
    // The line holds nothing that ends a request or that a terminal would act on.
    for (const char c : lines[0]) {
        EXPECT_TRUE(c >= ' ' && c < 0x7F) << int(c);
    }
    const auto request = parse(lines[0]);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, Kind::kOpen);
    EXPECT_EQ(request->names, names);
}

TEST(LaterStartRequests, NamesBeyondOneLineFollowInAddLinesWithinTheLimit) {
    constexpr std::size_t kLimit = 64;
    Names names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("/music/track " + std::to_string(i) + ".wav");
    }
    const Names lines = linesFor(names, kLimit);
    ASSERT_GT(lines.size(), 2u);
    Names received;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), kLimit);
        const auto request = parse(lines[i]);
        ASSERT_TRUE(request.has_value()) << lines[i];
        EXPECT_EQ(request->kind, i == 0 ? Kind::kOpen : Kind::kAdd) << lines[i];
        received.insert(received.end(), request->names.begin(), request->names.end());
    }
    EXPECT_EQ(received, names);
}

TEST(LaterStartRequests, ANameTooLongForAnyLineIsLeftOut) {
    const std::string huge(100, 'x');
    EXPECT_EQ(linesFor({"/" + huge, "/a"}, 40), (Names{"open /a"}));
    EXPECT_EQ(linesFor({"/" + huge}, 40), (Names{"show"}));
}

TEST(LaterStartRequests, RefusesALineOfAnyOtherForm) {
    const char* const lines[] = {
        "",         "open",      "open ",       "add",        "open  /a", "open /a ",
        "open /a%", "open /a%4", "open /a%4g",  "open /a%4a", "play /a",  "show ",
        "SHOW",     "open\t/a",  "open /a\x01", "open /\xE9", "show\r",
    };
    for (const char* line : lines) {
        EXPECT_EQ(parse(line), std::nullopt) << line;
    }
}

}  // namespace later_start_requests
