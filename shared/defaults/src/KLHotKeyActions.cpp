#include "shared/defaults/KLHotKeyActions.h"

const QStringList &KLHotKeyActions::listOrder()
{
    static const QStringList order = { kShowKelvano, kFullscreenCapture, kTimedFullscreenCapture, kSelectionCapture,
                                       kObjectCapture, kMenuCapture, kFullscreenRecording, kSelectionRecording, kSnapActiveBrowserURL, kOpenCurrentURL,
                                       kStopVideoRecording, kPauseVideoRecording, kCaptureFloatingPanels };
    return order;
}

std::optional<QString> KLHotKeyActions::mapKeys(qint64 row, bool showsBrowserRow)
{
    QStringList rows = { kShowKelvano, kFullscreenCapture, kTimedFullscreenCapture, kSelectionCapture, kObjectCapture,
                         kMenuCapture, kCaptureFloatingPanels, kFullscreenRecording, kSelectionRecording, kSnapActiveBrowserURL,
                         kOpenCurrentURL, kStopVideoRecording, kPauseVideoRecording };
    if (!showsBrowserRow)
        rows.removeOne(kOpenCurrentURL);
    if (row < 0 || row >= rows.size())
        return std::nullopt;
    return rows.at(row);
}
