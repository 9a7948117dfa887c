/*
 * Stands in when there is no web engine: each factory returns null, so callers must check the
 * view.
 */
#include "platform/web/ui/NullWeb.h"

#include "platform/web/ui/WebView.h"

namespace platform {

std::unique_ptr<WebView> NullWeb::makeView(QWidget *)
{
    return nullptr;
}

std::unique_ptr<WebView> NullWeb::makePrivateView(QWidget *)
{
    return nullptr;
}

std::unique_ptr<WebView> NullWeb::makeOffscreenView(const QSize &)
{
    return nullptr;
}

} // namespace platform
