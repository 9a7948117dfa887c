/*
 * Checks the two ways the image tool is used: adding a batch of dropped images and ending on a
 * click. Added images take the tool's id, the panel's shadow and the session's undo manager, and
 * the whole batch is one undo step. The click is observed through a notification that carries an
 * action id.
 */
#include "InteractionTestSupport.h"

#include "shared/interaction/KLImageObjectCreator.h"

#include "shared/annotations/KLStyledImageObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

TEST(ImageObjectCreator, AddsDroppedImagesWithThePanelsPropertiesInTheirOrder)
{
    SessionFixture fixture;
    auto creator = std::make_shared<KLImageObjectCreator>();
    const auto panel = fixture.activate(creator, {}, QStringLiteral("827"));
    // Set before the images are added, since the tool reads the panel's properties when it adds
    // them.
    panel->shadow = QVariantMap { { QStringLiteral("kShadowBlurkey"), 6.0 } };
    KLAnnotationObjects dropped;
    for (int index = 0; index < 3; ++index) {
        auto image = std::make_shared<KLStyledImageObject>();
        image->moveToLocation({ 100.0 + 50 * index, 100 });
        dropped.append(image);
    }
    creator->executeAddAnnotationsAction(dropped);
    // Compares shared pointers, so the container must hold the very same objects in the order they
    // were dropped.
    EXPECT_EQ(fixture.container->annotations(), dropped);
    for (const KLAnnotationObject &image : dropped) {
        EXPECT_EQ(image->toolId(), "827");
        EXPECT_EQ(std::dynamic_pointer_cast<KLStyledImageObject>(image)->shadowBlurRadius(), 6.0);
        EXPECT_EQ(image->currentUndoManager(), fixture.undo);
    }
    SessionFixture::endPass();
    // One undo must take away all three images.
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

TEST(ImageObjectCreator, AClickOnTheCanvasEndsTheImageTool)
{
    SessionFixture fixture;
    auto creator = std::make_shared<KLImageObjectCreator>();
    fixture.activate(creator, {}, QStringLiteral("827"));
    // Stays empty until the notification arrives, so the assertion after the click tells a missing
    // notification from a wrong id.
    std::optional<QVariant> action;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kVideoEditToolTriggerActionNotification,
        [&](const platform::Notification &note) { action = note.userInfo.value(kToolActionIdKey); });
    fixture.click({ 300, 300 });
    ASSERT_TRUE(action);
    EXPECT_EQ(action->toLongLong(), 3006);
}

} // namespace
