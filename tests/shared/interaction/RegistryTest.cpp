#include "shared/interaction/KLBaseEventHandler.h"

#include "platform/foundation/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Tool tables name their creators by class; a creator left out by the linker
// or registered under another name would leave its tool without one.
TEST(InteractionRegistry, HoldsEveryCreatorByTheNameToolTablesUse)
{
    // One name a line, in order, so that new creators merge cleanly.
    const QStringList names {
        QStringLiteral("KLAnnotationShapeCreator"),
        QStringLiteral("KLArrowCreator"),
        QStringLiteral("KLBlurCreator"),
        QStringLiteral("KLBrushCreator"),
        QStringLiteral("KLCalloutCreator"),
        QStringLiteral("KLCircleShapeCreator"),
        QStringLiteral("KLCircularCalloutCreator"),
        QStringLiteral("KLCopyrightObjectCreator"),
        QStringLiteral("KLDummyHandler"),
        QStringLiteral("KLEraserCreator"),
        QStringLiteral("KLImageCropCreator"),
        QStringLiteral("KLImageObjectCreator"),
        QStringLiteral("KLLineCreator"),
        QStringLiteral("KLMarkerCreator"),
        QStringLiteral("KLMarqueeCreator"),
        QStringLiteral("KLNumberToolCreator"),
        QStringLiteral("KLPaintCreator"),
        QStringLiteral("KLRectangleShapeCreator"),
        QStringLiteral("KLRectangularCalloutCreator"),
        QStringLiteral("KLShapeObjectCreator"),
        QStringLiteral("KLSpotlightCreator"),
        QStringLiteral("KLStampCreator"),
        QStringLiteral("KLTextCreator"),
    };
    EXPECT_EQ(platform::ClassRegistry<KLBaseEventHandler>::shared().registeredNames(), names);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(platform::ClassRegistry<KLBaseEventHandler>::shared().create(name));
    }
}

} // namespace
