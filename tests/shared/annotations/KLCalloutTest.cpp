#include "shared/annotations/KLCallout.h"

#include "AnnotationTestSupport.h"
#include "TextTestSupport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLCalloutFactory.h"

#include "platform/graphics/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using annotationtest::container;
using annotationtest::expectNear;
using annotationtest::readAnnotations;
using annotationtest::rendered;
using annotationtest::writeAnnotations;

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// A callout of the factory's artwork placed on the canvas.
std::shared_ptr<KLCallout> placedCallout(qint32 type, const QPointF &location, qreal angle)
{
    std::shared_ptr<KLCallout> callout = KLCalloutFactory::createCallout(type);
    callout->initWithLayer(std::make_shared<annotationtest::RecordingLayer>(), nullptr);
    callout->setCalloutType(type);
    callout->moveToLocation(location);
    callout->rotateByAngle(angle);
    return callout;
}

QRectF canvasBody(const KLCallout &callout)
{
    platform::BezierPath body = callout.body();
    body.transformUsingAffineTransform(callout.transform());
    return body.bounds();
}

} // namespace

// Every type has its artwork: the path styles a body with the tail's pivot
// at its centre and a tip at the tail's end, the picture styles a picture.
// Types outside the table give a callout without artwork.
TEST(KLCallout, TheFactoryGivesEveryTypeItsArtwork)
{
    for (qint32 type = 0; type < KLCallout::kTypeCount; ++type) {
        SCOPED_TRACE(KLCalloutFactory::artworkName(type).toStdString());
        const std::shared_ptr<KLCallout> callout = KLCalloutFactory::createCallout(type);
        const QRectF u = callout->unifiedPath().bounds();
        EXPECT_GT(u.width(), 100);
        EXPECT_GT(u.height(), 100);
        if (KLCallout::isPictureType(type)) {
            EXPECT_FALSE(callout->isMutable());
            EXPECT_TRUE(callout->picture());
            continue;
        }
        EXPECT_TRUE(callout->isMutable());
        EXPECT_EQ(callout->pivot(), callout->body().bounds().center());
        EXPECT_NEAR(u.x(), 0, 1e-9);
        EXPECT_NEAR(u.y(), 0, 1e-9);
        // The box is the artwork's bounds; the union's are a little tighter
        // around curves.
        EXPECT_NEAR(callout->size().width(), u.width(), 0.1);
        EXPECT_NEAR(callout->size().height(), u.height(), 0.1);
        // The tip is at the tail's lower end, below the body.
        EXPECT_LT(callout->tailTip().y(), callout->body().bounds().y());
        EXPECT_NEAR(callout->tailTip().y(), u.y(), 6);
    }
    for (const qint32 type : { -1, 8, 1000 }) {
        const std::shared_ptr<KLCallout> none = KLCalloutFactory::createCallout(type);
        EXPECT_TRUE(none->unifiedPath().isEmpty());
        EXPECT_EQ(none->bounds(), QRectF());
        EXPECT_TRUE(KLCalloutFactory::artworkName(type).isEmpty());
    }
}

// The tail turns about the pivot and stretches so that the artwork's tip
// lands on the current tip, in every direction; a tip on the pivot, or
// artwork whose tip is its pivot, gives finite geometry.
TEST(KLCallout, TheTailFollowsTheTip)
{
    KLCallout callout;
    callout.setBody(platform::BezierPath::withRect({ 0, 40, 100, 60 }));
    platform::BezierPath tail;
    tail.moveTo({ 40, 50 });
    tail.lineTo({ 60, 50 });
    tail.lineTo({ 50, 0 });
    tail.closePath();
    callout.setTail(tail);
    callout.setPivot({ 50, 70 });
    callout.setTailTip({ 50, 0 });
    for (const QPointF &tip : { QPointF(50, 0), QPointF(50, 200), QPointF(-80, 70), QPointF(190, 10),
                                QPointF(20, 150), QPointF(50, 69) }) {
        callout.setCurrentTailTip(tip);
        expectNear(callout.tailTransform().transformPoint({ 50, 0 }), tip);
    }
    callout.setCurrentTailTip({ 50, 70 });
    expectNear(callout.tailTransform().transformPoint({ 50, 0 }), { 50, 70 });
    callout.reunifyPath();
    EXPECT_TRUE(isFinite(callout.unifiedPath().bounds()));

    callout.setTailTip({ 50, 70 });
    callout.setCurrentTailTip({ 10, 10 });
    callout.reunifyPath();
    const platform::AffineTransform still = callout.tailTransform();
    EXPECT_TRUE(std::isfinite(still.m11()) && std::isfinite(still.m22()) && std::isfinite(still.tX()));
    EXPECT_TRUE(isFinite(callout.unifiedPath().bounds()));
}

