#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace platform {

// The view or window a controller owns: built on first use, deleted with the
// controller or when replaced, and listed in the registry through which the
// responder chain finds the controller of a widget. A widget deleted by the
// widget around it is simply gone.
template<typename Controller>
class OwnedWidget
{
public:
    OwnedWidget(Controller &owner, QHash<const QWidget *, Controller *> &registry)
        : mOwner(owner), mRegistry(registry)
    {
    }
    ~OwnedWidget() { set(nullptr); }
    OwnedWidget(const OwnedWidget &) = delete;
    OwnedWidget &operator=(const OwnedWidget &) = delete;

    QWidget *get() const { return mWidget; }

    // The widget; when there is none, `load` builds it (calling set()) and,
    // once it is there, `didLoad` runs.
    template<typename Load, typename DidLoad>
    QWidget *load(Load load, DidLoad didLoad)
    {
        if (!mWidget && !mLoading) {
            mLoading = true;
            load();
            mLoading = false;
            if (mWidget)
                didLoad();
        }
        return mWidget;
    }

    void set(QWidget *widget)
    {
        if (widget == mWidget)
            return;
        // The old widget is no longer the owned one while it is deleted.
        QWidget *old = mWidget;
        mWidget = widget;
        if (old) {
            mRegistry.remove(old);
            delete old;
        }
        if (widget)
            mRegistry.insert(widget, &mOwner);
    }

private:
    Controller &mOwner;
    QHash<const QWidget *, Controller *> &mRegistry;
    QPointer<QWidget> mWidget;
    bool mLoading = false;
};

} // namespace platform
