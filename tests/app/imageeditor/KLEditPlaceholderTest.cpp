#include "EditorTestSupport.h"

#include "app/imageeditor/KLEditPlaceholderView.h"
#include "app/imageeditor/KLImageEditorCommands.h"

#include "shared/capturedocuments/KLDocumentSerializeService.h"

#include "platform/foundation/Error.h"

namespace {

using PlaceholderTest = editortest::ControllerFixture;

// A document still loading shows the animation; once it is edited the
// placeholder goes and the editor view shows.
TEST_F(PlaceholderTest, ADocumentThatIsLoadingShowsTheAnimationUntilItIsEdited)
{
    KLDocumentSerializeService::sharedService()->unloadDocument(document);
    ASSERT_FALSE(controller.canEditDocument());
    controller.prepareForEditing();
    ASSERT_TRUE(controller.isPlaceholderShown());
    EXPECT_TRUE(controller.placeholderView()->isAnimating());
    EXPECT_FALSE(controller.editorView()->isVisible());

    controller.startEditing();
    EXPECT_FALSE(controller.isPlaceholderShown());
    EXPECT_FALSE(controller.placeholderView()->isAnimating());
    EXPECT_TRUE(controller.editorView()->isVisible());
}

// A failed load, or a document without a canvas to show, leaves the still
// picture and no session; the commands then do nothing.
TEST_F(PlaceholderTest, AnUnreadableDocumentShowsTheCorruptPictureAndNoSession)
{
    controller.startEditing();
    controller.cancelEditWithError(platform::Error());
    EXPECT_FALSE(controller.session());
    ASSERT_TRUE(controller.isPlaceholderShown());
    EXPECT_EQ(controller.placeholderView()->imageName(), QStringLiteral("fileCorrupt"));
    EXPECT_FALSE(controller.placeholderView()->isAnimating());

    controller.saveEditing();
    const auto empty = std::make_shared<KLImageDocument>();
    controller.setDocument(empty);
    controller.prepareForEditing();
    controller.startEditing();
    EXPECT_FALSE(controller.session());
    EXPECT_EQ(controller.placeholderView()->imageName(), QStringLiteral("fileCorrupt"));
    controller.commands().handleDocumentContentEditAction(KLImageEditorCommands::kDelete);
    controller.zoomIn();
    controller.copyItems();
}

} // namespace
