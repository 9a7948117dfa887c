/*
 * Checks the request to start a recording in the same way as a capture request: an id and optional
 * information go out as two arguments and must come back equal. Record ids share one number range
 * with capture ids, so the refusals also cover an id that belongs to the other group.
 */
#include "shared/records/KLRecordRequest.h"

#include "RecordTestSupport.h"

using recordtests::expectMalformed;
using recordtests::throughPropertyList;

TEST(KLRecordRequest, CrossesTheLinkUnchanged)
{
    const KLRecordRequest requests[] = {
        { KLRecordKind::WholeScreen, std::nullopt },
        { KLRecordKind::Area, QVariantMap { { QStringLiteral("Source"), QStringLiteral("menu") } } },
        { KLRecordKind::Area11, QVariantMap {} },
    };
    for (const KLRecordRequest &request : requests) {
        const QVariantList sent = request.toPropertyList();
        ASSERT_EQ(sent.size(), 2);
        // Missing information is sent as a null variant in second place and skips the
        // property-list helper; an empty dictionary goes through it and must still be there
        // afterwards.
        const QVariantList arguments { throughPropertyList(sent.at(0)),
                                       request.recordingInfo ? throughPropertyList(sent.at(1)) : QVariant() };
        const platform::Result<KLRecordRequest> received = KLRecordRequest::fromPropertyList(arguments);
        ASSERT_TRUE(received.ok()) << qPrintable(received.error().localizedDescription());
        EXPECT_EQ(*received, request) << recordId(request.kind);
    }
    EXPECT_EQ(KLRecordRequest::kOperation.count(u':'), 2);
    // The four ids in a row are the known kinds; the cases below test a capture id, 6, and the
    // first number past them, 12.
    for (const qint64 id : { 8, 9, 10, 11 })
        EXPECT_EQ(recordKindFromId(id).has_value(), true) << id;
}

TEST(KLRecordRequest, RefusesArgumentsOfAnotherForm)
{
    // 2^32 + 8 becomes 8 when cut to 32 bits and would start a recording if the range weren't
    // checked first. Text "8" would convert to a valid id in the same way, so the stored type
    // counts.
    const struct
    {
        const char *description;
        QVariant arguments;
    } cases[] = {
        { "no list", qint64(8) },
        { "one argument", QVariantList { qint64(8) } },
        { "an id that is text", QVariantList { QStringLiteral("8"), QVariant() } },
        { "an id that is a boolean", QVariantList { true, QVariant() } },
        { "a capture id", QVariantList { qint64(6), QVariant() } },
        { "an id past the kinds", QVariantList { qint64(12), QVariant() } },
        { "an id beyond 32 bits that wraps to a kind", QVariantList { (qint64(1) << 32) + 8, QVariant() } },
        { "information that is a number", QVariantList { qint64(8), qint64(1) } },
    };
    for (const auto &c : cases) {
        const platform::Result<KLRecordRequest> request = KLRecordRequest::fromPropertyList(c.arguments);
        ASSERT_FALSE(request.ok()) << c.description;
        expectMalformed(request.error(), c.description);
    }
}
