#pragma once

#include "app/timeline/KLPaletteTabRequest.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"

#include <QString>

// The names the video palette hears beside the engine's, the mark mode's,
// the editor's and the tool trigger ("KLVideoEditToolTriggerActionNotification").

// Posted by the palette when its tab changes, the tab under "PalletteType".
inline const QString kPalletteSelectionChangedNotification = QStringLiteral("Pallette_selection_changed");
inline const QString kPalletteType = QStringLiteral("PalletteType");
