#include "platform/foundation/DisplayText.h"

#include <gtest/gtest.h>

namespace {

QString isolated(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace

// A name from the network cannot turn the text around it: its own direction
// controls go and it stands isolated; what a user reads of it is kept.
TEST(DisplayText, ANameLosesItsDirectionControlsAndStandsIsolated)
{
    const struct
    {
        const char *name;
        QString text;
        QString shown;
    } cases[] = {
        { "a plain name", QStringLiteral("Ann's phone"), isolated(QStringLiteral("Ann's phone")) },
        { "an override that reverses the rest", QStringLiteral("phone") + QChar(0x202E) + QStringLiteral("gnp.exe"),
          isolated(QStringLiteral("phonegnp.exe")) },
        { "embeddings, isolates and marks", QChar(0x202A) + QStringLiteral("a") + QChar(0x202C) + QChar(0x2067) + QStringLiteral("b") + QChar(0x2069) + QChar(0x200F) + QChar(0x061C) + QStringLiteral("c"),
          isolated(QStringLiteral("abc")) },
        { "control characters", QStringLiteral("line\nbreak\x1b[2J"), isolated(QStringLiteral("linebreak[2J")) },
        { "right-to-left letters kept", QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"), isolated(QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d")) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::isolatedForDisplay(c.text), c.shown) << c.name;
}