// Dragging the tail tip: the tip lands under the mouse and the body stays
// where it is, from below the body to above it, at any angle and mirrored.
TEST(KLCallout, DraggingTheTipKeepsTheBodyInPlace)
{
    for (const qreal angle : { 0.0, 30.0, -135.0 }) {
        for (const bool mirrored : { false, true }) {
            SCOPED_TRACE(angle);
            const std::shared_ptr<KLCallout> callout = placedCallout(KLCallout::kRectangular, { 300, 300 }, angle);
            if (mirrored)
                callout->setSize({ -callout->size().width(), callout->size().height() });
            const QRectF body = canvasBody(*callout);
            for (const QPointF &to : { QPointF(250, 150), QPointF(420, 520), QPointF(100, 300), QPointF(300, 300) }) {
                callout->moveControlPointPartCode(KLCallout::kTipKnob, {}, to);
                expectNear(callout->knobPoint(KLCallout::kTipKnob), to, 1e-6);
                const QRectF after = canvasBody(*callout);
                expectNear(after.topLeft(), body.topLeft(), 1e-6);
                expectNear(after.bottomRight(), body.bottomRight(), 1e-6);
                EXPECT_TRUE(isFinite(callout->bounds()));
            }
        }
    }
}

// Hit codes, first match winning: the tip knob, the body (text area), what
// the callout paints; pictures have no text area.
TEST(KLCallout, HitCodes)
{
    const std::shared_ptr<KLCallout> callout = placedCallout(KLCallout::kRectangular, { 300, 300 }, 0);
    EXPECT_EQ(callout->hitTest(callout->knobPoint(KLCallout::kTipKnob)), KLDrawableObject::kHitControlPoint);
    EXPECT_EQ(callout->hitTest(canvasBody(*callout).center()), KLCallout::kHitTextArea);
    EXPECT_EQ(callout->hitTest({ 900, 900 }), KLDrawableObject::kHitNone);
    EXPECT_EQ(callout->knobAtCursorPoint(callout->knobPoint(KLCallout::kTipKnob)), KLCallout::kTipKnob);

    const std::shared_ptr<KLCallout> bang = placedCallout(KLCallout::kBang, { 300, 300 }, 0);
    EXPECT_NE(bang->hitTest({ 300, 300 }), KLCallout::kHitTextArea);
    EXPECT_FALSE(bang->isFlippable());
    EXPECT_EQ(bang->objectStyleTags(), 0);
    EXPECT_EQ(callout->objectStyleTags(), 217);
}

// The first type stays; types the table lacks are refused.
TEST(KLCallout, TheFirstTypeStays)
{
    KLCallout cloud;
    cloud.setCalloutType(4);
    cloud.setCalloutType(1);
    EXPECT_EQ(cloud.calloutType(), 4);
    KLCallout odd;
    odd.setCalloutType(8);
    odd.setCalloutType(-3);
    EXPECT_EQ(odd.calloutType(), -1);
    odd.setCalloutType(7);
    EXPECT_EQ(odd.calloutType(), 7);
}

