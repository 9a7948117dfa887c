/*
 * Makes a controller's view on demand and turns the widget's show and hide events into the four
 * appearance callbacks. view() passes loadView() and viewDidLoad() to the OwnedWidget as its two
 * loading steps, while isViewLoaded() and forView() only look and load nothing.
 */
#include "platform/ui/ViewController.h"

#include "OwnedWidget.h"
#include "ResponderRegistry.h"

#include <QEvent>
#include <QTimer>

namespace platform {

// Watches the view for being shown and hidden.
class ViewController::Appearance : public QObject
{
public:
    explicit Appearance(ViewController &controller) : mController(controller) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // setView() leaves the filter on a view it replaces, so events of a widget no longer held
        // are ignored here.
        if (watched != mController.mView->get())
            return false;
        if (event->type() == QEvent::Show) {
            mController.viewWillAppear();
            // Runs on a later turn of the event loop, once the show event has been handled. A view
            // shown and hidden within one turn thus gets both "will" calls before either "did"
            // call. With this as context, a pending call is dropped when the Appearance is
            // destroyed.
            QTimer::singleShot(0, this, [this] { mController.viewDidAppear(); });
        } else if (event->type() == QEvent::Hide) {
            mController.viewWillDisappear();
            QTimer::singleShot(0, this, [this] { mController.viewDidDisappear(); });
        }
        return false;
    }

private:
    ViewController &mController;
};

ViewController::ViewController()
    : mView(std::make_unique<OwnedWidget<ViewController>>(*this, ResponderRegistry::instance().viewControllers)), mAppearance(std::make_unique<Appearance>(*this))
{
}

// The view goes unwatched: hiding it on its way out is no disappearance.
ViewController::~ViewController()
{
    if (QWidget *view = mView->get())
        view->removeEventFilter(mAppearance.get());
    mView.reset();
}

QWidget *ViewController::view()
{
    return mView->load([this] { loadView(); }, [this] { viewDidLoad(); });
}

bool ViewController::isViewLoaded() const
{
    return mView->get() != nullptr;
}

void ViewController::setView(QWidget *view)
{
    mView->set(view);
    // Setting the same view again doubles no callback: Qt moves a filter already installed instead
    // of adding it twice.
    if (view)
        view->installEventFilter(mAppearance.get());
}

ViewController *ViewController::forView(const QWidget *widget)
{
    ViewController *controller = ResponderRegistry::instance().viewControllers.value(widget);
    // A registry entry counts only while its controller still holds that very widget; a child of
    // the view finds nothing.
    return controller && controller->mView->get() == widget ? controller : nullptr;
}

} // namespace platform
