#pragma once

#include "shared/appservices/KLService.h"
#include "shared/appservices/KLServiceKeys.h"

#include <QString>

// The answers of activeWebBrowserURL that are no address.
inline const QString kBrowserPermissionErrorMarker = QStringLiteral("Pixmosa Apple Event Error");
inline const QString kBrowserUnsupportedErrorMarker = QStringLiteral("Pixmosa Browser Unsupported Error");

// What the web capture layout asks of the service registered as
// "WebBrowserCaptureService": the address the user's active web browser
// shows (empty for none, or one of the markers above) and its name.
class KLWebBrowserAddressSource : public KLService
{
public:
    virtual QString activeWebBrowserURL() = 0;
    virtual QString getActiveBrowserName() const = 0;
};
