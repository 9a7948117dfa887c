#pragma once

#include <QString>

class QWidget;

// The notice shown before keys are first sent to the user's web browser: what
// will happen (the browser brought forward, Ctrl+L and Ctrl+C typed into it,
// the clipboard put back, the page loaded again without the browser's
// session). Once the user has gone on, it is not shown again.
class KLBrowserKeysNotice
{
public:
    KLBrowserKeysNotice() = delete;

    inline static const QString kAcceptedKey = QStringLiteral("WebBrowserKeysNoticeAccepted");

    // True when the user has gone on, now or before; false when they stopped.
    static bool confirm();
};
