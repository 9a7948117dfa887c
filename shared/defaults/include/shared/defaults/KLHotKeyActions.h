#pragma once

#include "shared/values/KLValue.h"

#include <QString>
#include <QStringList>
#include <optional>

// The names of the 13 hot-key actions (the keys of "HotKeysValues") and the
// orders in which the programs and the Shortcut Keys table list them.
class KLHotKeyActions
{
public:
    inline static const QString kShowKelvano = QStringLiteral("Show Kelvano");
    inline static const QString kFullscreenCapture = QStringLiteral("Fullscreen Capture");
    inline static const QString kTimedFullscreenCapture = QStringLiteral("Timed Fullscreen Capture");
    inline static const QString kSelectionCapture = QStringLiteral("Selection Capture");
    inline static const QString kObjectCapture = QStringLiteral("Object Capture");
    inline static const QString kMenuCapture = QStringLiteral("Menu Capture");
    inline static const QString kFullscreenRecording = QStringLiteral("Fullscreen Recording");
    inline static const QString kSelectionRecording = QStringLiteral("Selection Recording");
    inline static const QString kSnapActiveBrowserURL = QStringLiteral("Snap active browser URL");
    inline static const QString kOpenCurrentURL = QStringLiteral("Open current URL in Kelvano");
    inline static const QString kStopVideoRecording = QStringLiteral("Stop video Recording");
    inline static const QString kPauseVideoRecording = QStringLiteral("Pause video Recording");
    inline static const QString kCaptureFloatingPanels = QStringLiteral("Capture Floating Panels");

    // The order of the hot-key lists of both programs: a hot key's position in
    // it is its index there.
    static const QStringList &listOrder();

    // The action of a row of the Shortcut Keys table ("mapKeys:"): floating
    // panels come after menu capture, and without the browser row (row 10,
    // "Open current URL in Kelvano") the last two actions move up one row.
    // Nothing for a row past the last.
    static std::optional<QString> mapKeys(qint64 row, bool showsBrowserRow = KLValue::shouldShowBrowserMenuOptions());
};
