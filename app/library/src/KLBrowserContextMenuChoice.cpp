/*
 * Maps the facts of one right click to a context menu by checks in order of precedence: a click
 * that is not allowed, the trash, the background, then the mix of images and movies selected. The
 * first check that matches returns, so each later one relies on the earlier ones having failed.
 */
#include "app/library/KLBrowserContextMenuChoice.h"

#include <algorithm>

KLBrowserMenuChoice KLBrowserContextMenuChoice::choose(const KLBrowserRightClick &click)
{
    if (!click.allowed)
        return {};
    if (click.trashShown)
        return { KLBrowserContextMenu::Trash, false };
    if (!click.onItem)
        return { click.documentCount > 0 ? KLBrowserContextMenu::Background : KLBrowserContextMenu::BackgroundEmpty,
                 false };
    const auto images = std::count(click.selectedMediaTypes.begin(), click.selectedMediaTypes.end(), 0);
    const auto movies = std::count(click.selectedMediaTypes.begin(), click.selectedMediaTypes.end(), 1);
    if (images > 0 && movies == 0)
        return { images == 1 ? KLBrowserContextMenu::SingleImage : KLBrowserContextMenu::GenericSelection, true };
    if (movies >= 2 || (images > 0 && movies > 0))
        return { click.sendToOffered ? KLBrowserContextMenu::GenericSelection
                                     : KLBrowserContextMenu::GenericSelectionWithoutSendTo,
                 false };
    // No image and at most one movie is left here: {0, 0}, {1, 1} and {0, 1} have all returned
    // above.
    if (click.layout == KLBrowserLayout::Edit)
        return { click.sendToOffered ? KLBrowserContextMenu::Video : KLBrowserContextMenu::VideoWithoutSendTo, false };
    return { click.sendToOffered ? KLBrowserContextMenu::VideoOrganizer
                                 : KLBrowserContextMenu::VideoOrganizerWithoutSendTo,
             false };
}
