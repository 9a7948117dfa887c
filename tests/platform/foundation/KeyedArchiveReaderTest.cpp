/*
 * Feeds archives built by hand to the reader and checks what comes out. An archive is a flat list
 * of objects that refer to one another by their position, with "$null" at 0 and a "$class"
 * reference from each wrapped object to a class record. The numbers in these tests are therefore
 * positions in the lists beside them, and inserting an object shifts the references to those after
 * it. Accepted archives come back as plain Qt values; the others must fail with the code that fits
 * the kind of fault.
 */
#include "platform/foundation/KeyedArchiveReader.h"

#include "platform/foundation/PropertyList.h"
#include "testsupport/KeyedArchiveFixture.h"

#include <QDateTime>
#include <gtest/gtest.h>

using platform::KeyedArchiveReader;
using testsupport::archivedClass;
using testsupport::archivedReference;
using testsupport::keyedArchiveOfObjects;

namespace {

// The map is taken by value, so the entry is added to a copy. The index is the position of the
// class record in the archive's object list, which may come later in the list.
QVariantMap classed(QVariantMap object, qint64 classIndex)
{
    object.insert(QStringLiteral("$class"), archivedReference(classIndex));
    return object;
}

// Builds the form in which arrays and dictionaries hold their contents: references to positions,
// not the values themselves.
QVariantList references(std::initializer_list<qint64> indexes)
{
    QVariantList list;
    for (const qint64 index : indexes)
        list.append(archivedReference(index));
    return list;
}

} // namespace

TEST(KeyedArchiveReader, ReadsThePlainValuesAnArchiverWrites)
{
    // The time ends in a quarter of a second, so a reader that drops fractions fails the
    // comparison.
    const QDateTime taken = QDateTime::fromMSecsSinceEpoch(1700000000250, Qt::UTC);
    const QVariantMap record {
        { QStringLiteral("Image"), QByteArray("\x89PNG\r\n\x1a\n-picture-", 17) },
        { QStringLiteral("Taken"), taken },
        { QStringLiteral("Tags"), QVariantList { QStringLiteral("beach"), qint64(7), 2.5, true } },
        { QStringLiteral("Place"), QVariantMap { { QStringLiteral("City"), QStringLiteral("Åre") } } },
    };
    const auto read = KeyedArchiveReader::read(testsupport::keyedArchive(record));
    ASSERT_TRUE(read) << qPrintable(read.error().localizedDescription());
    EXPECT_EQ(read->toMap(), record);
    EXPECT_EQ(read->toMap().value(QStringLiteral("Taken")).toDateTime(), taken);
}

TEST(KeyedArchiveReader, ReadsTheMutableClassesByTheirChains)
{
    // 1 dictionary, 2 key, 3 string, 4 data, 5 array, 6.. class records.
    const QVariantList objects {
        QStringLiteral("$null"),
        classed({ { QStringLiteral("NS.keys"), references({ 2 }) }, { QStringLiteral("NS.objects"), references({ 5 }) } }, 6),
        QStringLiteral("Items"),
        classed({ { QStringLiteral("NS.string"), QStringLiteral("typed") } }, 7),
        classed({ { QStringLiteral("NS.data"), QByteArray("\x01\x02", 2) } }, 8),
        classed({ { QStringLiteral("NS.objects"), references({ 3, 4 }) } }, 9),
        archivedClass({ QStringLiteral("NSMutableDictionary"), QStringLiteral("NSDictionary"), QStringLiteral("NSObject") }),
        archivedClass({ QStringLiteral("NSMutableString"), QStringLiteral("NSString"), QStringLiteral("NSObject") }),
        archivedClass({ QStringLiteral("NSMutableData"), QStringLiteral("NSData"), QStringLiteral("NSObject") }),
        archivedClass({ QStringLiteral("NSMutableArray"), QStringLiteral("NSArray"), QStringLiteral("NSObject") }),
    };
    // Reading starts at object 1. Its key is object 2, "Items", and its value is object 5, the
    // array of objects 3 and 4, which unwrap to "typed" and the two bytes. Each class record lists
    // the mutable class first and its plain parent after it.
    const auto read = KeyedArchiveReader::read(keyedArchiveOfObjects(objects, 1));
    ASSERT_TRUE(read) << qPrintable(read.error().localizedDescription());
    const QVariantList expected { QStringLiteral("typed"), QByteArray("\x01\x02", 2) };
    EXPECT_EQ(read->toMap(), (QVariantMap { { QStringLiteral("Items"), expected } }));
}

