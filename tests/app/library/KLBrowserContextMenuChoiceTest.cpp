/*
 * Checks which context menu a right click in the browser opens and whether that menu offers saving
 * to the chosen location. A click is described by a plain struct, so no view or menu is built. The
 * layout matters for a single recording, while the trash and a refused click take precedence over
 * what was hit.
 */
#include "app/library/KLBrowserContextMenuChoice.h"

#include <gtest/gtest.h>

namespace {

using Menu = KLBrowserContextMenu;

// Describes an allowed click on a selected item outside the trash. The count of 5 documents keeps
// the browser non-empty, so a test that clears onItem gets the ordinary background menu until it
// sets the count to 0.
KLBrowserRightClick onItem(QList<qint32> media, bool sendTo = true, KLBrowserLayout layout = KLBrowserLayout::Organizer)
{
    KLBrowserRightClick click;
    click.onItem = true;
    click.documentCount = 5;
    click.selectedMediaTypes = std::move(media);
    click.sendToOffered = sendTo;
    click.layout = layout;
    return click;
}

TEST(KLBrowserContextMenuChoice, MenuBySelectionAndLayout)
{
    // Saving to the location is offered when the selection holds images alone: { 0, 0 } has it,
    // while { 0, 1 } and { 1, 1 } do not. Missing send-to does not change the menu for images, but
    // it does for a mix and for a recording.
    struct Case
    {
        const char *name;
        KLBrowserRightClick click;
        Menu menu;
        bool saveToLocation;
    } cases[] = {
        { "one image", onItem({ 0 }), Menu::SingleImage, true },
        { "images", onItem({ 0, 0 }), Menu::GenericSelection, true },
        { "images without send-to", onItem({ 0, 0 }, false), Menu::GenericSelection, true },
        { "two recordings", onItem({ 1, 1 }), Menu::GenericSelection, false },
        { "mixed without send-to", onItem({ 0, 1 }, false), Menu::GenericSelectionWithoutSendTo, false },
        { "one recording, edit", onItem({ 1 }, true, KLBrowserLayout::Edit), Menu::Video, false },
        { "one recording, edit, no send-to", onItem({ 1 }, false, KLBrowserLayout::Edit), Menu::VideoWithoutSendTo,
          false },
        { "one recording, grid", onItem({ 1 }), Menu::VideoOrganizer, false },
        { "nothing resolvable, grid, no send-to", onItem({}, false), Menu::VideoOrganizerWithoutSendTo, false },
    };
    for (const Case &c : cases) {
        const KLBrowserMenuChoice choice = KLBrowserContextMenuChoice::choose(c.click);
        EXPECT_EQ(choice.menu, c.menu) << c.name;
        EXPECT_EQ(choice.showsSaveToLocation, c.saveToLocation) << c.name;
    }
}

TEST(KLBrowserContextMenuChoice, BackgroundCreateNewCellAndTrash)
{
    KLBrowserRightClick background = onItem({ 0 });
    // The selected image stays in the click, so this also shows that a selection does not matter
    // once the click misses the items.
    background.onItem = false; // also the create-new cell
    EXPECT_EQ(KLBrowserContextMenuChoice::choose(background).menu, Menu::Background);
    background.documentCount = 0;
    EXPECT_EQ(KLBrowserContextMenuChoice::choose(background).menu, Menu::BackgroundEmpty);
    KLBrowserRightClick trash = onItem({ 0 });
    trash.trashShown = true;
    EXPECT_EQ(KLBrowserContextMenuChoice::choose(trash).menu, Menu::Trash);
    // The trash menu comes up on an item and beside it alike, so the trash is decided before
    // onItem is looked at.
    trash.onItem = false;
    EXPECT_EQ(KLBrowserContextMenuChoice::choose(trash).menu, Menu::Trash);
    KLBrowserRightClick refused = onItem({ 0 });
    // Everything else in this click would give the menu for a single image; the refusal comes
    // first.
    refused.allowed = false;
    EXPECT_EQ(KLBrowserContextMenuChoice::choose(refused).menu, Menu::None);
}

} // namespace
