// The notes service's replies as the plug-in reads them: what the service
// sends, and bodies that are no reply at all or claim more than they hold.
#include "KLEDAMMessages.h"

#include "shared/sitecontract/KLSiteConstants.h"
#include "testsupport/ThriftWire.h"

#include <gtest/gtest.h>

using Wire = testsupport::ThriftWire;

// Each reply is built byte by byte in Thrift's binary encoding and handed to the reader for that
// call. Field 0 of a reply holds the result and higher numbers hold the service's exceptions, so
// the test covers a struct, a list and an exception.
TEST(KLEDAMMessages, ReadsTheServicesReplies)
{
    // Field 7 lies between fields the reader wants. It has to be skipped whole, element type,
    // count and string, or its bytes would be taken for the next field's header and shardId would
    // be lost. The first stop ends the user, the second the reply around it.
    const Wire user = Wire::message("getUser")
                          .field(Wire::Struct, 0)
                          .field(Wire::I32, 1)
                          .i32(1234)
                          .field(Wire::String, 2)
                          .string("ada")
                          .field(Wire::List, 7) // a field the plug-in does not read
                          .byte(Wire::String)
                          .i32(1)
                          .string("x")
                          .field(Wire::String, 14)
                          .string("s7")
                          .stop()
                          .stop();
    const auto read = KLEDAMMessages::getUserReply(user.bytes);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error().localizedDescription());
    EXPECT_EQ(read->id, 1234);
    EXPECT_EQ(read->username, "ada");
    EXPECT_EQ(read->shardId, "s7");

    // The second notebook has no field 1, so a missing field must neither fail the reply nor shift
    // the name that follows. Each notebook ends with its own stop and the last one closes the
    // reply.
    const Wire notebooks = Wire::message("listNotebooks")
                               .field(Wire::List, 0)
                               .byte(Wire::Struct)
                               .i32(2)
                               .field(Wire::String, 1)
                               .string("g1")
                               .field(Wire::String, 2)
                               .string("Inbox")
                               .stop()
                               .field(Wire::String, 2)
                               .string("Work")
                               .stop()
                               .stop();
    const auto listed = KLEDAMMessages::listNotebooksReply(notebooks.bytes);
    ASSERT_TRUE(listed.ok()) << qPrintable(listed.error().localizedDescription());
    // Asserted rather than expected, because at(0) and at(1) need both entries to exist.
    ASSERT_EQ(listed->size(), 2);
    EXPECT_EQ(listed->at(0).name, "Inbox");
    EXPECT_EQ(listed->at(1).name, "Work");

    // The reply has no field 0. Field 1 is an exception whose own field 1, here 3, must come back
    // as the error's code.
    const Wire refused = Wire::message("shareNote").field(Wire::Struct, 1).field(Wire::I32, 1).i32(3).field(Wire::String, 2).string("guid").stop().stop();
    const auto error = KLEDAMMessages::shareNoteReply(refused.bytes);
    ASSERT_FALSE(error.ok());
    // A refusal the service put into words has its own domain; a reply that cannot be read gets
    // kInternalError, as the next test checks.
    EXPECT_EQ(error.error().domain(), KLEDAMMessages::kEDAMErrorDomain);
    EXPECT_EQ(error.error().code(), 3);
}

// Each is refused as a reply that cannot be read, before anything is
// allocated for what it claims.
TEST(KLEDAMMessages, RefusesWhatIsNoReplyOrClaimsMoreThanItHolds)
{
    // A hundred struct headers with no stop after them. The reader has to give up on the depth
    // before it reaches the missing end.
    QByteArray deep = Wire::message("getUser").field(Wire::Struct, 0).bytes;
    for (int level = 0; level < 100; ++level)
        deep += Wire().field(Wire::Struct, 1).bytes;
    // Field 9 is not one the reader wants, so these lists go through the skipping code. Each level
    // takes only five bytes, a type and a count of 1, so a reply of about 500 KB would cost an
    // unlimited recursion 100000 calls.
    QByteArray deepLists = Wire::message("getUser").field(Wire::List, 9).bytes;
    for (int level = 0; level < 100000; ++level)
        deepLists += Wire().byte(Wire::List).i32(1).bytes;
    using Reader = platform::Error (*)(const QByteArray &);
    // The three readers return different result types. Reducing each to its error gives them one
    // signature, and lambdas without captures convert to the plain function pointer the table
    // holds.
    const Reader user = [](const QByteArray &reply) { return KLEDAMMessages::getUserReply(reply).error(); };
    const Reader share = [](const QByteArray &reply) { return KLEDAMMessages::shareNoteReply(reply).error(); };
    const Reader notebooks = [](const QByteArray &reply) { return KLEDAMMessages::listNotebooksReply(reply).error(); };
    struct Case
    {
        const char *name;
        Reader reader;
        QByteArray reply;
        // Part of the expected message, compared without regard to case. An empty reason matches
        // any text, so the reply cut short is checked only for its domain and the opening of its
        // message.
        const char *reason;
    };
    // Lengths and counts are set against what follows them: 0x7fffffff promises 2147483647 bytes
    // where three are present, and the cut-off name promises 10 where "ada" has 3. The 1 GiB name
    // is written by hand to put a false length in the message header itself, ahead of any field.
    const Case cases[] = {
        { "an HTML page", user, "<html><body>Service unavailable</body></html>", "not a message" },
        { "a call, not a reply", share, Wire::message("shareNote", Wire::Call).field(Wire::String, 0).string("key").stop().bytes, "not a message" },
        { "nothing", notebooks, {}, "not a message" },
        { "a string of 2 GiB", share, Wire::message("shareNote").field(Wire::String, 0).i32(0x7fffffff).raw("key").bytes, "size limit" },
        { "a name of 1 GiB", user, Wire().byte(0x80).byte(0x01).byte(0).byte(2).i32(0x40000000).raw("getUser").bytes, "size limit" },
        { "a list of 2 G notebooks", notebooks, Wire::message("listNotebooks").field(Wire::List, 0).byte(Wire::Struct).i32(0x7fffffff).stop().bytes, "container" },
        { "a list of a negative count", notebooks, Wire::message("listNotebooks").field(Wire::List, 0).byte(Wire::Struct).i32(-1).stop().bytes, "container" },
        { "a field of no type", user, Wire::message("getUser").field(0x7f, 0).i32(1).stop().bytes, "unknown type" },
        { "a list of elements of no type", notebooks, Wire::message("listNotebooks").field(Wire::List, 0).byte(0x55).i32(1).stop().bytes, "unknown type" },
        { "a skipped map of keys of no type", user, Wire::message("getUser").field(Wire::Map, 9).byte(0x42).byte(Wire::I32).i32(1).stop().bytes, "unknown type" },
        { "structs nested deeper than any reply", user, deep, "depth" },
        { "lists nested deeper than any reply", user, deepLists, "depth" },
        { "a list of elements of no type at all", user, Wire::message("getUser").field(Wire::List, 9).byte(0).i32(1000).stop().bytes, "no type" },
        { "a reply cut short", user, Wire::message("getUser").field(Wire::Struct, 0).field(Wire::String, 2).i32(10).raw("ada").bytes, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Error error = c.reader(c.reply);
        EXPECT_EQ(error.domain(), kInternalError);
        EXPECT_TRUE(error.localizedDescription().startsWith("The notes service's answer cannot be read"))
            << qPrintable(error.localizedDescription());
        EXPECT_TRUE(error.localizedDescription().contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << qPrintable(error.localizedDescription());
    }
}