// Resizing by a corner scales the font with the width, mirrored or not; by
// an edge, with a text box open or locked it does not.
TEST(KLCallout, CornerResizeScalesTheFont)
{
    struct Case
    {
        const char *name;
        qint64 anchor;
        QPointF to;
        bool locked;
        qreal fontSize;
    };
    const std::shared_ptr<KLCallout> probe = placedCallout(KLCallout::kRectangular, { 300, 300 }, 0);
    const qreal width = probe->size().width();
    const Case cases[] = { { "corner", 1, { 500, 385 }, false, 20 * (width + 100) / width },
                           { "corner past the anchor", 1, { 50, 385 }, false, 20 * (300 - width / 2 - 50) / width },
                           { "edge", 2, { 500, 385 }, false, 20 },
                           { "locked", 1, { 500, 385 }, true, 20 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<KLCallout> callout = placedCallout(KLCallout::kRectangular, { 300, 300 }, 0);
        callout->textAttributes().setFontSize(20);
        callout->setLockState(c.locked);
        const QPointF corner = callout->knobPoint(64);
        const QPointF anchor = callout->knobPoint(c.anchor);
        EXPECT_EQ(callout->resizeFromPoint(corner, c.to, anchor, c.anchor), !c.locked);
        EXPECT_NEAR(callout->fontSize(), c.fontSize, 1e-6);
    }
}

// A stored callout reads its style, tip and text, and writes the same
// attributes back in the same order; an element of version 1.0 takes the
// old fill styles; an empty text writes no text element.
TEST(KLCallout, StoredCalloutReadsAndWritesBack)
{
    const QString attributes = QStringLiteral(
        "Shape_Location=\"{300, 240}\" Shape_Size=\"{-240, 204}\" Shape_RotationAngle=\"20\" LockState=\"0\" "
        "kCalloutKey=\"4\" kCalloutStyleKey=\"2\" kTextStrokeColorKey=\"0 0 1 1\" kTextStrikeColorKey=\"0 1 0 1\" "
        "kTextUnderLineColorKey=\"1 0 0 1\" kTextShadowColorKey=\"0 0 0 1\" kTextShadowBlurkey=\"2.000000\" "
        "kTextShadowHorizontalOffsetKey=\"2.000000\" kTextShadowVerticalOffsetKey=\"-2.000000\" "
        "kTextShadowOpacityKey=\"0.800000\" TextColor=\"0 0 0 1\" kTextDisplayTypeKey=\"0\" kFontXRadiusKey=\"0\" "
        "kFontYRadiusKey=\"0\" kTextStyleKey=\"0\" kFontWeight=\"0\" kFontAlignmentKey=\"2\" kFontSizeKey=\"18\" "
        "kFontNameKey=\"DejaVuSans\" TextVersionKey=\"2.0\" kCalloutTailLocationKey=\"{20, 10}\" "
        "kToggleForegroundKey=\"1\" CommonStyle_FillColor=\"1 1 0.5 1\" CommonStyle_StartlColor=\"\" "
        "CommonStyle_EndColor=\"\" CommonStyle_ColorStop=\"0\" CommonStyle_Stroke=\"1\" kStrokeColorKey=\"0 0 0 1\" "
        "CommonStyle_Width=\"2.5\" kStrokeStyleKey=\"1\" CommonStyle_IsShadowSet=\"1\"");
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0\\fnil DejaVuSans;}\\f0\\fs36 Hello there}");
    const QString element = QStringLiteral("<Annotation ClassName=\"KLCallout\" ToolId=\"2379\"><AnnotationProperty ")
        + attributes + QStringLiteral("><TextElement>") + rtf.toHtmlEscaped()
        + QStringLiteral("</TextElement><CommonStyle_ShadowElement CommonStyle_Shadow_Color=\"0 0 0 1\" "
                         "CommonStyle_Shadow_BlurRadius=\"2.000000\" CommonStyle_Shadow_HorizontalOffset=\"2.000000\" "
                         "CommonStyle_Shadow_VerticalOffset=\"-2.000000\" CommonStyle_Shadow_Opacity=\"0.800000\"/>"
                         "</AnnotationProperty></Annotation>");
    const QList<std::shared_ptr<KLDrawableObject>> read = readAnnotations(container(element));
    ASSERT_EQ(read.size(), 1);
    auto *callout = dynamic_cast<KLCallout *>(read.first().get());
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->calloutType(), 4);
    EXPECT_EQ(callout->fillStyle(), 2);
    EXPECT_EQ(callout->style(), 1);
    EXPECT_EQ(callout->fillColor(), (platform::Color { 1, 1, 0.5, 1 }));
    EXPECT_EQ(callout->strokeWidth(), 2.5);
    EXPECT_TRUE(callout->shadowCheck());
    EXPECT_EQ(callout->currentTailTip(), QPointF(20, 10));
    EXPECT_EQ(callout->text(), QStringLiteral("Hello there"));
    EXPECT_FALSE(callout->body().isEmpty());

    const QString written = QString::fromUtf8(writeAnnotations(read));
    EXPECT_TRUE(written.contains(attributes)) << written.toStdString();
    EXPECT_EQ(written.count(QStringLiteral("<TextElement>")), 1);
    const QList<std::shared_ptr<KLDrawableObject>> again = readAnnotations(written.toUtf8());
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(QString::fromUtf8(writeAnnotations(again)), written);

    callout->setText(QString());
    EXPECT_FALSE(QString::fromUtf8(writeAnnotations(read)).contains(QStringLiteral("TextElement")));

    // Version 1.0: fill styles 0, 1, 2, 3 were 2, 0, 3, 4; the fill was on
    // and the stroke solid.
    const QString old = QStringLiteral("<Annotation ClassName=\"KLCallout\" ToolId=\"\"><AnnotationProperty "
                                       "Shape_Location=\"{10, 10}\" Shape_Size=\"{20, 20}\" kCalloutKey=\"0\" "
                                       "kCalloutStyleKey=\"1\" kToggleForegroundKey=\"0\" kStrokeStyleKey=\"2\"/>"
                                       "</Annotation>");
    const QList<std::shared_ptr<KLDrawableObject>> older = readAnnotations(container(old), QStringLiteral("1.0"));
    ASSERT_EQ(older.size(), 1);
    auto *converted = dynamic_cast<KLCallout *>(older.first().get());
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->fillStyle(), 0);
    EXPECT_EQ(converted->style(), 1);
    EXPECT_EQ(converted->strokeStyle(), 0);

    // A type the table lacks: no artwork, nothing drawn, no failure.
    QString unknown = old;
    unknown.replace(QStringLiteral("kCalloutKey=\"0\""), QStringLiteral("kCalloutKey=\"12\""));
    const QList<std::shared_ptr<KLDrawableObject>> strange = readAnnotations(container(unknown));
    ASSERT_EQ(strange.size(), 1);
    auto *none = dynamic_cast<KLCallout *>(strange.first().get());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->calloutType(), -1);
    EXPECT_EQ(none->bounds(), QRectF());
}

