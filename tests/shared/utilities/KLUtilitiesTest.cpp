/*
 * Covers a broad set of free helper functions: fitting rectangles and sizes, line geometry, text
 * height, dates, bundle lookups, system facts and recording paths. The geometry runs as tables of
 * rows that carry a function pointer, so one test body serves several functions. Bundle tests
 * write small Info.plist files below the temporary home folder and point the process-wide main
 * bundle at them, then put the old path back. The other tests call the functions directly and also
 * check their results for empty or invalid input.
 */
#include "shared/utilities/KLUtilities.h"

#include "testsupport/CaseTest.h"
#include "testsupport/TemporaryHome.h"

#include "platform/foundation/Bundle.h"
#include "shared/appservices/KLAppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct RectCase
{
    const char *name;
    // The function under test is part of the row, so variants with the same signature share one
    // table.
    QRectF (*function)(const QRectF &, const QRectF &);
    QRectF content;
    QRectF bounds;
    QRectF expected;
};

using RectFitting = testsupport::CaseTest<RectCase>;

TEST_P(RectFitting, GivesExpectedRect)
{
    const RectCase &c = GetParam();
    // QRectF compares with a small tolerance, which absorbs rounding in fractional sizes such as
    // 200.0 / 3.0.
    EXPECT_EQ(c.function(c.content, c.bounds), c.expected) << c.name;
}

// In the first row the scale is min(200 / 400, 200 / 300) = 0.5, giving 200 by 150 and y = 20 +
// (200 - 150) / 2 = 45; the absolute variant leaves out the bounds origin, so y is 25. Flooring
// comes before centring: 3 by 2 becomes 10 by 6, and y is (10 - 6) / 2 = 2. The overflow row
// scales by width alone to a height of 66.67, so y is -8.33, floored to -9; v2 refits to the
// height of 50 and floors x from 12.5 to 12.
INSTANTIATE_TEST_SUITE_P(Table, RectFitting,
                         testing::Values(RectCase { "fit landscape, centred vertically", AspectFitRect, { 0, 0, 400, 300 }, { 10, 20, 200, 200 }, { 10, 45, 200, 150 } },
                                         RectCase { "absolute fit is relative to bounds", AbsoluteAspectFitRect, { 0, 0, 400, 300 }, { 10, 20, 200, 200 }, { 0, 25, 200, 150 } },
                                         RectCase { "fit floors the size and origin", AspectFitRect, { 0, 0, 3, 2 }, { 0, 0, 10, 10 }, { 0, 2, 10, 6 } },
                                         RectCase {
                                             "fit enlarges small content", AspectFitRect, { 5, 5, 10, 20 }, { 0, 0, 100, 100 }, { 25, 0, 50, 100 } },
                                         RectCase { "max dimension portrait", AspectFitMaxDimensionToRect, { 0, 0, 100, 400 }, { 0, 0, 200, 200 }, { 75, 0, 50, 200 } },
                                         RectCase { "max dimension may overflow", AspectFitMaxDimensionToRect, { 0, 0, 300, 200 }, { 0, 0, 100, 50 }, { 0, -9, 100, 200.0 / 3.0 } },
                                         RectCase { "v2 corrects the overflow", AspectFitMaxDimensionToRect_v2, { 0, 0, 300, 200 }, { 0, 0, 100, 50 }, { 12, 0, 75, 50 } },
                                         RectCase { "v3 keeps the content origin", AspectFitMaxDimensionToRect_v3, { 7, 9, 300, 200 }, { 0, 0, 100, 50 }, { 7, 9, 75, 50 } },
                                         RectCase {
                                             "fill covers the bounds", AspectFillRect, { 0, 0, 400, 200 }, { 0, 0, 100, 100 }, { -50, 0, 200, 100 } },
                                         RectCase { "centre keeps the size", CenterRect, { 3, 3, 50, 20 }, { 10, 10, 100, 100 }, { 35, 50, 50, 20 } },
                                         RectCase { "zero-width content gives the empty rect", AspectFitRect, { 0, 0, 0, 100 }, { 10, 20, 200, 200 }, { 10, 20, 0, 0 } },
                                         RectCase { "zero-height content gives the empty rect", AspectFillRect, { 0, 0, 100, 0 }, { 10, 20, 200, 200 }, { 10, 20, 0, 0 } }),
                         testsupport::CaseName());

// Same scheme as the rectangle rows, for functions that return a size and no position.
struct SizeCase
{
    const char *name;
    QSizeF (*function)(QSizeF, QSizeF);
    QSizeF content;
    QSizeF target;
    QSizeF expected;
};

