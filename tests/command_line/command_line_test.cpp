// The arguments of a start: names made absolute with their bytes, the two options, and a refusal
// for any other option.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;
using Action = CommandLine::Action;

// The space shows that the folder is used as it is, without quoting. It has no slash at its end,
// and its length of 15 bytes goes into the sums of the length test below.
const std::string kHere = "/home/u/in here";

}  // namespace

// Dot parts, doubled slashes and a slash at the end go from relative names only; an absolute name
// is passed on byte for byte. Parent parts stay even in relative names, because dropping them as
// text could lead elsewhere when the folder before them is a link.
TEST(CommandLine, NamesAreMadeAbsoluteAgainstTheWorkingFolderKeepingTheirBytes) {
    const struct {
        const char* what;
        Args arguments;
        Args names;
    } cases[] = {
        {"none", {}, {}},
        {"relative, in order", {"b.wav", "a.wav"}, {kHere + "/b.wav", kHere + "/a.wav"}},
        {"absolute, untouched", {"/m//x/./a.wav"}, {"/m//x/./a.wav"}},
        {"dot parts and doubled slashes of a relative name go",
         {"./sub//./a.wav", "sub/"},
         {kHere + "/sub/a.wav", kHere + "/sub"}},
        {"parent parts stay", {"../up.wav"}, {kHere + "/../up.wav"}},
        {"just the folder", {"."}, {kHere}},
        {"not UTF-8", {"caf\xE9 \xFF.wav"}, {kHere + "/caf\xE9 \xFF.wav"}},
        {"a name beginning with a dash after --",
         {"--", "-x.wav", "--help"},
         {kHere + "/-x.wav", kHere + "/--help"}},
        {"or as ./-name", {"./-x.wav"}, {kHere + "/-x.wav"}},
        {"a second -- is a name", {"--", "--"}, {kHere + "/--"}},
    };
    for (const auto& c : cases) {
        // The arguments come without the program's own name, so the first one is already a file or
        // an option.
        const CommandLine command = readCommandLine(c.arguments, kHere);
        EXPECT_EQ(command.action, Action::kRun) << c.what;
        EXPECT_EQ(command.names, c.names) << c.what;
        EXPECT_TRUE(command.complaints.empty()) << c.what;
    }
}

TEST(CommandLine, HelpAndVersionWinWhereverTheyStandBeforeTheEndOfOptions) {
    EXPECT_EQ(readCommandLine({"--help"}, kHere).action, Action::kHelp);
    EXPECT_EQ(readCommandLine({"a.wav", "-h"}, kHere).action, Action::kHelp);
    EXPECT_EQ(readCommandLine({"a.wav", "--version", "b.wav"}, kHere).action, Action::kVersion);
    // The unknown option after --version is not complained about, as the version request has
    // settled the action.
    EXPECT_EQ(readCommandLine({"--version", "-x"}, kHere).action, Action::kVersion);
    EXPECT_NE(usageText().find("Usage: wavelark [FILE | FOLDER]..."), std::string::npos);
    EXPECT_EQ(versionText(), "wavelark " WAVELARK_TEST_VERSION "\n");
}

// Options are matched whole: --helpx, --help=1 and -hh are not taken for help, and a single dash
// is no file name either. For -style fusion only the option is named, in a single complaint.
TEST(CommandLine, AnyOtherOptionIsRefusedInOneLineNamingIt) {
    const struct {
        Args arguments;
        const char* named;
    } cases[] = {
        {{"-reverse"}, "\"-reverse\""},       {{"a.wav", "-x"}, "\"-x\""},    {{"-"}, "\"-\""},
        {{"--helpx"}, "\"--helpx\""},         {{"--help=1"}, "\"--help=1\""}, {{"-hh"}, "\"-hh\""},
        {{"-style", "fusion"}, "\"-style\""}, {{"-a\nb"}, "\"-a\\nb\""},
    };
    for (const auto& c : cases) {
        const CommandLine command = readCommandLine(c.arguments, kHere);
        EXPECT_EQ(command.action, Action::kRefuse) << c.named;
        // Ends the test if there is no complaint, since front() on an empty vector is undefined.
        ASSERT_EQ(command.complaints.size(), 1u) << c.named;
        const std::string& line = command.complaints.front();
        EXPECT_TRUE(line.starts_with("wavelark: unknown option ")) << line;
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
        // The line break inside -a\nb has to be shown as a backslash and an n, or the message
        // would break in two.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST(CommandLine, NamesThePlaylistCannotHoldAreLeftOutWithAComplaint) {
    const CommandLine command =
        readCommandLine({"a.wav", "one\ntwo.wav", "", "/m/cr\r.wav", "b.wav"}, kHere);
    // Unlike an unknown option, a bad name does not stop the start: the other names still run, and
    // the complaints follow the order of the arguments.
    EXPECT_EQ(command.action, Action::kRun);
    EXPECT_EQ(command.names, (Args{kHere + "/a.wav", kHere + "/b.wav"}));
    ASSERT_EQ(command.complaints.size(), 3u);
    EXPECT_NE(command.complaints[0].find("\"one\\ntwo.wav\""), std::string::npos);
    EXPECT_NE(command.complaints[1].find("empty"), std::string::npos);
    EXPECT_NE(command.complaints[2].find("\"/m/cr\\r.wav\""), std::string::npos);
    for (const std::string& line : command.complaints) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
}

// A name too long to be a path, by itself or with the working folder in front, is refused in a
// line that shows its start.
TEST(CommandLine, ANameLongerThanAnEntryIsRefusedShowingItsStart) {
    // Together with the folder's 15 bytes and a slash, these 4,080 bytes make 4,096, one too many.
    // Without its first byte the same name comes to exactly 4,095 and is accepted, so both sides
    // of the limit are tried.
    const std::string relative(4095 - kHere.size(), 'r');
    const std::string absolute = "/" + std::string(5000, 'a');
    const CommandLine command =
        readCommandLine({relative.substr(1), relative, absolute, "b.wav"}, kHere);
    EXPECT_EQ(command.names, (Args{kHere + "/" + relative.substr(1), kHere + "/b.wav"}));
    ASSERT_EQ(command.complaints.size(), 2u);
    for (const std::string& line : command.complaints) {
        EXPECT_NE(line.find(": a file name longer than 4,095 bytes cannot be in the playlist"),
                  std::string::npos)
            << line;
        // The absolute name alone has 5,001 bytes, so a line quoting it whole would fail here.
        EXPECT_LT(line.size(), 5000u);
    }
}

TEST(CommandLine, WithoutAWorkingFolderOnlyAbsoluteNamesAreTaken) {
    // An empty folder means there is none to put in front. The relative name is then left out with
    // a complaint, not taken as it stands or placed at the root.
    const CommandLine command = readCommandLine({"a.wav", "/m/b.wav"}, "");
    EXPECT_EQ(command.names, (Args{"/m/b.wav"}));
    ASSERT_EQ(command.complaints.size(), 1u);
    EXPECT_NE(command.complaints[0].find("\"a.wav\""), std::string::npos);
}
