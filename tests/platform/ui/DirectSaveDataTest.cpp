// The address a drop target answers in the X direct-save protocol, read
// as a local path only when it names one on this host.
#include "platform/ui/DirectSaveData.h"

#include <gtest/gtest.h>

using platform::DirectSaveData;

TEST(DirectSaveData, OnlyAFileAddressOfThisHostNamesALocalPath)
{
    const QString host = QStringLiteral("workstation");
    const struct
    {
        const char *answer;
        std::optional<QString> path;
    } cases[] = {
        { "file:///home/user/Desktop/Shot.png", QStringLiteral("/home/user/Desktop/Shot.png") },
        { "file://localhost/tmp/Shot.png", QStringLiteral("/tmp/Shot.png") },
        { "file://WorkStation/tmp/Shot.png", QStringLiteral("/tmp/Shot.png") },
        { "file:///tmp/A%20Shot%20%C3%A9.png", QStringLiteral("/tmp/A Shot \u00e9.png") },
        { "file:///tmp/Shot.png\n", QStringLiteral("/tmp/Shot.png") },
        { "file:///tmp/sub/../Shot.png", QStringLiteral("/tmp/Shot.png") },
        { "file://elsewhere/tmp/Shot.png", std::nullopt },
        { "sftp://workstation/tmp/Shot.png", std::nullopt },
        { "/tmp/Shot.png", std::nullopt },
        { "file:///tmp/", std::nullopt },
        { "file:///tmp/Shot%00.png", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.answer);
        QByteArray answer(test.answer);
        EXPECT_EQ(DirectSaveData::localPathOfAnswer(answer, host), test.path);
        // Targets that end the property with a NUL mean the same.
        if (test.path) {
            EXPECT_EQ(DirectSaveData::localPathOfAnswer(answer + '\0', host), test.path);
        }
    }
}
