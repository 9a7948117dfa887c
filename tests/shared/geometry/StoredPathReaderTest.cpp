/*
 * Checks StoredPathReader, which builds a path from elements handed over one by one, against
 * loadPathWithDictionary, which reads the same elements from a dictionary. The helpers put one
 * list of StoredElement into both forms, under the same keys. A reader is started with the
 * expected count and delivers the path from the call that reaches it; after that it needs a new
 * start.
 */
#include "shared/geometry/StoredPathReader.h"

#include "shared/geometry/BezierPathConvertor.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

namespace {

using geometrytest::describe;
using platform::BezierPath;
using platform::XmlAttributes;

// An element as stored text: its kind and its points, both unparsed, so that tests can also hold
// malformed values.
struct StoredElement
{
    QString type;
    QStringList points;
};

XmlAttributes attributesOf(const StoredElement &element)
{
    XmlAttributes attributes;
    attributes.set(geometry::kElementType, element.type);
    // Points are matched to keys by position, so an element must not have more points than
    // kPointKeys has entries; the longest used here has three.
    for (qsizetype index = 0; index < element.points.size(); ++index)
        attributes.set(geometry::kPointKeys[index], element.points.at(index));
    return attributes;
}

QVariantMap dictionaryOf(const QString &count, const QList<StoredElement> &elements)
{
    QVariantList records;
    for (const StoredElement &element : elements) {
        QVariantMap record { { geometry::kElementType, element.type } };
        for (qsizetype index = 0; index < element.points.size(); ++index)
            record.insert(geometry::kPointKeys[index], element.points.at(index));
        records.append(record);
    }
    return { { geometry::kElementCount, count }, { geometry::kPathElements, records } };
}

// The path the reader delivers after the last element; nothing when none.
std::optional<BezierPath> readElementByElement(const QString &count, const QList<StoredElement> &elements)
{
    geometry::StoredPathReader reader;
    reader.start(count);
    std::optional<BezierPath> path;
    for (const StoredElement &element : elements)
        path = reader.addElement(attributesOf(element));
    return path;
}

// Read one element at a time, a path comes out as the whole dictionary reads.
TEST(StoredPathReader, ReadsEachElementAsTheDictionaryReadsIt)
{
    // Besides a plain path these hold kinds with blanks, signs or trailing words, unknown kinds,
    // points that are missing or unreadable, lines before any move, and a number too large for an
    // integer. No expected path is written down: whatever the dictionary loader makes of them is
    // the standard.
    const QList<QList<StoredElement>> cases {
        { { "0", { "{1, 2}" } }, { "1", { "{3, 4}" } }, { "2", { "{5, 6}", "{7, 8}", "{9, 10}" } }, { "3", {} } },
        { { " 0", { "{1, 1}" } }, { "+1", { "{2, 2}" } }, { "\t1 line", { "{3, 3}" } }, { "-0", { "{4, 4}" } } },
        { { "0", { "{1, 1}" } }, { "7", { "{9, 9}" } }, { "line", { "{9, 9}" } }, { "", { "{9, 9}" } }, { "-1", { "{9, 9}" } } },
        { { "0", {} }, { "1", { "{nan, x}" } }, { "2", { "{1, 1}" } } },
        { { "1", { "{5, 5}" } }, { "3", {} }, { "0", { "{6, 6}" } } },
        { { "99999999999999999999", { "{1, 2}" } }, { "1", { "{3, 4}" } } },
    };
    for (const QList<StoredElement> &elements : cases) {
        // Counts the elements with unknown kinds too. The reader has to tally them as well, or it
        // would not reach the count and would deliver nothing.
        const QString count = QString::number(elements.size());
        BezierPath whole;
        geometry::loadPathWithDictionary(whole, dictionaryOf(count, elements));
        const std::optional<BezierPath> read = readElementByElement(count, elements);
        ASSERT_TRUE(read.has_value()) << describe(whole);
        EXPECT_EQ(describe(*read), describe(whole));
    }
}

TEST(StoredPathReader, DeliversOnlyAtTheCountAndThenStartsOver)
{
    const StoredElement move { "0", { "{1, 2}" } };
    const StoredElement line { "1", { "{3, 4}" } };
    // Two elements are given each time. A count of 3 is not reached, and an empty, zero, negative
    // or unreadable count delivers nothing.
    for (const char *count : { "", "0", "-2", "3", "x" })
        EXPECT_FALSE(readElementByElement(QString::fromLatin1(count), { move, line })) << count;

    geometry::StoredPathReader reader;
    EXPECT_FALSE(reader.isStarted());
    // The leading number is used and the text around it ignored, so this means 2.
    reader.start(QStringLiteral(" 2 elements"));
    EXPECT_TRUE(reader.isStarted());
    EXPECT_FALSE(reader.addElement(attributesOf(move)));
    const std::optional<BezierPath> first = reader.addElement(attributesOf(line));
    ASSERT_TRUE(first);
    EXPECT_EQ(describe(*first), "M 1 2 L 3 4");
    // A complete path leaves nothing behind: the next one needs its count.
    EXPECT_FALSE(reader.isStarted());
    EXPECT_FALSE(reader.addElement(attributesOf(line)));
    reader.start(QStringLiteral("1"));
    // Delivery needs the tally to equal the count, not to pass it: the line read before the start
    // was element 1, so this move is element 2 against a count of 1.
    EXPECT_FALSE(reader.addElement(attributesOf(move))) << "the element read without a count still counts";
}

} // namespace
