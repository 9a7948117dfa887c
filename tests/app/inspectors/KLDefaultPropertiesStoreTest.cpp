/*
 * Checks how panel defaults are saved and read under a path of the form "group.section". A saved
 * entry lies in the user defaults as nested maps, with its colours as texts and their keys listed
 * apart, and the store turns it back into plain properties. Reading prefers the saved entry, adds
 * missing factory keys when the two versions differ, and falls back to the factory entry when
 * nothing is saved. Most tests hand the store a factory map of their own, often an empty one, so
 * that the source of each value is known.
 */
#include "app/inspectors/KLDefaultPropertiesStore.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Color.h"

#include "testsupport/TemporaryHome.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using platform::Color;

QVariant colour(double red, double green, double blue, double alpha)
{
    return QVariant::fromValue(Color { red, green, blue, alpha });
}

// A factory entry in the resource's form.
QVariantMap factoryEntry(const QVariantMap &style, const QVariant &version, const QStringList &colourKeys = {})
{
    QVariantMap entry { { kStylePropertyKey, style } };
    // An invalid version leaves the key out altogether, which is how the merge cases get a factory
    // entry without a version. In the same way an entry without colours gets no map of types.
    if (version.isValid())
        entry.insert(kVersionKey, version);
    QVariantMap types;
    // The keys of this map mark which style values are colours; the values themselves stay texts.
    for (const QString &key : colourKeys)
        types.insert(key, QStringLiteral("NSCalibratedRGBColor"));
    if (!types.isEmpty())
        entry.insert(kTypeKeysKey, types);
    return entry;
}

QVariantMap factoryWith(const QString &group, const QString &section, const QVariantMap &entry)
{
    // These two levels are what a key path names: "KLLinePropertiesHandler.kProperties" leads to
    // the group and then to the section in it.
    return { { group, QVariantMap { { section, entry } } } };
}

// The file the program's user defaults are kept in.
QString defaultsFile()
{
    const QDir folder(testsupport::currentHome().configPath() + QStringLiteral("/pixmosa"));
    const QStringList files = folder.entryList({ QStringLiteral("*.plist") }, QDir::Files);
    // Empty as long as no property list has been written to the folder, so callers check the path
    // before they read from it.
    return files.isEmpty() ? QString() : folder.filePath(files.first());
}

TEST(KLDefaultPropertiesStore, StoresColoursAsTextsAndReadsThemBack)
{
    // The empty factory map is passed on purpose: the default constructor reads the bundle's
    // defaults, and a value from there could hide a failed save.
    KLDefaultPropertiesStore store { QVariantMap() };
    const QVariantMap properties { { QStringLiteral("kStrokeColorKey"), colour(0.5, 0.25, 0, 1) },
                                   { QStringLiteral("kSolidColorKey"), colour(1, 1, 1, 0.5) },
                                   { QStringLiteral("kStrokeWidthKey"), 4 } };
    store.saveProperties(properties, QStringLiteral("KLShapePropertiesHandler.kProperties"));

    // Goes past the store to the user defaults, to see the stored form itself: the group, the
    // section, and in it one map for the style and one for the types.
    const QVariantMap entry = KLUserDefaults::valueForKey(kDefaultPropertiesKey)
                                  .toMap()
                                  .value(QStringLiteral("KLShapePropertiesHandler"))
                                  .toMap()
                                  .value(QStringLiteral("kProperties"))
                                  .toMap();
    const QVariantMap style = entry.value(kStylePropertyKey).toMap();
    // Red, green, blue and alpha, parted by spaces and without padding: 0 is written as "0", not
    // "0.0".
    EXPECT_EQ(style.value(QStringLiteral("kStrokeColorKey")).toString(), QStringLiteral("0.5 0.25 0 1"));
    EXPECT_EQ(style.value(QStringLiteral("kStrokeWidthKey")).toLongLong(), 4);
    // The width is no colour and so is not listed. A QVariantMap keeps its keys sorted, so
    // kSolidColorKey comes first although it was saved second.
    EXPECT_EQ(entry.value(kTypeKeysKey).toMap().keys(),
              (QStringList { QStringLiteral("kSolidColorKey"), QStringLiteral("kStrokeColorKey") }));

    const QVariantMap read = store.propertiesForKeyPath(QStringLiteral("KLShapePropertiesHandler.kProperties"));
    EXPECT_EQ(read.value(QStringLiteral("kStrokeColorKey")).value<Color>(), (Color { 0.5, 0.25, 0, 1 }));
    EXPECT_EQ(read.value(QStringLiteral("kSolidColorKey")).value<Color>(), (Color { 1, 1, 1, 0.5 }));
    EXPECT_EQ(read.value(QStringLiteral("kStrokeWidthKey")).toLongLong(), 4);
}

