#include "shared/records/KLCaptureRequest.h"

#include "RecordTestSupport.h"

#include <limits>

using recordtests::expectMalformed;
using recordtests::throughPropertyList;

TEST(KLCaptureRequest, CrossesTheLinkUnchanged)
{
    const KLCaptureRequest requests[] = {
        { 5, std::nullopt },
        { -6, QVariantMap { { QStringLiteral("Source"), QStringLiteral("hot key") }, { QStringLiteral("n"), qint64(3) } } },
        { std::numeric_limits<qint32>::min(), QVariantMap {} }, // an empty dictionary is not none
        { std::numeric_limits<qint32>::max(), std::nullopt },
    };
    for (const KLCaptureRequest &request : requests) {
        const QVariantList arguments = request.toPropertyList();
        ASSERT_EQ(arguments.size(), 2);
        EXPECT_EQ(platform::PropertyList::kindOf(arguments.at(0)), platform::PropertyList::Kind::Integer);
        // The dictionary travels as itself; none travels as null beside the id.
        const QVariantList sent { throughPropertyList(arguments.at(0)),
                                  request.captureInfo ? throughPropertyList(arguments.at(1)) : QVariant() };
        const platform::Result<KLCaptureRequest> received = KLCaptureRequest::fromPropertyList(sent);
        ASSERT_TRUE(received.ok()) << qPrintable(received.error().localizedDescription());
        EXPECT_EQ(*received, request) << request.captureId;
    }
    EXPECT_EQ(KLCaptureRequest::kOperation.count(u':'), 2);
}

TEST(KLCaptureRequest, RefusesArgumentsOfAnotherForm)
{
    const struct
    {
        const char *description;
        QVariant arguments;
    } cases[] = {
        { "a dictionary", QVariantMap { { QStringLiteral("id"), qint64(1) } } },
        { "one argument", QVariantList { qint64(1) } },
        { "three arguments", QVariantList { qint64(1), QVariant(), QVariant() } },
        { "an id that is a boolean", QVariantList { true, QVariant() } },
        { "an id that is a real", QVariantList { 1.0, QVariant() } },
        { "an id that is text", QVariantList { QStringLiteral("1"), QVariant() } },
        { "an id beyond 32 bits", QVariantList { qint64(1) << 31, QVariant() } },
        { "information that is text", QVariantList { qint64(1), QStringLiteral("info") } },
        { "information that is an array", QVariantList { qint64(1), QVariantList {} } },
    };
    for (const auto &c : cases) {
        const platform::Result<KLCaptureRequest> request = KLCaptureRequest::fromPropertyList(c.arguments);
        ASSERT_FALSE(request.ok()) << c.description;
        expectMalformed(request.error(), c.description);
    }
}
