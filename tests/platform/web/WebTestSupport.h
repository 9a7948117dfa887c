#pragma once

#include "platform/web/ui/WebEngine.h"
#include "platform/web/ui/WebView.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestWebPages.h"

#include <QSignalSpy>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace webtest {

// A view of 800 × 600 in a window of its own on the test's X server.
class ShownView
{
public:
    ShownView()
    {
        window.resize(800, 600);
        view = platform::WebEngine::shared().makeView(&window);
        if (view)
            view->setGeometry(0, 0, 800, 600);
        window.show();
    }
    // Loads the address and waits until the load ended.
    bool load(const QUrl &url)
    {
        bool ended = false;
        QObject::connect(view.get(), &platform::WebView::progressFinished, &window, [&ended] { ended = true; });
        view->load(url);
        const bool done = testsupport::processEventsUntil([&] { return ended; }, std::chrono::seconds(60));
        QObject::disconnect(view.get(), &platform::WebView::progressFinished, &window, nullptr);
        return done;
    }

    QWidget window;
    std::unique_ptr<platform::WebView> view;
};

// Waits for the answer of an asynchronous call.
template<typename T>
std::optional<T> await(const std::function<void(std::function<void(T)>)> &ask)
{
    std::optional<T> answer;
    ask([&answer](T value) { answer = std::move(value); });
    testsupport::processEventsUntil([&] { return answer.has_value(); }, std::chrono::seconds(120));
    return answer;
}

} // namespace webtest