TEST(KeyedArchiveReader, RefusesAnythingButPlainValues)
{
    // These two class records are shared by the cases below; each case puts one at the position
    // its objects name as their class.
    const QVariantMap dictionaryClass = archivedClass({ QStringLiteral("NSDictionary"), QStringLiteral("NSObject") });
    const QVariantMap arrayClass = archivedClass({ QStringLiteral("NSArray"), QStringLiteral("NSObject") });
    const auto array = [](std::initializer_list<qint64> items, qint64 classIndex) {
        return classed({ { QStringLiteral("NS.objects"), references(items) } }, classIndex);
    };
    // Builds a chain in which the array at position n holds only the one at n + 1, with kMaxDepth
    // + 1 arrays around the text "bottom": one level more than is allowed.
    QVariantList deep { QStringLiteral("$null") };
    for (int level = 1; level <= KeyedArchiveReader::kMaxDepth + 1; ++level)
        deep.append(array({ level + 1 }, 0)); // the class index is mended below
    deep.append(QStringLiteral("bottom"));
    // The class record is appended last, so its position is known only now. The arrays are then
    // rebuilt with it. Nothing may be appended between taking this size and appending the record,
    // or they would point at the wrong object.
    const qint64 deepClass = deep.size();
    for (int level = 1; level <= KeyedArchiveReader::kMaxDepth + 1; ++level)
        deep[level] = array({ level + 1 }, deepClass);
    deep.append(arrayClass);
    // Every level holds the one below twice: 2^30 values from 32 objects.
    QVariantList doubling { QStringLiteral("$null") };
    // Levels 1 to 30 take positions 1 to 30, the leaf takes 31 and the class record 32, which is
    // why 32 can be written here directly. No array contains itself, so a check for cycles alone
    // would not stop this one.
    for (int level = 1; level <= 30; ++level)
        doubling.append(array({ level + 1, level + 1 }, 32));
    doubling.append(QStringLiteral("leaf"));
    doubling.append(arrayClass);

    struct Case
    {
        const char *what;
        QByteArray archive;
        qint64 code;
    };
    // Each archive differs from a valid one in the way its label says. Listing NSDictionary as a
    // parent does not make EvilDictionary acceptable. Position 9 lies past a list of three
    // objects, while position 0 exists but is "$null", which an array may not hold. In the
    // dictionary case, object 2 is the number 4 and serves as both key and value. The XML list
    // names the right archiver, yet its format alone rules it out.
    const QList<Case> cases = {
        { "a class outside the list",
          keyedArchiveOfObjects({ QStringLiteral("$null"), classed({ { QStringLiteral("NS.relative"), QStringLiteral("file:///etc/passwd") } }, 2),
                                  archivedClass({ QStringLiteral("NSURL"), QStringLiteral("NSObject") }) },
                                1),
          KeyedArchiveReader::UnsupportedClassError },
        { "a subclass of an allowed class",
          keyedArchiveOfObjects({ QStringLiteral("$null"), classed({ { QStringLiteral("NS.keys"), QVariantList() }, { QStringLiteral("NS.objects"), QVariantList() } }, 2),
                                  archivedClass({ QStringLiteral("EvilDictionary"), QStringLiteral("NSDictionary"), QStringLiteral("NSObject") }) },
                                1),
          KeyedArchiveReader::UnsupportedClassError },
        { "the root class alone",
          keyedArchiveOfObjects({ QStringLiteral("$null"), classed({}, 2), archivedClass({ QStringLiteral("NSObject") }) }, 1),
          KeyedArchiveReader::UnsupportedClassError },
        { "an array holding itself", keyedArchiveOfObjects({ QStringLiteral("$null"), array({ 1 }, 2), arrayClass }, 1),
          KeyedArchiveReader::MalformedArchiveError },
        { "a reference past the objects", keyedArchiveOfObjects({ QStringLiteral("$null"), array({ 9 }, 2), arrayClass }, 1),
          KeyedArchiveReader::MalformedArchiveError },
        { "an empty entry in an array", keyedArchiveOfObjects({ QStringLiteral("$null"), array({ 0 }, 2), arrayClass }, 1),
          KeyedArchiveReader::MalformedArchiveError },
        { "a dictionary whose key is a number",
          keyedArchiveOfObjects({ QStringLiteral("$null"), classed({ { QStringLiteral("NS.keys"), references({ 2 }) }, { QStringLiteral("NS.objects"), references({ 2 }) } }, 3),
                                  qint64(4), dictionaryClass },
                                1),
          KeyedArchiveReader::MalformedArchiveError },
        { "nesting past the limit", keyedArchiveOfObjects(deep, 1), KeyedArchiveReader::MalformedArchiveError },
        { "shared references that expand without end", keyedArchiveOfObjects(doubling, 1), KeyedArchiveReader::MalformedArchiveError },
        { "another archiver", keyedArchiveOfObjects({ QStringLiteral("$null"), QStringLiteral("x") }, 1, QStringLiteral("NSArchiver")),
          KeyedArchiveReader::NotAnArchiveError },
        { "an XML property list",
          platform::PropertyList::write(QVariantMap { { QStringLiteral("$archiver"), QStringLiteral("NSKeyedArchiver") } },
                                        platform::PropertyList::Format::Xml)
              .valueOr({}),
          KeyedArchiveReader::NotAnArchiveError },
        { "no property list at all", QByteArray("bplist00 but nothing more"), KeyedArchiveReader::NotAnArchiveError },
    };
    for (const Case &c : cases) {
        const auto read = KeyedArchiveReader::read(c.archive);
        // Must be fatal, as error() is read next and an accepted archive has none. The test then
        // stops at that case, whereas a wrong domain or code lets the remaining cases run.
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error().domain(), platform::kKeyedArchiveErrorDomain) << c.what;
        EXPECT_EQ(read.error().code(), c.code) << c.what << ": " << qPrintable(read.error().localizedDescription());
    }
}
