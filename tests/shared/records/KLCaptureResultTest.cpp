/*
 * Checks how a capture result, a list of images with their details, is written to a property list
 * and read back. Two sample images between them fill every optional field, so the round trip and
 * the tests of the written keys share the same data. The remaining tests feed hand-made
 * dictionaries to the reader: missing and unknown keys are accepted, while a known key with a
 * value of the wrong type is refused with a message that names the problem.
 */
#include "shared/records/KLCaptureResult.h"

#include "RecordTestSupport.h"

using platform::PropertyList;
using recordtests::expectMalformed;
using recordtests::throughPropertyList;

namespace {

// Has a title but no identifier and leaves the scale-down flag off; areaImage is the reverse, so
// each shows that the other's keys are left out.
KLCaptureImage windowImage()
{
    KLCaptureImage image;
    // The length is given because the bytes contain zeros, and a QByteArray made from the pointer
    // alone would stop at the first: 8 signature bytes and 3 zeros make 11.
    image.capturedImage = QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    image.imageScale = 2.0f;
    image.captureTitle = QStringLiteral("Réglages — Pixmosa");
    return image;
}

KLCaptureImage areaImage()
{
    KLCaptureImage image;
    image.capturedImage = QByteArray("II*\0", 4);
    // A fraction that a float holds exactly, so a trip through a double can't make the comparison
    // below fail.
    image.imageScale = 1.25f;
    image.scaleDownImage = true;
    image.captureIdentifier = QStringLiteral("0b6c4c1e-27a1-4c5b-9d8e-3f2a1b0c9d8e");
    return image;
}

} // namespace

TEST(KLCaptureResult, CrossesTheLinkUnchangedAndInOrder)
{
    // Two different images and a default one show a change of order; the empty list must come back
    // as a result without images, not as an error.
    const KLCaptureResult results[] = {
        { { windowImage(), areaImage(), KLCaptureImage {} } },
        { { areaImage() } },
        { {} },
    };
    for (const KLCaptureResult &result : results) {
        const platform::Result<KLCaptureResult> received
            = KLCaptureResult::fromPropertyList(throughPropertyList(result.toPropertyList()));
        ASSERT_TRUE(received.ok()) << qPrintable(received.error().localizedDescription());
        EXPECT_EQ(*received, result);
    }
}

TEST(KLCaptureResult, AnImageWritesOnlyTheKeysItHasWithTheirTypes)
{
    const QVariantMap window = windowImage().toPropertyList();
    // QMap returns its keys sorted by character code, so "CaptureTitle" precedes "CapturedImage"
    // because a capital T sorts before a small d. The scale-down flag is off and has no key at
    // all.
    EXPECT_EQ(window.keys(),
              (QStringList { QStringLiteral("CaptureTitle"), QStringLiteral("CapturedImage"), QStringLiteral("ImageScale") }));
    EXPECT_EQ(PropertyList::kindOf(window.value(QStringLiteral("CapturedImage"))), PropertyList::Kind::Data);
    // A whole scale is still a real number, as the main application reads it.
    EXPECT_EQ(PropertyList::kindOf(window.value(QStringLiteral("ImageScale"))), PropertyList::Kind::Real);

    const QVariantMap area = areaImage().toPropertyList();
    EXPECT_EQ(area.value(QStringLiteral("ScaleDownImage")), QVariant(true));
    EXPECT_FALSE(area.contains(QStringLiteral("CaptureTitle")));
    // An image that could not be encoded has no "CapturedImage"; its scale stays.
    EXPECT_EQ(KLCaptureImage {}.toPropertyList(), (QVariantMap { { QStringLiteral("ImageScale"), 1.0 } }));
}

TEST(KLCaptureResult, ReadsWhatTheImageLeavesOutAndSkipsOtherKeys)
{
    // An integer scale is accepted on reading, although writing always gives a real. The canvas
    // rectangle is a key the reader doesn't know and must pass over.
    const platform::Result<KLCaptureImage> image = KLCaptureImage::fromPropertyList(QVariantMap {
        { QStringLiteral("CapturedImage"), QByteArray("png") },
        { QStringLiteral("ImageScale"), qint64(2) },
        { QStringLiteral("kCanvasRect"), QStringLiteral("{{0, 0}, {10, 10}}") },
    });
    ASSERT_TRUE(image.ok()) << qPrintable(image.error().localizedDescription());
    EXPECT_EQ(image->imageScale, 2.0f);
    EXPECT_EQ(image->capturedImage, QByteArray("png"));
    EXPECT_EQ(image->captureTitle, std::nullopt);
    EXPECT_FALSE(image->scaleDownImage);

    // No key is required: an empty dictionary reads as a default image.
    const platform::Result<KLCaptureImage> bare = KLCaptureImage::fromPropertyList(QVariantMap {});
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(*bare, KLCaptureImage {});
}

TEST(KLCaptureResult, RefusesValuesOfAnotherForm)
{
    // The third column is a part of the message that must appear, so a case can't pass by failing
    // for another reason. Entries are counted from 1 in messages: the bad value at index 1 is
    // "entry 2". The identifier with "/.." after a valid UUID shows that the whole string has to
    // match, not just its beginning.
    const struct
    {
        const char *description;
        QVariant result;
        const char *problem;
    } cases[] = {
        { "a dictionary for the list", QVariantMap {}, "not an array" },
        { "an entry that is no dictionary", QVariantList { QVariantMap {}, QByteArray("png") }, "entry 2" },
        { "an image that is text", QVariantList { QVariantMap { { QStringLiteral("CapturedImage"), QStringLiteral("x") } } },
          "\"CapturedImage\" is not data" },
        { "a scale that is text",
          QVariantList { QVariantMap { { QStringLiteral("ImageScale"), QStringLiteral("2") } } }, "not a number" },
        { "a scale that is a boolean", QVariantList { QVariantMap { { QStringLiteral("ImageScale"), true } } },
          "not a number" },
        { "a title that is a number", QVariantList { QVariantMap { { QStringLiteral("CaptureTitle"), qint64(7) } } },
          "\"CaptureTitle\" is not a string" },
        { "a scale-down flag that is a number",
          QVariantList { QVariantMap { { QStringLiteral("ScaleDownImage"), qint64(1) } } }, "not a boolean" },
        // The identifier names a file: nothing but a UUID passes.
        { "an identifier that leads elsewhere",
          QVariantList { QVariantMap { { QStringLiteral("CaptureIdentifier"), QStringLiteral("../../.bashrc") } } }, "not a UUID" },
        { "an identifier with more after it",
          QVariantList { QVariantMap { { QStringLiteral("CaptureIdentifier"), QStringLiteral("0b6c4c1e-27a1-4c5b-9d8e-3f2a1b0c9d8e/..") } } },
          "not a UUID" },
        { "an identifier that is a number",
          QVariantList { QVariantMap { { QStringLiteral("CaptureIdentifier"), qint64(1) } } }, "not a string" },
    };
    for (const auto &c : cases) {
        const platform::Result<KLCaptureResult> result = KLCaptureResult::fromPropertyList(c.result);
        ASSERT_FALSE(result.ok()) << c.description;
        expectMalformed(result.error(), c.description);
        EXPECT_TRUE(result.error().localizedDescription().contains(QString::fromUtf8(c.problem)))
            << c.description << ": " << qPrintable(result.error().localizedDescription());
    }
}
