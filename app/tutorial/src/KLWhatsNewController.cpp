/*
 * Shows a modal window of feature pages, either on request or after an update at launch, and
 * reports once when it is done. Both ways in store a completion and lead to showWhatsNewWindow(),
 * except that a launch with nothing to show reports at once. Closing the window runs
 * windowWillClose(), which takes the pages apart and then calls the completion. The controller
 * owns the page controllers and the navigation, while the window deletes itself when closed.
 */
#include "app/tutorial/KLWhatsNewController.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/ui/KLModalOwnedWindow.h"
#include "shared/ui/KLPageContainerView.h"
#include "shared/ui/QFPageViewController.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/View.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

namespace {

Q_LOGGING_CATEGORY(lcWhatsNew, "pixmosa.app.whatsnew")

const QString kDidVisitWhatsNew = QStringLiteral("DidVisitWhatsNew");

QVariantMap featurePage(qint32 number)
{
    const platform::Result<QVariant> list
        = platform::Bundle::mainBundle().propertyListResource(QStringLiteral("KLWhatsNewFeatures"));
    // A list that cannot be read is logged and treated as an empty feature, so the page is still
    // built. A missing entry also gives an empty map, but without a log line.
    if (!list) {
        qCWarning(lcWhatsNew).noquote() << list.error().localizedDescription();
        return {};
    }
    return list->toMap().value(QStringLiteral("Feature%1").arg(number)).toMap();
}

} // namespace

KLWhatsNewController::KLWhatsNewController()
    : KLWhatsNewController(
        KLValue::needsWhatsNew(), [] { return KLAppStatus::appStatus().launchType(); },
        platform::Clock::steady())
{
}

KLWhatsNewController::KLWhatsNewController(bool featureOn, LaunchType launchType, platform::Clock &clock)
    : mFeatureOn(featureOn), mLaunchType(std::move(launchType)), mClock(clock)
{
}

KLWhatsNewController::~KLWhatsNewController()
{
    if (mWhatsNewWindow) {
        // Gone with the controller: nothing more is reported.
        mCompletion = {};
        delete mWhatsNewWindow.data();
    }
}

void KLWhatsNewController::didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion)
{
    // Stored before the check, because klMarkCompletion() takes the completion from the member
    // even when no window is shown.
    mCompletion = std::move(completion);
    if (mLaunchType() != KLLaunchType::Update || !mFeatureOn) {
        klMarkCompletion();
        return;
    }
    // Stays set through the delay and while the window is open, until klMarkCompletion() clears
    // it. The direct way in does not set it.
    mIsAppInteractionDisabled = true;
    mClock.after(kLaunchDelay, &mLife, [this] { showWhatsNewWindow(); });
}

void KLWhatsNewController::showWhatsNewWithCompletionCallback(Completion completion)
{
    mCompletion = std::move(completion);
    showWhatsNewWindow();
}

platform::View *KLWhatsNewController::activePage(qint64 index)
{
    // The index starts at 0 while the features are numbered from 1, so index 0 normally gives the
    // page of Feature1. An index out of range gives null.
    return index >= 0 && index < mFeaturePages.size() ? mFeaturePages.at(index) : nullptr;
}

void KLWhatsNewController::showWhatsNewWindow()
{
    auto *window = new KLModalOwnedWindow([this] { windowWillClose(); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("KLWhatsNewController"));
    window->setWindowTitle(
        platform::Bundle::mainBundle().localizedString(QStringLiteral("WhatsNewTitle"), QString(), QStringLiteral("Tutorial")));
    window->setFixedSize(KLWhatsNewFeatureController::kPageSize);
    // Must be set before loadCocoaWhatsNewModeUI(), which installs its layout on this window.
    mWhatsNewWindow = window;
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, KLValue::contentBackgroundColor());
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    loadCocoaWhatsNewModeUI();
    window->show();
    window->raise();
    window->activateWindow();
}

void KLWhatsNewController::loadCocoaWhatsNewModeUI()
{
    mFeaturePages.clear();
    for (qint32 number = 1; number <= pageCount(); ++number) {
        auto page = std::make_unique<KLWhatsNewFeatureController>(featurePage(number));
        page->setDelegate(this);
        // Only views of this type become pages for activePage(). The controller is kept in either
        // case.
        if (auto *view = qobject_cast<platform::View *>(page->view())) {
            QPalette palette = view->palette();
            palette.setColor(QPalette::Window, QColor::fromRgbF(0.11328125, 0.11328125, 0.11328125, 1.0));
            view->setPalette(palette);
            view->setAutoFillBackground(true);
            mFeaturePages.append(view);
        }
        mPageControllers.push_back(std::move(page));
    }
    const QSize size = KLWhatsNewFeatureController::kPageSize;
    mPageViewController = std::make_unique<QFPageViewController>(size.width(), size.height(), mClock);
    mPageViewController->setAnimatePages(true);
    mPageViewController->setIsCyclicPagination(false);
    // The pages come from activePage() on this object, so the source and the page list are in
    // place before startNavigation().
    mPageViewController->setDataSource(this);
    mPageViewController->setActiveColor(QColor::fromRgbF(0.1607843137254902, 0.7411764705882353, 0.9686274509803922, 1.0));
    auto *fill = new QVBoxLayout(mWhatsNewWindow);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(mPageViewController->pageView());
    mPageViewController->pageView()->setFocus();
    mPageViewController->startNavigation();
}

void KLWhatsNewController::windowDidClose()
{
    if (mWhatsNewWindow)
        mWhatsNewWindow->close();
}

void KLWhatsNewController::windowWillClose()
{
    // The window goes on the event loop's next turn, and with it the pages
    // and their button, whose click may be what closed it: the pages'
    // controllers go then too.
    if (mPageViewController) {
        // Navigation is stopped and dropped first, as its data source is this object and the list
        // cleared next.
        mPageViewController->stopNavigation();
        mPageViewController.reset();
    }
    mFeaturePages.clear();
    // The shared pointer lets the lambda be copied although the controllers inside can only be
    // moved.
    auto pages = std::make_shared<std::vector<std::unique_ptr<KLWhatsNewFeatureController>>>(std::move(mPageControllers));
    mPageControllers.clear();
    // The empty body is intended: the lambda only holds the controllers, and they are destroyed
    // when its last copy goes after that turn.
    platform::dispatchMain([pages] {});
    // Records the visit for a fresh installation only, and writes the default just once.
    if (mLaunchType() == KLLaunchType::FreshInstallation && !KLUserDefaults::boolForKey(kDidVisitWhatsNew))
        KLUserDefaults::setBool(true, kDidVisitWhatsNew);
    klMarkCompletion();
}

void KLWhatsNewController::klMarkCompletion()
{
    if (mIsAppInteractionDisabled)
        mIsAppInteractionDisabled = false;
    // The member is emptied before the call, so a completion runs at most once, and one that comes
    // back into this object finds no old completion. Nothing in the object is touched after the
    // call.
    if (Completion completion = std::exchange(mCompletion, {}))
        completion();
}

// Registers the class under a string name for the launch trigger interface, so code that looks it
// up by that name depends on the spelling.
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, KLWhatsNewController, "KLWhatsNewController");
