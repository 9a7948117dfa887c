/*
 * Puts a browser's views into a real window, drives them with mouse events and waits for what
 * follows. Each wait runs the event loop until a condition holds or its time is up, so a result
 * has to be checked before the test goes on. A page counts as ready when it is loaded, has a
 * capture controller and its capture buttons are enabled. CreatedDocuments listens from its
 * construction on, so it must be made before the capture it watches.
 */
#pragma once

#include "app/webcapture/KLKelvanoBrowser.h"
#include "app/webcapture/KLWebBrowserInterface.h"
#include "app/webcapture/KLWebTransparentView.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/ui/KLProgressTextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/web/ui/WebView.h"

#include "testsupport/EventLoopWait.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace webcapturetest {

// The documents each creation announced.
class CreatedDocuments
{
public:
    CreatedDocuments()
    {
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            kKLDocumentCreationNotification, [this](const platform::Notification &notification) {
                // The cast gives null for a document that is not an image document; the null is
                // appended and counted too, so callers test the pointer they take.
                for (const QVariant &document : notification.userInfo.value(kKLDocumentCreatedListKey).toList())
                    documents.append(std::dynamic_pointer_cast<KLImageDocument>(document.value<std::shared_ptr<KLDocument>>()));
            });
    }
    bool waitFor(qsizetype count) const
    {
        return testsupport::processEventsUntil([&] { return documents.size() >= count; }, std::chrono::seconds(120));
    }
    QList<std::shared_ptr<KLImageDocument>> documents;

private:
    platform::ObserverToken mToken;
};

// The browser's tool strip above its page in a window of 900 × 700.
class BrowserWindow
{
public:
    explicit BrowserWindow(KLKelvanoBrowser &browser) : mBrowser(browser)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding a view to the layout makes `window` its parent; the stretch of 1 gives the page
        // the spare height.
        layout->addWidget(browser.topView());
        layout->addWidget(browser.browserView(), 1);
        window.resize(900, 700);
        window.show();
    }
    // A widget deletes its children, so views left in the window would be deleted by it and again
    // by their owner. The browser has to outlive this object.
    ~BrowserWindow()
    {
        // The browser owns its views.
        mBrowser.topView()->setParent(nullptr);
        mBrowser.browserView()->setParent(nullptr);
    }

    bool capturesEnabled() const
    {
        const QList<platform::Button *> buttons = mBrowser.interface().captureButtons();
        return std::all_of(buttons.begin(), buttons.end(), [](platform::Button *button) { return button->isEnabled(); });
    }
    // Waits until a page is loaded and can be captured.
    bool waitForPage() const
    {
        return testsupport::processEventsUntil(
            [&] { return mBrowser.isWebPageLoaded() && mBrowser.getCaptureController() && capturesEnabled(); },
            std::chrono::seconds(60));
    }
    bool waitForAddress(const QUrl &url) const
    {
        // The address is compared first, so a page that was ready before the navigation does not
        // end the wait.
        return testsupport::processEventsUntil(
            [&] { return mBrowser.webView()->webView().url() == url && waitForPage(); }, std::chrono::seconds(60));
    }

    QWidget window;

private:
    KLKelvanoBrowser &mBrowser;
};

// The overlay of a running selection, once it lies over the page.
inline KLWebTransparentView *overlayOf(KLKelvanoBrowser &browser)
{
    KLWebTransparentView *overlay = nullptr;
    testsupport::processEventsUntil([&] {
        overlay = browser.webView()->findChild<KLWebTransparentView *>();
        return overlay && overlay->isVisible();
    });
    // Null when no overlay was found in time.
    return overlay;
}

// Moves through the midpoint before the end, so the view gets movement between press and release:
// (20, 20) to (120, 80) passes (70, 50).
inline void drag(QWidget *view, QPoint from, QPoint to)
{
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

} // namespace webcapturetest
