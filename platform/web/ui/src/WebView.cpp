/*
 * Defines the view's constructor and its out-of-line destructor.
 */
#include "platform/web/ui/WebView.h"

namespace platform {

WebView::WebView(QWidget *parent) : QWidget(parent) {}

WebView::~WebView() = default;

} // namespace platform
