// Which folder the instance lock and socket may live in: only one that nobody else can write.
#include "app/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>

namespace {

constexpr uid_t kOtherUser = 65534;

enum class Chosen { Runtime, Fallback, None };

// A state of $XDG_RUNTIME_DIR and of the fallback folder, and the folder that must be chosen.
struct Setting {
    const char* name;
    bool needsSuperuser;
    // Makes what $XDG_RUNTIME_DIR names below the root and returns its value, or nothing to
    // leave it unset.
    std::function<std::optional<std::string>(const std::string& root)> runtime;
    // Puts something in the place of the fallback folder, or nothing.
    std::function<void(const std::string& fallback, const std::string& root)> fallback;
    Chosen chosen;
};

void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

void makeFolder(const std::string& path, mode_t mode) {
    ::mkdir(path.c_str(), 0700);
    ::chmod(path.c_str(), mode);
}

// A folder below the root with the mode, as the runtime folder.
std::function<std::optional<std::string>(const std::string&)> runtimeFolder(
    mode_t mode, bool otherUser = false, const char* suffix = "") {
    return [=](const std::string& root) {
        makeFolder(root + "/runtime", mode);
        if (otherUser) {
            EXPECT_EQ(::chown((root + "/runtime").c_str(), kOtherUser, kOtherUser), 0);
        }
        return std::optional(root + "/runtime" + suffix);
    };
}

const Setting kSettings[] = {
    {"PrivateRuntimeFolder", false, runtimeFolder(0700), {}, Chosen::Runtime},
    {"PrivateRuntimeFolderWithTrailingSlashes",
     false,
     runtimeFolder(0700, false, "//"),
     {},
     Chosen::Runtime},
    {"Unset",
     false,
     [](const std::string&) { return std::optional<std::string>(); },
     {},
     Chosen::Fallback},
    {"Relative",
     false,
     [](const std::string&) { return std::optional<std::string>("runtime"); },
     {},
     Chosen::Fallback},
    {"Missing",
     false,
     [](const std::string&) { return std::optional<std::string>("/no/such/folder"); },
     {},
     Chosen::Fallback},
    {"WritableByAll", false, runtimeFolder(01777), {}, Chosen::Fallback},
    {"OpenToTheGroup", false, runtimeFolder(0750), {}, Chosen::Fallback},
    {"NotWritableByTheUser", false, runtimeFolder(0500), {}, Chosen::Fallback},
    {"LinkToAPrivateFolder",
     false,
     [](const std::string& root) {
         makeFolder(root + "/private", 0700);
         EXPECT_EQ(::symlink((root + "/private").c_str(), (root + "/runtime").c_str()), 0);
         return std::optional(root + "/runtime");
     },
     {},
     Chosen::Fallback},
    {"OwnedByAnotherUser", true, runtimeFolder(0700, true), {}, Chosen::Fallback},
    {"FallbackAlreadyMadePrivate", false, runtimeFolder(01777),
     [](const std::string& fallback, const std::string&) { makeFolder(fallback, 0700); },
     Chosen::Fallback},
    {"FallbackIsALink", false, runtimeFolder(01777),
     [](const std::string& fallback, const std::string& root) {
         makeFolder(root + "/private", 0700);
         EXPECT_EQ(::symlink((root + "/private").c_str(), fallback.c_str()), 0);
     },
     Chosen::None},
    {"FallbackOpenToOthers", false, runtimeFolder(01777),
     [](const std::string& fallback, const std::string&) { makeFolder(fallback, 0755); },
     Chosen::None},
    {"FallbackOfAnotherUser", true, runtimeFolder(01777),
     [](const std::string& fallback, const std::string&) {
         makeFolder(fallback, 0700);
         EXPECT_EQ(::chown(fallback.c_str(), kOtherUser, kOtherUser), 0);
     },
     Chosen::None},
    {"FallbackIsAFile", false, runtimeFolder(01777),
     [](const std::string& fallback, const std::string&) {
         QFile file(QString::fromStdString(fallback));
         file.open(QIODevice::WriteOnly);
     },
     Chosen::None},
};

class RuntimeFolderChoice : public testing::TestWithParam<Setting> {
protected:
    void TearDown() override {
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("TMPDIR");
    }

    QTemporaryDir root_;
};

TEST_P(RuntimeFolderChoice, TakesOnlyAFolderNobodyElseCanWrite) {
    const Setting& setting = GetParam();
    if (setting.needsSuperuser && ::geteuid() != 0) {
        GTEST_SKIP() << "making a folder of another user's needs the superuser";
    }
    ASSERT_TRUE(root_.isValid());
    const std::string root = QFile::encodeName(root_.path()).toStdString();
    const std::string temporary = root + "/tmp";
    makeFolder(temporary, 0755);
    const std::string fallback = temporary + "/wavelark-" + std::to_string(::geteuid());
    if (const std::optional<std::string> runtime = setting.runtime(root)) {
        ::setenv("XDG_RUNTIME_DIR", runtime->c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    ::setenv("TMPDIR", temporary.c_str(), 1);
    if (setting.fallback) {
        setting.fallback(fallback, root);
    }

    const RuntimeFolder chosen = privateRuntimeFolder();

    switch (setting.chosen) {
        case Chosen::Runtime:
            EXPECT_EQ(chosen.path, root + "/runtime");
            break;
        case Chosen::Fallback: {
            EXPECT_EQ(chosen.path, fallback);
            struct stat status {};
            ASSERT_EQ(::lstat(fallback.c_str(), &status), 0);
            EXPECT_TRUE(S_ISDIR(status.st_mode));
            EXPECT_EQ(status.st_mode & 07777, 0700u);
            break;
        }
        case Chosen::None:
            EXPECT_EQ(chosen.path, "");
            EXPECT_NE(chosen.problem.find(fallback), std::string::npos) << chosen.problem;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RuntimeFolderChoice, testing::ValuesIn(kSettings),
                         [](const testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
