/*
 * Checks how the names programs meet under are joined from four parts, validated and kept apart by
 * version. A name also becomes a file name, so validateConnectionName has to reject whatever could
 * step out of the folder, and LinkServer::registerName and LinkConnection::lookup have to report
 * the same InvalidName error for it. The last test registers a real server and looks for it under
 * two versions.
 */
#include "platform/ipc/ConnectionName.h"

#include "LinkTestSupport.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkServer.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ConnectionName, JoinsTeamBundleRoleAndVersion)
{
    EXPECT_EQ(connectionName(QStringLiteral("ZQ7W3NX2HD"), QStringLiteral("com.quenfield.Pixmosa"),
                             QStringLiteral("PixmosaOwner"), QStringLiteral("100")),
              QStringLiteral("ZQ7W3NX2HD.com.quenfield.Pixmosa.PixmosaOwner.100"));
    EXPECT_EQ(socketFileName(QStringLiteral("ZQ7W3NX2HD.com.quenfield.Pixmosa.PixmosaHelper.100")),
              QStringLiteral("ZQ7W3NX2HD.com.quenfield.Pixmosa.PixmosaHelper.100.sock"));
}

TEST(ConnectionName, OnlyNamesThatStayOneSafeFileNameAreValid)
{
    // The valid entries use ASCII letters, digits, dots, hyphens and underscores and start with a
    // letter. The two entries built from kMaximumConnectionNameLength pin the limit as inclusive:
    // that length passes, one more fails. The explicit length 5 in the last entry keeps its
    // embedded NUL, where a plain C string would end.
    const struct
    {
        QString name;
        bool valid;
    } cases[] = {
        { QStringLiteral("ZQ7W3NX2HD.com.quenfield.Pixmosa.PixmosaOwner.100"), true },
        { QStringLiteral("a"), true },
        { QStringLiteral("Role-1_b.2.0"), true },
        { QString(kMaximumConnectionNameLength, QLatin1Char('x')), true },
        { QString(kMaximumConnectionNameLength + 1, QLatin1Char('x')), false },
        { QString(), false },
        { QStringLiteral("team/role"), false },
        { QStringLiteral("../role"), false },
        { QStringLiteral("team..role"), false },
        { QStringLiteral(".hidden"), false },
        { QStringLiteral("-option"), false },
        { QStringLiteral("with blank"), false },
        { QStringLiteral("Pixmos\u00e4"), false },
        { QString::fromLatin1("nul\0l", 5), false },
    };
    for (const auto &c : cases) {
        const Error error = validateConnectionName(c.name);
        EXPECT_EQ(error.isNull(), c.valid) << c.name.toStdString() << ": " << error.localizedDescription().toStdString();
        if (!c.valid) {
            EXPECT_TRUE(isLinkError(error, LinkErrorCode::InvalidName));
        }
    }
}

TEST(ConnectionName, InvalidNameIsRefusedByRegistrationAndLookup)
{
    // The name alone has to cause the refusal; the null root object is no reason, since the last
    // test registers successfully with one.
    const auto registered = LinkServer::registerName(QStringLiteral("../escape"), nullptr);
    EXPECT_TRUE(isLinkError(registered.error(), LinkErrorCode::InvalidName));
    const auto found = LinkConnection::lookup(QStringLiteral("a/b"));
    EXPECT_TRUE(isLinkError(found.error(), LinkErrorCode::InvalidName));
}

TEST(ConnectionName, ProgramsOfDifferentBuildsDoNotFindEachOther)
{
    const auto nameFor = [](const char *version) {
        return connectionName(QStringLiteral("ZQ7W3NX2HD"), QStringLiteral("com.quenfield.Pixmosa"),
                              QStringLiteral("PixmosaHelper"), QString::fromLatin1(version));
    };
    // A helper of build 101 registers; a main application of build 100 looks for its own build.
    const auto helper = LinkServer::registerName(nameFor("101"), nullptr);
    ASSERT_TRUE(helper.ok()) << helper.error().localizedDescription().toStdString();

    // The helper stays registered through both lookups, so the version is the sole difference: 100
    // is refused, 101 is found.
    const auto fromBuild100 = LinkConnection::lookup(nameFor("100"));
    EXPECT_TRUE(isLinkError(fromBuild100.error(), LinkErrorCode::NotRegistered));
    EXPECT_TRUE(LinkConnection::lookup(nameFor("101")).ok());
}