TEST(KLDefaultPropertiesStore, KeepsTheOtherSectionsAndGroupsAndStoresNoTypesWithoutColours)
{
    KLDefaultPropertiesStore store { QVariantMap() };
    // The second save goes to another section of the same group and the third to another group. A
    // save that replaced more than its own section would lose one of the earlier ones, which the
    // checks below would show.
    store.saveProperties({ { QStringLiteral("kArrowKey"), 2 } }, QStringLiteral("KLArrowPropertiesHandler.kProperties"));
    store.saveProperties({ { QStringLiteral("kShadowBlurkey"), 3.0 } },
                         QStringLiteral("KLArrowPropertiesHandler.kShadowProperty"));
    store.saveProperties({ { QStringLiteral("kLineTypeKey"), 1 } }, QStringLiteral("KLLinePropertiesHandler.kProperties"));

    const QVariantMap groups = KLUserDefaults::valueForKey(kDefaultPropertiesKey).toMap();
    const QVariantMap arrow = groups.value(QStringLiteral("KLArrowPropertiesHandler")).toMap();
    EXPECT_EQ(arrow.keys(), (QStringList { QStringLiteral("kProperties"), QStringLiteral("kShadowProperty") }));
    EXPECT_FALSE(arrow.value(QStringLiteral("kProperties")).toMap().contains(kTypeKeysKey));
    EXPECT_TRUE(groups.contains(QStringLiteral("KLLinePropertiesHandler")));
    EXPECT_EQ(store.propertiesForKeyPath(QStringLiteral("KLArrowPropertiesHandler.kProperties"))
                  .value(QStringLiteral("kArrowKey"))
                  .toLongLong(),
              2);
}

// The saved defaults are in the file the next run reads, and what another
// run wrote there is what the store answers.
TEST(KLDefaultPropertiesStore, SavedDefaultsSurviveARestart)
{
    KLDefaultPropertiesStore store { QVariantMap() };
    store.saveProperties({ { QStringLiteral("kStrokeColorKey"), colour(0, 0, 1, 1) },
                           { QStringLiteral("kStrokeWidthKey"), 7 } },
                         QStringLiteral("KLLinePropertiesHandler.kProperties"));
    const QString path = defaultsFile();
    ASSERT_FALSE(path.isEmpty());
    // Nothing is synchronized between the save and this read, so saveProperties() itself has to
    // have brought the values to the disk.
    platform::Result<QVariant> onDisk = platform::PropertyList::readFile(path);
    ASSERT_TRUE(onDisk.ok());
    QVariantMap file = onDisk.value().toMap();
    QVariantMap groups = file.value(kDefaultPropertiesKey).toMap();
    const QVariantMap line = groups.value(QStringLiteral("KLLinePropertiesHandler")).toMap();
    QVariantMap entry = line.value(QStringLiteral("kProperties")).toMap();
    EXPECT_EQ(entry.value(kStylePropertyKey).toMap().value(QStringLiteral("kStrokeColorKey")).toString(),
              QStringLiteral("0 0 1 1"));

    // Another run changes the width in the file.
    QVariantMap style = entry.value(kStylePropertyKey).toMap();
    // toMap() answers copies, so changing the style alone would not reach the file. The change is
    // put back level by level: the style into the entry, the entry into its group, the group into
    // the file's map.
    style.insert(QStringLiteral("kStrokeWidthKey"), 9);
    entry.insert(kStylePropertyKey, style);
    groups.insert(QStringLiteral("KLLinePropertiesHandler"), QVariantMap { { QStringLiteral("kProperties"), entry } });
    file.insert(kDefaultPropertiesKey, groups);
    // Both calls answer with an error if there is one, so false means that they succeeded.
    ASSERT_FALSE(platform::PropertyList::writeFile(path, file, platform::PropertyList::Format::Binary));
    ASSERT_FALSE(platform::UserDefaults::standardUserDefaults().synchronize());

    const KLDefaultPropertiesStore restarted { QVariantMap() };
    const QVariantMap read = restarted.propertiesForKeyPath(QStringLiteral("KLLinePropertiesHandler.kProperties"));
    // The width saved through the store was 7, so 9 can come from the edited file alone. The
    // colour was carried along unchanged and still has to be read as a colour.
    EXPECT_EQ(read.value(QStringLiteral("kStrokeWidthKey")).toLongLong(), 9);
    EXPECT_EQ(read.value(QStringLiteral("kStrokeColorKey")).value<Color>(), (Color { 0, 0, 1, 1 }));
}

// A pair of versions and whether reading merges the two entries. An invalid QVariant stands for an
// entry without a version.
struct MergeCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores, as GoogleTest demands.
    const char *name;
    QVariant storedVersion;
    QVariant factoryVersion;
    bool merges;
};

class KLDefaultPropertiesMerge : public testing::TestWithParam<MergeCase>
{
};

