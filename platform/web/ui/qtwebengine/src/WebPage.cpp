/*
 * Sorts the addresses a page wants to open into those loaded here and those handed to openOutside.
 * Both callbacks are public fields set by the owner, and without isOutside everything stays in the
 * page.
 */
#include "WebPage.h"

#include <QWebEngineNewWindowRequest>

namespace platform {

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    // The request itself is left unanswered, so no window is made.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        const QUrl address = request.requestedUrl();
        if (!address.isValid())
            return;
        if (isOutside && isOutside(address))
            openOutside(address);
        else
            load(address);
    });
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Only clicked links can leave; typed addresses, redirects and scripts go to the base class.
    if (type != NavigationTypeLinkClicked || !isOutside || !isOutside(url))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    openOutside(url);
    // Refusing the navigation keeps the current page in place.
    return false;
}

} // namespace platform