// A filled callout with its text and shadow draws the same pixels after
// its document was written and read again; a copy draws them too.
TEST(KLCallout, DrawsTheSamePixelsAfterReopening)
{
    const std::shared_ptr<KLCallout> callout = placedCallout(KLCallout::kCircular, { 160, 130 }, 10);
    callout->setSize({ 240, 200 });
    callout->setProperties({ { QStringLiteral("kCalloutKey"), 1 }, { kFillStyleKey, 2 }, { kStyleKey, 1 }, { kSolidColorKey, QVariant::fromValue(platform::Color { 1, 0.8, 0, 1 }) }, { kStrokeKey, 1 }, { kStrokeWidthKey, 3.0 }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 0, 0, 0, 1 }) }, { kShadowKey, true }, { kFontNameKey, QStringLiteral("DejaVuSans") }, { kFontSizeKey, 24 }, { kTextColorKey, QVariant::fromValue(platform::Color { 0, 0, 1, 1 }) } });
    callout->setDefaultShadow();
    callout->setText(QStringLiteral("Look here"));
    const QImage shown = rendered(*callout, { 320, 280 });
    // The fill beside the text, inside the stroke.
    const QPointF fill = canvasBody(*callout).center() - QPointF(80, 0);
    EXPECT_EQ(annotationtest::colourAt(shown, fill.x(), fill.y()).rgb(), QColor(255, 204, 0).rgb());
    bool blueText = false;
    for (int x = 60; x < 260 && !blueText; ++x) {
        for (int y = 100; y < 200 && !blueText; ++y) {
            const QColor c = annotationtest::colourAt(shown, x, y);
            blueText = c.blue() > 200 && c.red() < 60;
        }
    }
    EXPECT_TRUE(blueText);

    const QList<std::shared_ptr<KLDrawableObject>> reopened = readAnnotations(writeAnnotations({ callout }));
    ASSERT_EQ(reopened.size(), 1);
    EXPECT_EQ(rendered(*reopened.first(), { 320, 280 }), shown);
    const std::shared_ptr<KLDrawableObject> copy = callout->copyWithZone();
    EXPECT_EQ(rendered(*copy, { 320, 280 }), shown);
}
