#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {

// The drag that a view of this process runs now, if any: destinations in
// this process read the operations it allows inside the program here, since
// Qt carries only one set of operations for all destinations.
struct DragSession
{
    QPointer<QWidget> source;
    unsigned localOperations = 0;

    static DragSession &current();
};

} // namespace platform
