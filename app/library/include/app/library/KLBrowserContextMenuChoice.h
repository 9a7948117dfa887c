#pragma once

#include "app/library/KLThumbnailLayout.h"

#include <QList>

// The context menus of the thumbnail browser.
enum class KLBrowserContextMenu {
    None,
    SingleImage,
    GenericSelection,
    GenericSelectionWithoutSendTo,
    Video,
    VideoWithoutSendTo,
    VideoOrganizer,
    VideoOrganizerWithoutSendTo,
    Background,
    BackgroundEmpty,
    Trash,
};

// Where the right click landed and what was selected then.
struct KLBrowserRightClick
{
    bool allowed = true; // action items allowed and right click enabled
    bool onItem = false; // false: the background or the create-new cell
    bool trashShown = false;
    qsizetype documentCount = 0;
    QList<qint32> selectedMediaTypes; // of the selected documents that resolve
    bool sendToOffered = true;
    KLBrowserLayout layout = KLBrowserLayout::Organizer;
};

struct KLBrowserMenuChoice
{
    KLBrowserContextMenu menu = KLBrowserContextMenu::None;
    // The save-to-location item shows only for images.
    bool showsSaveToLocation = false;
};

class KLBrowserContextMenuChoice
{
public:
    static KLBrowserMenuChoice choose(const KLBrowserRightClick &click);
};
