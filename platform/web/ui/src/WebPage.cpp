#include "WebPage.h"

#include <QWebEngineNewWindowRequest>

namespace platform {

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    // The request itself is left unanswered, so no window is made.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        if (request.requestedUrl().isValid())
            load(request.requestedUrl());
    });
}

} // namespace platform
