#pragma once

#include "app/mainwindow/KLSourceList.h"

#include <memory>

class KLLibraryViewController;
class KLOrganizerHandler;

// The library's source list as the main window holds it in the tool side
// bar. A collection chosen in it becomes the active collection, which the
// main window's thumbnail browser then loads.
class KLSourceListPart : public KLSourceList
{
public:
    explicit KLSourceListPart(KLOrganizerHandler &organizer);
    ~KLSourceListPart() override;

    KLLibraryViewController &controller() const { return *mController; }

    QWidget *contentView() override;
    void didLoadLibrary() override;
    // The list's controller performs and validates the main menu's collection items.
    platform::Responder *responder() override;
    // Animated, the list slides in from the left in 0.3 s before the completion runs.
    void addToContainerView(QWidget *container, bool animated, std::function<void()> completion,
                            bool toolPositionLeft) override;

private:
    std::unique_ptr<KLLibraryViewController> mController;
};