// A stored entry of another version takes the factory keys it lacks; the
// keys it has keep the user's values.
TEST_P(KLDefaultPropertiesMerge, TakesTheNewFactoryKeysOnAnyVersionChange)
{
    const MergeCase &test = GetParam();
    const QString keyPath = QStringLiteral("KLArrowPropertiesHandler.kProperties");
    KLDefaultPropertiesStore store(factoryWith(
        QStringLiteral("KLArrowPropertiesHandler"), QStringLiteral("kProperties"),
        factoryEntry({ { QStringLiteral("kStrokeWidthKey"), 5 },
                       { QStringLiteral("kStrokeColorKey"), QStringLiteral("0.1 0.7 1 1") },
                       { QStringLiteral("kDoubleEndedKey"), true } },
                     test.factoryVersion, { QStringLiteral("kStrokeColorKey") })));
    // The stored entry has the width alone, with 12 against the factory's 5, so the width shows
    // whose value wins, and kDoubleEndedKey, which the factory alone has, shows whether a merge
    // took place.
    QVariantMap stored { { QStringLiteral("kStrokeWidthKey"), 12 } };
    if (test.storedVersion.isValid())
        stored.insert(kVersionKey, test.storedVersion);
    store.saveProperties(stored, keyPath);
    // Taken after the save and compared at the end: the merged keys are in the answer alone, while
    // the stored entry keeps its old version and its missing keys.
    const QVariant before = KLUserDefaults::valueForKey(kDefaultPropertiesKey);

    const QVariantMap read = store.propertiesForKeyPath(keyPath);
    EXPECT_EQ(read.value(QStringLiteral("kStrokeWidthKey")).toLongLong(), 12);
    EXPECT_EQ(read.contains(QStringLiteral("kDoubleEndedKey")), test.merges);
    if (test.merges) {
        // The factory holds this colour as the text "0.1 0.7 1 1". Getting a Color back shows that
        // the merge takes over the key's type along with its value.
        EXPECT_EQ(read.value(QStringLiteral("kStrokeColorKey")).value<Color>(), (Color { 0.1, 0.7, 1, 1 }));
        EXPECT_EQ(read.value(kVersionKey), test.factoryVersion);
    } else {
        // Without a merge the stored version is answered as it is; for "StoredWithout" both sides
        // are invalid variants, which compare equal.
        EXPECT_EQ(read.value(kVersionKey), test.storedVersion);
    }
    EXPECT_EQ(KLUserDefaults::valueForKey(kDefaultPropertiesKey), before) << "reading writes nothing";
}

// The versions are compared for being different, not for their order: 1 against 2 and 3 against 2
// both merge. If either side has no version, nothing is merged.
INSTANTIATE_TEST_SUITE_P(
    Versions, KLDefaultPropertiesMerge,
    testing::Values(MergeCase { "Newer", QStringLiteral("1"), QStringLiteral("2"), true },
                    MergeCase { "Older", QStringLiteral("3"), QStringLiteral("2"), true },
                    MergeCase { "Equal", QStringLiteral("2"), QStringLiteral("2"), false },
                    MergeCase { "StoredWithout", QVariant(), QStringLiteral("2"), false },
                    MergeCase { "FactoryWithout", QStringLiteral("1"), QVariant(), false }),
    [](const testing::TestParamInfo<MergeCase> &param) { return std::string(param.param.name); });

TEST(KLDefaultPropertiesStore, FallsBackToTheFactoryAndToNothing)
{
    const KLDefaultPropertiesStore store(
        factoryWith(QStringLiteral("KLLinePropertiesHandler"), QStringLiteral("kProperties"),
                    factoryEntry({ { QStringLiteral("kLineTypeKey"), 3 } }, QStringLiteral("1"))));
    const QVariantMap factory = store.propertiesForKeyPath(QStringLiteral("KLLinePropertiesHandler.kProperties"));
    EXPECT_EQ(factory.value(QStringLiteral("kLineTypeKey")).toLongLong(), 3);
    // The factory entry keeps its version beside the style map, yet the answer has it among the
    // properties.
    EXPECT_EQ(factory.value(kVersionKey).toString(), QStringLiteral("1"));
    // A group found neither in the user defaults nor in the factory gives an empty map, not an
    // error.
    EXPECT_TRUE(store.propertiesForKeyPath(QStringLiteral("KLNoSuchHandler.kProperties")).isEmpty());
}

// The program's own factory defaults hold a text font that exists here.
TEST(KLDefaultPropertiesStore, ReadsTheBundleResource)
{
    // Without an argument the store takes its factory defaults from the bundle.
    const KLDefaultPropertiesStore store;
    const QVariantMap text = store.propertiesForKeyPath(QStringLiteral("KLDefaultTextPropertiesHandler.kProperties"));
    EXPECT_EQ(text.value(QStringLiteral("kFontNameKey")).toString(), QStringLiteral("DejaVuSans"));
    EXPECT_TRUE(text.value(QStringLiteral("kTextColorKey")).canConvert<Color>());
    EXPECT_FALSE(store.propertiesForKeyPath(QStringLiteral("KLArrowPropertiesHandler.kShadowProperty")).isEmpty());
}

} // namespace
