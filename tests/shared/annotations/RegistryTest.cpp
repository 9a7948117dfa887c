/*
 * Compares the shared class registry with the full list of annotation class names, then creates an
 * object for each name and checks that it reports that same name.
 */
#include "shared/annotations/KLDrawableObject.h"

#include "platform/foundation/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Documents make annotations by the names they write in "ClassName"; a class
// left out by the linker or registered under another name would be lost.
TEST(AnnotationRegistry, HoldsEveryAnnotationClassByItsStoredName)
{
    // The list is in alphabetical order and is compared whole. A newly registered class must be
    // added at its sorted place, and a class registered but not listed fails the test just like a
    // missing one.
    const QStringList names { QStringLiteral("KLBlur"), QStringLiteral("KLBracedLine"),
                              QStringLiteral("KLBrushObject"), QStringLiteral("KLCallout"), QStringLiteral("KLCanvasObject"),
                              QStringLiteral("KLCopyrightTextObject"), QStringLiteral("KLCorneredLine"), QStringLiteral("KLCropShapeObject"), QStringLiteral("KLCutShapeObject"),
                              QStringLiteral("KLImageObject"), QStringLiteral("KLMarkerObject"), QStringLiteral("KLNumberObject"),
                              QStringLiteral("KLPaintObject"), QStringLiteral("KLReshapableShape"), QStringLiteral("KLShapeObject"),
                              QStringLiteral("KLShapeText"), QStringLiteral("KLSmoothArrow"), QStringLiteral("KLSpotlightBackgroundObject"),
                              QStringLiteral("KLSpotlightObject"), QStringLiteral("KLSprayObject"), QStringLiteral("KLStampObject"),
                              QStringLiteral("KLStraightArrow"), QStringLiteral("KLStraightLine"), QStringLiteral("KLStyledArrow"),
                              QStringLiteral("KLStyledImageObject"), QStringLiteral("KLTextObject") };
    EXPECT_EQ(platform::ClassRegistry<KLDrawableObject>::shared().registeredNames(), names);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        platform::Result<std::unique_ptr<KLDrawableObject>> made
            = platform::ClassRegistry<KLDrawableObject>::shared().create(name);
        // The result must hold an object before value() is used on the next line.
        ASSERT_TRUE(made);
        // Guards against a class registered under one name while className() returns another.
        EXPECT_EQ(made.value()->className(), name);
    }
}

} // namespace
