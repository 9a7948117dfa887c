/*
 * Feeds byte strings, some spelled out by hand and some made by WireWriter, to WireReader and
 * checks which values come out and which reason is given for a refusal. Bytes chains tags, lengths
 * and raw bytes into input that can contradict itself, and deepArrays uses it to nest arrays. The
 * tests hand the finished bytes to a reader, read from it, and then ask it for its failure state
 * or its position. The last test passes one WireNames to a series of readers, so what is kept from
 * one message is present while the next is read.
 */
#include "platform/ipc/WireReader.h"

#include "platform/ipc/WireFormat.h"
#include "platform/ipc/WireNames.h"
#include "platform/ipc/WireWriter.h"

#include <gtest/gtest.h>

using namespace platform;
using wire::Tag;

namespace {

// Bytes built the way a hostile or broken peer might send them.
class Bytes
{
public:
    Bytes &tag(Tag t) { return byte(quint8(t)); }
    Bytes &byte(quint8 b)
    {
        mBytes.append(char(b));
        return *this;
    }
    // A temporary WireWriter over mBytes adds the number, so the byte order is the writer's own
    // and is not repeated here.
    Bytes &u32(quint32 v)
    {
        WireWriter(mBytes).writeUInt32(v);
        return *this;
    }
    Bytes &u64(quint64 v)
    {
        WireWriter(mBytes).writeUInt64(v);
        return *this;
    }
    // A bare literal ends at its first zero byte when it turns into a view. Bytes that contain
    // zeros need an explicit size, as the short integer case gives.
    Bytes &raw(QByteArrayView bytes)
    {
        mBytes.append(bytes.data(), bytes.size());
        return *this;
    }
    // The length counts bytes, not characters: "pin\xff" becomes the tag, the number 4 and four
    // bytes.
    Bytes &string(const char *text) { return tag(Tag::String).u32(quint32(qstrlen(text))).raw(text); }
    operator QByteArray() const { return mBytes; }

private:
    QByteArray mBytes;
};

// Writes one array of a single element per level and a null at the bottom. A depth of 2 gives
// array, 1, array, 1, null; a depth of 0 gives only the null.
QByteArray deepArrays(int depth)
{
    Bytes bytes;
    for (int i = 0; i < depth; ++i)
        bytes.tag(Tag::Array).u32(1);
    return bytes.tag(Tag::Null);
}

} // namespace

TEST(WireReader, RefusesMalformedInputWithAReason)
{
    // The reason is a fragment that the error text must contain. Dictionary keys have a length but
    // no tag, so the smallest entry takes five bytes: four for an empty key's length and one for a
    // value's tag. A count of 3 thus needs at least 15 bytes, while that case leaves only 5.
    const struct
    {
        const char *label;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        { "nothing", QByteArray(), "truncated" },
        { "unknown tag", Bytes().byte(0x7f), "unknown value tag 127" },
        { "short integer", Bytes().tag(Tag::Integer).raw(QByteArrayView("\0\0\0", 3)), "truncated" },
        { "string longer than input", Bytes().tag(Tag::String).u32(100).raw("abc"), "100 bytes needed" },
        { "data length near 4 GiB", Bytes().tag(Tag::Data).u32(0xffffffff), "truncated" },
        { "invalid UTF-8", Bytes().tag(Tag::String).u32(2).raw("\xc3\x28"), "not valid UTF-8" },
        { "overlong UTF-8", Bytes().tag(Tag::String).u32(2).raw("\xc0\xaf"), "not valid UTF-8" },
        { "surrogate in UTF-8", Bytes().tag(Tag::String).u32(3).raw("\xed\xa0\x80"), "not valid UTF-8" },
        { "UTF-8 beyond U+10FFFF", Bytes().tag(Tag::String).u32(4).raw("\xf4\x90\x80\x80"), "not valid UTF-8" },
        { "UTF-8 cut short", Bytes().tag(Tag::String).u32(2).raw("a\xe2"), "not valid UTF-8" },
        { "array count beyond input", Bytes().tag(Tag::Array).u32(0xffffffff).tag(Tag::Null), "claims more" },
        { "dictionary count beyond input", Bytes().tag(Tag::Dictionary).u32(3).u32(0).tag(Tag::Null), "claims more" },
        { "dictionary key repeated",
          Bytes().tag(Tag::Dictionary).u32(2).u32(1).raw("k").tag(Tag::True).u32(1).raw("k").tag(Tag::False),
          "appears twice" },
        { "nested too deeply", deepArrays(wire::kMaximumDepth + 1), "nest deeper" },
    };
    for (const auto &c : cases) {
        WireReader reader(c.bytes);
        EXPECT_FALSE(reader.readValue()) << c.label;
        EXPECT_TRUE(reader.hasFailed()) << c.label;
        EXPECT_TRUE(reader.errorString().contains(QLatin1String(c.reason)))
            << c.label << ": " << reader.errorString().toStdString();
    }
}

