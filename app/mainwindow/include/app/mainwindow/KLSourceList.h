#pragma once

#include <functional>

class QWidget;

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
};
