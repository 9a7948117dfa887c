/*
 * Encodes variants with WireWriter, decodes them with WireReader and checks both the value and the
 * exact type that comes back. Some inputs return in a wider form: an int as qint64, a float as
 * double, a string list as a variant list. roundTrip takes a value through both halves, and nested
 * builds lists that just reach or just pass the depth limit. Refusals are checked on the writer
 * alone, by the link error code it returns.
 */
#include "platform/ipc/WireWriter.h"

#include "platform/ipc/LinkError.h"
#include "platform/ipc/WireFormat.h"
#include "platform/ipc/WireReader.h"

#include <QPoint>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

namespace {

// Uses EXPECT because gtest's ASSERT macros work only in functions that return void. A failure is
// recorded and the run goes on, so the result may be empty and a caller should test it before
// using it.
std::optional<QVariant> roundTrip(const QVariant &value)
{
    QByteArray bytes;
    const Error error = WireWriter(bytes).writeValue(value);
    EXPECT_TRUE(error.isNull()) << error.localizedDescription().toStdString();
    WireReader reader(bytes);
    std::optional<QVariant> decoded = reader.readValue();
    // The reader must consume exactly what the writer produced; a wrong length could otherwise
    // decode and leave bytes over.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.hasFailed()) << reader.errorString().toStdString();
    return decoded;
}

// The innermost list is empty and counts as a level, so the loop starts at 1: nested(1) is [] and
// nested(3) is [[[]]]. Any smaller depth also gives [].
QVariant nested(int depth)
{
    QVariant value = QVariantList();
    for (int i = 1; i < depth; ++i)
        value = QVariantList { value };
    return value;
}

} // namespace

TEST(WireWriter, PropertyListValuesRoundTripWithExactTypes)
{
    // The odd 123 milliseconds would be lost if dates were cut to whole seconds.
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    // The size is explicit because the literal begins with a zero byte and would otherwise count
    // as empty.
    const QByteArray binary("\0\1\2\xff", 4);
    // Covers nesting, an empty map, and an empty key with a null value. The plain int 2 returns as
    // qint64, yet the map can serve as its own expectation because QVariant compares numbers by
    // value.
    const QVariantMap dictionary { { QStringLiteral("Images"), QVariantList { binary, 2.0 } },
                                   { QStringLiteral("Scale"), 2 },
                                   { QStringLiteral("Empty"), QVariantMap() },
                                   { QString(), QVariant() } };
    // The type has its own column because equality between variants converts numbers: int 0 equals
    // qint64 0, so comparing values alone would miss a wrong type.
    const struct
    {
        QVariant value;
        QVariant expected;
        QMetaType::Type type;
    } cases[] = {
        { QVariant(), QVariant(), QMetaType::UnknownType },
        { QVariant::fromValue(nullptr), QVariant(), QMetaType::UnknownType },
        { true, true, QMetaType::Bool },
        { false, false, QMetaType::Bool },
        { 0, qint64(0), QMetaType::LongLong },
        { -7, qint64(-7), QMetaType::LongLong },
        { std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), QMetaType::LongLong },
        { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min(), QMetaType::LongLong },
        { quint64(5), qint64(5), QMetaType::LongLong },
        { 1.5, 1.5, QMetaType::Double },
        { 1.5f, 1.5, QMetaType::Double },
        { -0.0, -0.0, QMetaType::Double },
        { QString(), QString(), QMetaType::QString },
        { QStringLiteral("Caf\u00e9 \U0001F600"), QStringLiteral("Caf\u00e9 \U0001F600"), QMetaType::QString },
        { QStringLiteral("del\u007f"), QStringLiteral("del\u007f"), QMetaType::QString },
        { QStringLiteral("pad\u0080"), QStringLiteral("pad\u0080"), QMetaType::QString },
        // Its low byte is an ASCII letter; the value behind it must still follow it.
        { QVariantList { QStringLiteral("\u0141odz"), qint64(3) }, QVariantList { QStringLiteral("\u0141odz"), qint64(3) },
          QMetaType::QVariantList },
        { QString(64, u'a'), QString(64, u'a'), QMetaType::QString },
        { QString(65, u'b'), QString(65, u'b'), QMetaType::QString },
        { QByteArray(), QByteArray(), QMetaType::QByteArray },
        { binary, binary, QMetaType::QByteArray },
        { date, date, QMetaType::QDateTime },
        { QDateTime::fromMSecsSinceEpoch(-86400000, Qt::UTC), QDateTime::fromMSecsSinceEpoch(-86400000, Qt::UTC),
          QMetaType::QDateTime },
        { QVariantList(), QVariantList(), QMetaType::QVariantList },
        { QStringList { QStringLiteral("a"), QStringLiteral("b") },
          QVariantList { QStringLiteral("a"), QStringLiteral("b") }, QMetaType::QVariantList },
        { dictionary, dictionary, QMetaType::QVariantMap },
        { QVariantHash { { QStringLiteral("k"), 1 } }, QVariantMap { { QStringLiteral("k"), qint64(1) } }, QMetaType::QVariantMap },
        { nested(wire::kMaximumDepth), nested(wire::kMaximumDepth), QMetaType::QVariantList },
    };
    for (const auto &c : cases) {
        const std::optional<QVariant> decoded = roundTrip(c.value);
        // Must stop the test here, since the next lines dereference the optional.
        ASSERT_TRUE(decoded) << c.value.typeName();
        EXPECT_EQ(decoded->metaType().id(), int(c.type)) << c.value.typeName();
        EXPECT_EQ(*decoded, c.expected) << c.value.typeName();
    }
    // A date keeps its instant and comes back in UTC.
    EXPECT_EQ(roundTrip(date.toLocalTime())->toDateTime().timeSpec(), Qt::UTC);
    // -0.0 equals 0.0, so the comparison in the table cannot see a lost sign.
    EXPECT_TRUE(std::signbit(roundTrip(-0.0)->toDouble()));
    // NaN is not equal even to itself and so cannot be a case in the table.
    EXPECT_TRUE(std::isnan(roundTrip(std::nan(""))->toDouble()));
}

TEST(WireWriter, RefusesValuesWithoutPropertyListForm)
{
    // The QPoint inside a map inside a list shows that contents are checked at every level. The
    // largest quint64 does not fit in qint64, whereas quint64(5) in the round trip above does. Too
    // many elements are told apart from too much depth by a code of their own.
    const struct
    {
        QVariant value;
        LinkErrorCode code;
    } cases[] = {
        { QPoint(1, 2), LinkErrorCode::NotPropertyList },
        { QUrl(QStringLiteral("file:///tmp")), LinkErrorCode::NotPropertyList },
        { QVariantList { 1, QVariantMap { { QStringLiteral("p"), QPoint() } } }, LinkErrorCode::NotPropertyList },
        { QDateTime(), LinkErrorCode::NotPropertyList },
        { std::numeric_limits<quint64>::max(), LinkErrorCode::NotPropertyList },
        { nested(wire::kMaximumDepth + 1), LinkErrorCode::NotPropertyList },
        { QVariantList(wire::kMaximumElementCount + 1), LinkErrorCode::MessageTooLarge },
    };
    // Only the returned error is examined. What the buffer holds after a refusal is left open, so
    // nothing here allows a caller to use it.
    for (const auto &c : cases) {
        QByteArray bytes;
        const Error error = WireWriter(bytes).writeValue(c.value);
        EXPECT_TRUE(isLinkError(error, c.code)) << c.value.typeName() << ": " << error.localizedDescription().toStdString();
    }
}
