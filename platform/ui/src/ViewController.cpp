#include "platform/ui/ViewController.h"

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
        if (watched != mController.mView)
            return false;
        if (event->type() == QEvent::Show) {
            mController.viewWillAppear();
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

ViewController::ViewController() : mAppearance(std::make_unique<Appearance>(*this))
{
}

ViewController::~ViewController()
{
    ResponderRegistry::instance().viewControllers.remove(mView);
    delete mView.data();
}

QWidget *ViewController::view()
{
    if (!mView && !mLoading) {
        mLoading = true;
        loadView();
        mLoading = false;
        if (mView)
            viewDidLoad();
    }
    return mView;
}

void ViewController::setView(QWidget *view)
{
    if (view == mView)
        return;
    if (mView) {
        ResponderRegistry::instance().viewControllers.remove(mView);
        delete mView.data();
    }
    mView = view;
    if (view) {
        ResponderRegistry::instance().viewControllers.insert(view, this);
        view->installEventFilter(mAppearance.get());
    }
}

ViewController *ViewController::forView(const QWidget *widget)
{
    ViewController *controller = ResponderRegistry::instance().viewControllers.value(widget);
    return controller && controller->mView == widget ? controller : nullptr;
}

} // namespace platform