using SizeFitting = testsupport::CaseTest<SizeCase>;

TEST_P(SizeFitting, GivesExpectedSize)
{
    const SizeCase &c = GetParam();
    EXPECT_EQ(c.function(c.content, c.target), c.expected) << c.name;
}

// The smaller ratio wins: 300 by 100 into 60 by 10 gives min(0.2, 0.1) = 0.1, so 30 by 10. The
// viewport function caps the scale at 1, while scaleSize may enlarge, here 10 by 20 times 5. Zero
// or negative content must give an empty size, not the result of a division by zero.
INSTANTIATE_TEST_SUITE_P(Table, SizeFitting,
                         testing::Values(SizeCase { "portrait fit", aspectFitSize, { 100, 200 }, { 50, 50 }, { 25, 50 } },
                                         SizeCase { "wide fit bound by height", aspectFitSize, { 300, 100 }, { 60, 10 }, { 30, 10 } },
                                         SizeCase { "square fit", aspectFitSize, { 10, 10 }, { 40, 20 }, { 20, 20 } },
                                         SizeCase { "viewport never enlarges", scaledViewPortSize, { 100, 50 }, { 400, 400 }, { 100, 50 } },
                                         SizeCase { "viewport shrinks tall content", scaledViewPortSize, { 100, 400 }, { 200, 200 }, { 50, 200 } },
                                         SizeCase { "scale enlarges", scaleSize, { 10, 20 }, { 100, 100 }, { 50, 100 } },
                                         SizeCase { "scale of equal sizes", scaleSize, { 0, 0 }, { 0, 0 }, { 0, 0 } },
                                         SizeCase { "zero content fits to nothing", aspectFitSize, { 0, 0 }, { 50, 50 }, { 0, 0 } },
                                         SizeCase { "negative content fits to nothing", scaledViewPortSize, { -10, 5 }, { 50, 50 }, { 0, 0 } }),
                         testsupport::CaseName());

TEST(ScaledSize, LongerSideBecomesTargetAndZeroStaysFinite)
{
    EXPECT_EQ(scaledSize(400, 200, 100), QSizeF(100, 50));
    EXPECT_EQ(scaledSize(200, 400, 100), QSizeF(50, 100));
    // Dividing by the longer side would be 0 / 0 here, so zero content needs its own answer.
    EXPECT_EQ(scaledSize(0, 0, 100), QSizeF(0, 0));
}

TEST(Transforms, FitFillAndCentreMapContentIntoBounds)
{
    const QRectF content(10, 10, 200, 100);
    const QRectF bounds(0, 0, 100, 100);
    const QPointF fitOrigin = AspectFitTransform(content, bounds).toQTransform().map(content.topLeft());
    // Fit takes the smaller of the ratios 100 / 200 and 100 / 100, which is 0.5; fill below takes
    // the larger, 1.0.
    EXPECT_EQ(AspectFitTransform(content, bounds).m11(), 0.5);
    EXPECT_EQ(fitOrigin, QPointF(-5, 20));
    EXPECT_EQ(AspectFillTransform(content, bounds).m11(), 1.0);
    // The shift is half the difference in size: (100 - 200) / 2 = -50 across and (100 - 100) / 2 =
    // 0 down.
    EXPECT_EQ(CenterTransform(content, bounds).tX(), -50);
    EXPECT_EQ(CenterTransform(content, bounds).tY(), 0);
    // Content without width has no usable scale, so the identity transform comes back.
    EXPECT_EQ(AspectFitTransform({ 0, 0, 0, 10 }, bounds).toQTransform(), QTransform());
    EXPECT_EQ(NSUnitRect(), QRectF(-0.5, -0.5, 1, 1));
}

TEST(Lines, IntersectionAndValidity)
{
    EXPECT_EQ(IntersectionPoint({ 0, 0 }, { 10, 10 }, { 0, 10 }, { 10, 0 }), QPointF(5, 5));
    // Parallel lines have no crossing, which shows as a non-finite coordinate. IsvalidPoint has to
    // reject such points, as the infinity and NaN cases below check.
    const QPointF parallel = IntersectionPoint({ 0, 0 }, { 10, 0 }, { 0, 5 }, { 10, 5 });
    EXPECT_FALSE(std::isfinite(parallel.x()) && std::isfinite(parallel.y()));
    EXPECT_TRUE(IsvalidPoint({ 0, 0 }, { 10, 0 }, { 5, 0 }));
    // (20, 0) lies on the same line but beyond the end of the segment, so being collinear is not
    // enough.
    EXPECT_FALSE(IsvalidPoint({ 0, 0 }, { 10, 0 }, { 20, 0 }));
    EXPECT_FALSE(IsvalidPoint({ 0, 0 }, { 10, 0 }, { std::numeric_limits<double>::infinity(), 0 }));
    EXPECT_FALSE(IsvalidPoint({ 0, 0 }, { 10, 0 }, { std::nan(""), 0 }));
    EXPECT_EQ(Linedistance({ 0, 0 }, { 3, 4 }), 5.0);
}

