// Only a lock that another player holds makes a start a second start: any other failure of the
// lock (a file system without locks answers ENOLCK) runs the player unguarded and says so once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <string>

#include "app/single_instance.h"

namespace {

template <int Error>
int failingLock(int, int) {
    errno = Error;
    return -1;
}

struct LockFailure {
    const char* name;
    SingleInstance::LockCall lockCall;
    bool runs;
    const char* said;
};

class InstanceLock : public testing::TestWithParam<LockFailure> {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        ::chmod(QFile::encodeName(runtime_.path()).constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }

    QTemporaryDir runtime_;
};

TEST_P(InstanceLock, OnlyALockHeldElsewhereMeansAnotherPlayerRuns) {
    testing::internal::CaptureStderr();
    SingleInstance instance(GetParam().lockCall);
    const bool runs = instance.acquire();
    if (runs) {
        instance.listen({.show = [] {}, .open = {}, .add = {}});
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(runs, GetParam().runs);
    EXPECT_TRUE(said.starts_with(GetParam().said)) << said;
    EXPECT_EQ(said.find('\n'), said.empty() ? std::string::npos : said.size() - 1) << said;
    // Unguarded, the player cannot tell a stale socket from another player's: it makes none.
    EXPECT_FALSE(QDir(runtime_.path()).exists("wavelark.socket"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, InstanceLock,
    testing::Values(LockFailure{"HeldByAnotherPlayer", failingLock<EWOULDBLOCK>, false, ""},
                    LockFailure{"NoLocksOnTheFileSystem", failingLock<ENOLCK>, true,
                                "wavelark: cannot lock "},
                    LockFailure{"Interrupted", failingLock<EINTR>, true, "wavelark: cannot lock "}),
    [](const testing::TestParamInfo<LockFailure>& info) { return info.param.name; });

}  // namespace
