// Libraries opened at the first call into them: nothing is opened before a
// function is asked for, the opening hook runs once and before any function
// is handed out, and what is missing ends the program as the loader would.

#include "platform/foundation/LibrariesOpenedLater.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstring>

namespace {

// libcurl: a library of the system the foundation's tests never link.
constexpr const char *kSoname = "libcurl.so.4";

bool processMaps(const char *library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

TEST(LibrariesOpenedLater, OpenOnlyAtTheFirstFunctionAndTellTheirHookOnceBeforeIt)
{
    ASSERT_FALSE(processMaps(kSoname)) << "the test needs a library the process has not opened";
    int hooks = 0;
    const char *versionSeenByTheHook = nullptr;
    const platform::LibrariesOpenedLater libraries({ kSoname }, [&](const platform::LibrariesOpenedLater::Finder &find) {
        ++hooks;
        versionSeenByTheHook = reinterpret_cast<const char *(*)()>(find(0, "curl_version"))();
    });
    EXPECT_FALSE(processMaps(kSoname));
    EXPECT_EQ(hooks, 0);

    const auto version = reinterpret_cast<const char *(*)()>(libraries.function(0, "curl_version"));
    EXPECT_TRUE(processMaps(kSoname));
    ASSERT_EQ(hooks, 1);
    ASSERT_NE(versionSeenByTheHook, nullptr);
    EXPECT_EQ(std::strncmp(version(), "libcurl/", 8), 0) << version();

    libraries.function(0, "curl_easy_init");
    EXPECT_EQ(hooks, 1);
}

TEST(LibrariesOpenedLaterDeathTest, AMissingLibraryOrFunctionEndsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(platform::LibrariesOpenedLater({ "libpixmosa-absent.so.0" }).function(0, "anything"), "libpixmosa-absent.so.0 cannot be opened");
    EXPECT_DEATH(platform::LibrariesOpenedLater({ kSoname }).function(0, "curl_no_such_function"), "has no function curl_no_such_function");
}