TEST(Lines, SegmentFromCentreCrossesRightEdge)
{
    const QRectF rect(0, 0, 100, 50);
    EXPECT_EQ(PointIntersection({ 50, 25 }, { 150, 25 }, rect), QPointF(100, 25));
    // This segment stays inside the rectangle and crosses no edge; (0, 0) is the result for that
    // case.
    EXPECT_EQ(PointIntersection({ 10, 10 }, { 20, 20 }, rect), QPointF(0, 0));
}

TEST(Text, HeightGrowsWithWrappingAndEmptyIsZero)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 12);
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    const qreal wide = heightForStringDrawing(text, font, 10000);
    const qreal narrow = heightForStringDrawing(text, font, 60);
    // One line of a 12-point font is a little over 12 units high.
    EXPECT_GT(wide, 12);
    // The upper bound rules out a second line, so wide can serve as the height of one line below.
    EXPECT_LT(wide, 16);
    EXPECT_GT(narrow, wide * 2);
    // Empty text and a zero width both give 0 instead of the height of an empty line.
    EXPECT_EQ(heightForStringDrawing(QString(), font, 100), 0);
    EXPECT_EQ(heightForStringDrawing(text, font, 0), 0);
}

TEST(Text, TitleStringsAreSmallWhiteCentredAndKeepToOneLine)
{
    const platform::AttributedString title
        = attributedStringValue(QStringLiteral("A rather long context menu title that cannot fit"));
    const platform::TextAttributes attributes = title.attributesAt(0);
    // A single run means that the attributes read at index 0 hold for the whole title.
    ASSERT_EQ(title.runs().size(), 1u);
    EXPECT_DOUBLE_EQ(attributes.font->pointSizeF(), 11);
    EXPECT_EQ(attributes.foregroundColor, QColor(Qt::white));
    EXPECT_EQ(attributes.paragraphStyle->alignment, platform::TextAlignment::Center);
    EXPECT_DOUBLE_EQ(heightForAttributedStringDrawing(title, 40),
                     heightForAttributedStringDrawing(title, 4000))
        << "a truncated title never wraps";
}

TEST(Dates, TimeOfDayBecomesTodaysTimestamp)
{
    // The text carries no date, so today's is assumed, in local time; 03 PM becomes hour 15.
    const QDateTime expected(QDate::currentDate(), QTime(15, 4, 5));
    EXPECT_DOUBLE_EQ(timestampForDateString(QStringLiteral("03:04:05 PM")), expected.toSecsSinceEpoch());
    // Unreadable text gives 0, the same as no text.
    EXPECT_EQ(timestampForDateString(QStringLiteral("not a time")), 0.0);
    EXPECT_EQ(timestampForDateString(QString()), 0.0);
    EXPECT_FALSE(dateStringWithSystemFormat(QDateTime::currentDateTimeUtc()).isEmpty());
}

TEST(Dates, MediumDateInTheLocalesOrder)
{
    // The time of day is set to show that it does not appear in the text.
    const QDateTime date(QDate(2026, 12, 17), QTime(23, 30));
    struct Case
    {
        const char *locale;
        const char *text;
    };
    const Case cases[] = {
        { "en_US", "Dec 17, 2026" },
        { "de_DE", "17. Dez. 2026" },
        { "fr_FR", "17 déc. 2026" },
    };
    // The locale is passed in, so the result does not depend on the machine's settings. The
    // expected text is read as UTF-8 because of the accent in the French month.
    for (const Case &c : cases)
        EXPECT_EQ(dateStringWithSystemFormat(date, QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.text))
            << c.locale;
}

// A main bundle with an Info.plist of the given version and one PNG resource.
class MainBundleFixture : public testing::Test
{
protected:
    // The main bundle path is shared by the whole process, so it must be restored or later tests
    // would see this bundle.
    void TearDown() override { platform::Bundle::setMainBundlePath(mSaved); }

