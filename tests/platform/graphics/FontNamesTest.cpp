/*
 * Builds fonts from stored names and checks the face Qt resolves for each, then turns fonts back
 * into names and trait masks. QFontInfo reports the resolved face and QFont the requested one, and
 * several checks depend on that difference. The expectations name DejaVu faces, so those fonts
 * have to be installed. The trait tests build their fonts by name first, so a failure in name
 * lookup shows up there too.
 */
#include "platform/graphics/FontNames.h"
#include "platform/graphics/FontTraits.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using platform::FontTrait::kBold;
using platform::FontTrait::kFixedPitch;
using platform::FontTrait::kItalic;

// Names documents store find their faces: by PostScript name, by family and
// style, or through the substitution table; others find nothing installed.
TEST(FontNames, PostScriptNamesAndSubstitutesFindInstalledFaces)
{
    struct Case
    {
        const char *name;
        QStringList families; // any of them; empty: nothing installed
        bool bold;
        bool italic;
    };
    // Any family in the list passes, because which of these faces is installed differs between
    // machines.
    const QStringList sans { QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
        QStringLiteral("DejaVu Sans") };
    const QStringList serif { QStringLiteral("Liberation Serif"), QStringLiteral("Nimbus Roman"),
        QStringLiteral("DejaVu Serif") };
    // The lower-case "dejavusans-bold" must match as well as the exact spelling, and
    // "HelveticaNeue", with no style part, must give a plain face. An unknown name and an empty
    // one both expect no font at all.
    const std::vector<Case> cases {
        { "DejaVuSans-BoldOblique", { QStringLiteral("DejaVu Sans") }, true, true },
        { "DejaVuSerif", { QStringLiteral("DejaVu Serif") }, false, false },
        { "dejavusans-bold", { QStringLiteral("DejaVu Sans") }, true, false },
        { "DejaVu Sans Mono", { QStringLiteral("DejaVu Sans Mono") }, false, false },
        { "Helvetica", sans, false, false },
        { "Helvetica-BoldOblique", sans, true, true },
        { "HelveticaNeue", sans, false, false },
        { "Arial-BoldMT", sans, true, false },
        { "LucidaGrande-Bold", { QStringLiteral("DejaVu Sans") }, true, false },
        { ".AppleSystemUIFont", { QStringLiteral("DejaVu Sans") }, false, false },
        { "TimesNewRomanPS-ItalicMT", serif, false, true },
        { "Menlo-Regular", { QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                               QStringLiteral("Nimbus Mono PS") },
            false, false },
        { "NoSuchFace-Regular", {}, false, false },
        { "", {}, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QFont> font = platform::installedFontWithName(QString::fromLatin1(c.name), 17);
        // The assertion ends the test on a mismatch, so the check below skips just the cases that
        // expect no font.
        ASSERT_EQ(font.has_value(), !c.families.isEmpty());
        if (!font)
            continue;
        // The QFont holds what was asked for; QFontInfo tells which face Qt chose, so a silent
        // fallback to another family fails here.
        const QFontInfo face(*font);
        EXPECT_TRUE(c.families.contains(face.family())) << face.family().toStdString();
        EXPECT_EQ(face.bold(), c.bold);
        EXPECT_EQ(face.italic(), c.italic);
        // The size given to the lookup must survive a substitution too.
        EXPECT_DOUBLE_EQ(font->pointSizeF(), 17);
    }
}

// The PostScript name of a font finds the same face again.
TEST(FontNames, PostScriptNameFindsTheFaceAgain)
{
    for (const char *name : { "DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif-Italic", "DejaVuSansMono-BoldOblique" }) {
        SCOPED_TRACE(name);
        const QFont font = platform::fontWithName(QString::fromLatin1(name), 12);
        EXPECT_EQ(platform::postScriptName(font), QString::fromLatin1(name));
    }
    // This font is made without a stored name, from a family and a bold flag, so the "-Bold" part
    // has to come from the face it resolves to.
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setBold(true);
    EXPECT_EQ(platform::postScriptName(bold), QStringLiteral("DejaVuSans-Bold"));
}

// A name no installed face carries gives a font of its family (the part
// before the last "-"), drawn as a font of that family is, which answers
// the whole name, also once restyled; a font given another family answers
// that family.
TEST(FontNames, NamesOfFacesNotInstalledAreKeptWhole)
{
    struct Case
    {
        const char *name;
        const char *family;
    };
    // The split is at the last "-": "A-B-C" gives "A-B". "-Leading" stays whole, since nothing
    // stands before its hyphen, while "Trailing-" drops the hyphen for its family and still
    // answers the full name.
    const Case cases[] = {
        { "Kanit-Regular", "Kanit" },
        { "A-B-C", "A-B" },
        { "Kanit", "Kanit" },
        { "-Leading", "-Leading" },
        { "Trailing-", "Trailing" },
        { "No Such Face", "No Such Face" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QFont font = platform::fontWithName(name, 14);
        EXPECT_EQ(font.family(), QString::fromLatin1(c.family));
        // What is drawn for a family that is not installed depends on the machine, so the resolved
        // family is compared with that of a plain QFont of the same family and size.
        EXPECT_EQ(QFontInfo(font).family(), QFontInfo(QFont(QString::fromLatin1(c.family), 14)).family());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 14);
        EXPECT_EQ(platform::postScriptName(font), name);
        EXPECT_EQ(platform::postScriptName(platform::fontWithTraits(font, kBold | kItalic)), name);
        // The change is made on a copy, so the name kept with the first font must not answer once
        // the family differs.
        QFont other = font;
        other.setFamily(QStringLiteral("Other Face"));
        EXPECT_EQ(platform::postScriptName(other), QStringLiteral("Other Face"));
    }
}

// Trait masks: the faces' traits, and conversions that ask for traits.
TEST(FontTraits, MasksMapToFacesAndBack)
{
    EXPECT_EQ(platform::fontTraitMask(platform::fontWithName(QStringLiteral("DejaVuSans"), 12)), 0u);
    EXPECT_EQ(platform::fontTraitMask(platform::fontWithName(QStringLiteral("DejaVuSans-BoldOblique"), 12)),
              kBold | kItalic);
    EXPECT_EQ(platform::fontTraitMask(platform::fontWithName(QStringLiteral("DejaVuSansMono"), 12)), kFixedPitch);

    // The conversion must change the traits and nothing else, so family and size are checked after
    // it as well.
    const QFont plain = platform::fontWithName(QStringLiteral("DejaVuSans"), 15);
    const QFont boldItalic = platform::fontWithTraits(plain, kBold | kItalic);
    EXPECT_EQ(platform::fontTraitMask(boldItalic), kBold | kItalic);
    EXPECT_EQ(QFontInfo(boldItalic).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(boldItalic.pointSizeF(), 15);
    // A face chosen by its style converts too.
    const QFont styled = platform::fontWithName(QStringLiteral("DejaVuSans-Bold"), 15);
    // Traits asked for are added to those the face has: bold plus italic gives both. Bold goes
    // away when kUnbold is asked for, and an empty mask leaves the face as it is.
    EXPECT_EQ(platform::fontTraitMask(platform::fontWithTraits(styled, kItalic)), kBold | kItalic);
    EXPECT_EQ(platform::fontTraitMask(platform::fontWithTraits(styled, platform::FontTrait::kUnbold)), 0u);
    EXPECT_EQ(platform::fontTraitMask(platform::fontWithTraits(styled, 0)), kBold);
}
