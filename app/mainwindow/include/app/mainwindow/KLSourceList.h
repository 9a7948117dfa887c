#pragma once

#include <functional>

class QWidget;
namespace platform {
class Responder;
}

// The library's source list of collections, in the tool side bar of the
// organizer.
class KLSourceList
{
public:
    virtual ~KLSourceList() = default;

    virtual QWidget *contentView() = 0;
    virtual void didLoadLibrary() {}
    // Puts the view into the side bar, then runs the completion (default: at once).
    virtual void addToContainerView(QWidget *container, bool animated, std::function<void()> completion,
                                    bool toolPositionLeft);
    virtual void setDisabledImage() {}
    virtual void setEnabledImage() {}
    // Performs and validates the collection items of the main menu
    // ("createCollection:", "renameCollection:" …); none by default.
    virtual platform::Responder *responder() { return nullptr; }
};