    // A failed ASSERT in here returns from this helper only; the calling test carries on with its
    // next line.
    void makeBundle(const QString &version)
    {
        const QString root = testsupport::currentHome().path() + QStringLiteral("/Bundle");
        // A test may build several bundles in turn, so the previous one is cleared first.
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        QFile info(root + QStringLiteral("/Info.plist"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                     "<key>CFBundleShortVersionString</key><string>")
                   + version.toUtf8() + QByteArrayLiteral("</string></dict></plist>\n"));
        // Closing flushes the plist to disk before the bundle is read.
        info.close();
        QImage image(6, 4, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        image.save(root + QStringLiteral("/mark.png"));
        // Comes last, so that the bundle is complete when its path is set.
        platform::Bundle::setMainBundlePath(root);
    }

    // Initialised when the fixture is constructed, before a test changes the path, so it holds the
    // path to restore.
    QString mSaved = platform::Bundle::mainBundle().bundlePath();
};

TEST_F(MainBundleFixture, VersionIdentifierDropsDots)
{
    makeBundle(QStringLiteral("3.0"));
    EXPECT_EQ(AppVersionIdentifier(), QStringLiteral("30"));
    makeBundle(QStringLiteral("2.3.1"));
    EXPECT_EQ(AppVersionIdentifier(), QStringLiteral("231"));
}

TEST_F(MainBundleFixture, BundleImageByNameAndType)
{
    makeBundle(QStringLiteral("1.0"));
    EXPECT_EQ(imageRefWithName(QStringLiteral("mark"), QStringLiteral("png")).size(), QSize(6, 4));
    EXPECT_TRUE(imageRefWithName(QStringLiteral("missing"), QStringLiteral("png")).isNull());
}

// A main bundle and the bundles of other programs installed beside it.
class InstalledPrograms : public testing::Test
{
protected:
    void SetUp() override
    {
        // The main bundle gets a folder inside the programs folder, because other programs are
        // looked up beside it.
        QDir().mkpath(programsFolder() + QStringLiteral("/pixmosa-capture"));
        platform::Bundle::setMainBundlePath(programsFolder() + QStringLiteral("/pixmosa-capture"));
    }
    void TearDown() override { platform::Bundle::setMainBundlePath(mSaved); }

    static QString programsFolder() { return testsupport::currentHome().path() + QStringLiteral("/share/pixmosa"); }

