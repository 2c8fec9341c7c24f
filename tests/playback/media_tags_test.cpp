// The tags the player takes from a file's metadata as the engine hands it over.
#include "playback/media_tags.h"

#include <gtest/gtest.h>

namespace {

using Metadata = std::vector<std::pair<std::string, std::string>>;

// "Song" comes before "Stream title" under the same key in another case, so it stays. The track
// number has two keys: "track" with "5/12" stands before "TRACKNUMBER" with "9", which gives 5.
// The encoder and comment entries leave no trace.
TEST(MediaTagsFromMetadata, TakesEachTagWhateverTheCaseOfItsKeyAndTheFirstOfARepeatedOne) {
    const Metadata metadata = {
        {"TITLE", "Song"}, {"Artist", "Band"},    {"album", "Record"},
        {"GENRE", "Jazz"}, {"encoder", "Lavf59"}, {"title", "Stream title"},
        {"track", "5/12"}, {"TRACKNUMBER", "9"},  {"comment", "x"},
    };
    EXPECT_EQ(MediaTags::fromMetadata(metadata), (MediaTags{.title = "Song",
                                                            .artist = "Band",
                                                            .album = "Record",
                                                            .genre = "Jazz",
                                                            .trackNumber = 5}));
    EXPECT_EQ(MediaTags::fromMetadata({}), MediaTags{});
}

// "07/10" gives 7 and " 3" gives 3, so a leading zero or space does no harm. Text, a negative
// number or one too large for an int gives 0, the value of no track number, while 2147483647 still
// fits.
TEST(MediaTagsFromMetadata, TheTrackNumberIsTheLeadingNumberOfTheTrackTag) {
    const struct {
        const char* key;
        const char* value;
        int number;
    } cases[] = {
        {"track", "7", 7},       {"TRACKNUMBER", "07/10", 7},
        {"track", " 3", 3},      {"track", "", 0},
        {"track", "A1", 0},      {"track", "0", 0},
        {"track", "-4", 0},      {"track", "99999999999", 0},
        {"tracktotal", "12", 0}, {"track", "2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MediaTags::fromMetadata({{c.key, c.value}}).trackNumber, c.number)
            << c.key << "=" << c.value;
    }
}

}  // namespace