// Forms a pair with the last case of the table above, which is one level deeper: together they pin
// the limit to exactly kMaximumDepth. Reaching the end shows that the innermost null was read too.
TEST(WireReader, AcceptsTheDeepestAllowedNesting)
{
    const QByteArray bytes = deepArrays(wire::kMaximumDepth);
    WireReader reader(bytes);
    EXPECT_TRUE(reader.readValue());
    EXPECT_TRUE(reader.atEnd());
}

TEST(WireReader, ElementBudgetCoversTheWholeInput)
{
    // Two arrays that each fit the budget but not together: nulls are one byte each.
    const quint32 half = quint32(wire::kMaximumElementCount / 2 + 1);
    // If the limit were 10, half would be 6: the first array fits, and the second brings the total
    // to 12.
    const QByteArray nulls(half, char(Tag::Null));
    const QByteArray bytes = Bytes().tag(Tag::Array).u32(half).raw(nulls).tag(Tag::Array).u32(half).raw(nulls);
    // Both arrays must go through the same reader. With a reader for each, neither array would
    // exceed the limit.
    WireReader reader(bytes);
    EXPECT_TRUE(reader.readValue());
    EXPECT_FALSE(reader.readValue());
    EXPECT_TRUE(reader.errorString().contains(QLatin1String("more than")));
}

TEST(WireReader, FirstFailureSticks)
{
    // Readable bytes follow the unknown tag, so a later readByte is refused because of the
    // remembered failure and not for want of input.
    const QByteArray bytes = Bytes().byte(0x7f).string("after");
    WireReader reader(bytes);
    EXPECT_FALSE(reader.readValue());
    const QString first = reader.errorString();
    EXPECT_FALSE(reader.readString());
    EXPECT_FALSE(reader.readByte());
    EXPECT_EQ(reader.errorString(), first);
}

TEST(WireReader, TextsKeptFromEarlierMessagesComeBackOnlyForTheirOwnBytes)
{
    // Texts of equal lengths, ASCII and not, the longest kept length and one
    // beyond it, and more different names than are kept, read again later.
    const QString texts[] = {
        QStringLiteral("ping"),
        QStringLiteral("pong"),
        QStringLiteral("ping"),
        QStringLiteral("p\u00e9ng"),
        QStringLiteral("pin\u007f"),
        QString(),
        QStringLiteral("pong"),
        QString(WireNames::kLongestName, u'a'),
        QString(WireNames::kLongestName + 1, u'a'),
        QString(WireNames::kLongestName, u'a'),
        QStringLiteral("one"),
        QStringLiteral("two"),
        QStringLiteral("six"),
        QStringLiteral("ten"),
        QStringLiteral("red"),
        QStringLiteral("tan"),
        QStringLiteral("sky"),
        QStringLiteral("ping"),
        QStringLiteral("one"),
        QStringLiteral("p\u00e9ng"),
    };
    // Lives outside the loop so that texts met by one reader can be found by the next. The order
    // of the list matters, since the repeats come after other texts.
    WireNames names;
    for (const QString &text : texts) {
        QByteArray bytes;
        ASSERT_TRUE(WireWriter(bytes).writeValue(text).isNull());
        WireReader reader(bytes, &names);
        const std::optional<QVariant> read = reader.readValue();
        ASSERT_TRUE(read) << reader.errorString().toStdString();
        // Checked apart from the text because an invalid QVariant also converts to an empty
        // string, which would let the empty cases pass.
        EXPECT_EQ(read->metaType().id(), QMetaType::QString);
        EXPECT_EQ(read->toString(), text);
    }
    // A text that is not UTF-8 is still refused, whatever is kept.
    const QByteArray broken = Bytes().string("pin\xff");
    // The broken text has four bytes, as "ping" has, and differs from it only in the last one. A
    // match on length or on the first bytes alone would let it through.
    WireReader reader(broken, &names);
    EXPECT_FALSE(reader.readValue());
    EXPECT_TRUE(reader.errorString().contains(QLatin1String("UTF-8")));
}