    // A bundle folder at path (relative to the programs folder) with the given facts.
    static void install(const QString &path, const QByteArray &infoEntries)
    {
        // The path is joined as given, so a test can also place a bundle outside the programs
        // folder with "../".
        const QString folder = programsFolder() + QLatin1Char('/') + path;
        QDir().mkpath(folder);
        QFile info(folder + QStringLiteral("/Info.plist"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + infoEntries
                   + "</dict></plist>\n");
    }

    QString mSaved = platform::Bundle::mainBundle().bundlePath();
};

TEST_F(InstalledPrograms, VersionOfTheProgramBesideTheMainBundle)
{
    install(QStringLiteral("pixmosa-editor"), "<key>CFBundleShortVersionString</key><string>4.1</string>");
    // This bundle exists but states no version, which must give the same empty result as a program
    // that is not installed.
    install(QStringLiteral("unversioned"), "<key>CFBundleIdentifier</key><string>com.pixmosa.x</string>");

    EXPECT_EQ(applicationVersion(QStringLiteral("pixmosa-editor")), QStringLiteral("4.1"));
    EXPECT_EQ(applicationVersion(QStringLiteral("unversioned")), std::nullopt);
    EXPECT_EQ(applicationVersion(QStringLiteral("not-installed")), std::nullopt);
}

TEST_F(InstalledPrograms, NamesOutsideTheProgramsFolderAreNotLookedUp)
{
    // A readable bundle with a version really lies at this place, so an empty result shows that
    // the name was refused and not merely that nothing was found.
    install(QStringLiteral("../outside"), "<key>CFBundleShortVersionString</key><string>9.9</string>");

    for (const QString &name : { QStringLiteral("../outside"), QStringLiteral(".."), QStringLiteral("."), QString() })
        EXPECT_EQ(applicationVersion(name), std::nullopt) << qPrintable(name);
}

TEST(System, ProcessWithoutBundleHasNoIdentifier)
{
    // The test program has no bundle beside its executable.
    EXPECT_EQ(CreateApplicationBundleIDFromPSN(QCoreApplication::applicationPid()), std::nullopt);
    // -1 is not the id of any process.
    EXPECT_EQ(CreateApplicationBundleIDFromPSN(-1), std::nullopt);
    EXPECT_FALSE(isApplicationRunning(QString()));
    EXPECT_FALSE(isApplicationRunning(QStringLiteral("com.pixmosa.not-a-program")));
}

TEST(System, PreferredLanguage)
{
    // The first language in the list wins, and its region is cut off: "de-CH" becomes "de".
    EXPECT_EQ(PreferredLanguageIdentifier(QStringList { QStringLiteral("de-CH"), QStringLiteral("en") }),
              QStringLiteral("de"));
    EXPECT_EQ(PreferredLanguageIdentifier(QStringList { QStringLiteral("fr") }), QStringLiteral("fr"));
    EXPECT_EQ(PreferredLanguageIdentifier(QStringList {}), std::nullopt);
}

TEST(System, TheDisplaysColourSpaceIsSrgb)
{
    const QColorSpace space = CreateSystemColorSpace();
    EXPECT_TRUE(space.isValid());
    EXPECT_EQ(space, QColorSpace(QColorSpace::SRgb));
}

TEST(System, AppleSiliconMeansSixtyFourBitArm)
{
    EXPECT_TRUE(isAppleSiliconSystem(QStringLiteral("arm64")));
    EXPECT_FALSE(isAppleSiliconSystem(QStringLiteral("x86_64")));
    EXPECT_FALSE(isAppleSiliconSystem(QStringLiteral("i386")));
    // Plain "arm" is the 32-bit kind, so matching the start of the name would not be enough.
    EXPECT_FALSE(isAppleSiliconSystem(QStringLiteral("arm")));
}

TEST(System, ImageDimensionsAndWritability)
{
    const QString folder = testsupport::currentHome().path();
    const QString png = folder + QStringLiteral("/shot.png");
    // Two different odd numbers, so swapped or rounded dimensions would be noticed.
    QImage image(37, 21, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    EXPECT_EQ(getDimensionsForImageAtPath(png), QSizeF(37, 21));
    EXPECT_EQ(getDimensionsForImageAtPath(folder + QStringLiteral("/missing.png")), QSizeF(0, 0));
    // The name ends in .png but the content does not decode; the result must be the same zero size
    // as for a missing file.
    QFile junk(folder + QStringLiteral("/junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    EXPECT_EQ(getDimensionsForImageAtPath(junk.fileName()), QSizeF(0, 0));

    EXPECT_TRUE(checkIfLocationIsValid(folder));
    EXPECT_FALSE(checkIfLocationIsValid(folder + QStringLiteral("/no/such/folder")));
    EXPECT_FALSE(checkIfLocationIsValid(QString()));
    EXPECT_FALSE(UserHomeDirectory().isEmpty());
}

TEST(System, LogMessageWritesNoFile)
{
    // The folder is created empty beforehand, so any file found after the call would come from
    // logMessage.
    const QString pictures = testsupport::currentHome().path() + QStringLiteral("/Pictures/logs");
    QDir().mkpath(pictures);
    logMessage(QStringLiteral("diagnostic"));
    EXPECT_TRUE(QDir(pictures).isEmpty());
}

TEST(RecordingPaths, JoinLibraryTempAndOriginal)
{
    const QString library = testsupport::currentHome().path() + QStringLiteral("/Library");
    const QString document = library + QStringLiteral("/Temp/TEMP.pixmosa");
    EXPECT_EQ(recordDocumentPath(library, QStringLiteral("pixmosa")), document);
    // Working out the path must not create anything. This has to be checked before
    // newTempDocumentPath runs below, which does create the folder.
    EXPECT_FALSE(QFileInfo::exists(document));
    EXPECT_EQ(recordFilePath(library, QStringLiteral("pixmosa")), document + QStringLiteral("/Original/TEMP.mov"));
    // The inner path is appended to whatever document is given; its extension plays no part.
    EXPECT_EQ(movieTempDocumentPath(QStringLiteral("/a/b.doc")), QStringLiteral("/a/b.doc/Original/TEMP.mov"));

    // Returns the same path as recordDocumentPath, but leaves a real directory there, as the last
    // check confirms.
    EXPECT_EQ(newTempDocumentPath(library, QStringLiteral("pixmosa"), true), document);
    // Without arguments the library is the application's default package location.
    EXPECT_EQ(recordFilePath(),
              KLAppInfo::defaultPackageLocation() + QStringLiteral("/Temp/TEMP.pixmosa/Original/TEMP.mov"));
    EXPECT_TRUE(QFileInfo(document).isDir());
}

} // namespace
