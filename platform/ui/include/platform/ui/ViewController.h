#pragma once

#include "platform/ui/Responder.h"

#include <QWidget>
#include <memory>

namespace platform {

template<typename Controller>
class OwnedWidget;

// A controller that owns one view and answers for it: it builds the view
// when first asked for it, hears when the view appears and disappears, and
// stands in the responder chain right after the view.
//
// Building. loadView() creates the view hierarchy, usually by calling the
// builder of the controller's interface (a function that creates the views,
// sets the controller's outlets and hands the top view to setView()); then
// viewDidLoad() runs once.
//
// Ownership. The controller deletes its view when it goes; a view deleted
// with the widget around it is simply gone for the controller too.
class ViewController : public Responder
{
public:
    ViewController();
    ~ViewController() override;

    // The view, built on first use.
    QWidget *view();
    bool isViewLoaded() const;
    // Takes the view over, replacing (and deleting) the previous one.
    void setView(QWidget *view);

    // The controller that owns the widget as its view, or nullptr.
    static ViewController *forView(const QWidget *widget);

protected:
    virtual void loadView() {}
    virtual void viewDidLoad() {}
    // Around the view being shown and hidden (also with its window).
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}

private:
    class Appearance;

    std::unique_ptr<OwnedWidget<ViewController>> mView;
    std::unique_ptr<Appearance> mAppearance;
};

} // namespace platform
