/*
 * Checks what a view learns of a drag and how its answer gets back to Qt. The tests send Qt drag
 * events straight to a Destination, which copies what the DraggingInfo tells it into its fields
 * and accepts a copy. The drag data is built by hand as another program would offer it, so the
 * library's own type in it must stay hidden while its file comes through.
 */
#include "platform/ui/DraggingInfo.h"

#include "UiTestSupport.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/ui/View.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using platform::DraggingInfo;
using platform::View;

namespace {

const QString kLibraryType = QStringLiteral("kelvano");
const QString kUriList = QStringLiteral("text/uri-list");

// Accepts copies and remembers what it was shown.
class Destination : public View
{
public:
    unsigned draggingEntered(const DraggingInfo &info) override
    {
        entered = true;
        fromThisProcess = info.isFromThisProcess();
        types = info.types();
        library = info.dataForType(kLibraryType);
        files = info.filePaths();
        mask = info.draggingSourceOperationMask();
        location = info.draggingLocation();
        // The returned operation becomes the event's drop action, and the tests expect the event
        // to be accepted with it.
        return platform::DragOperationCopy;
    }
    bool performDragOperation(const DraggingInfo &info) override
    {
        dropped = info.filePaths();
        return true;
    }

    bool entered = false;
    // Starts as true, so that finding false later proves draggingEntered stored it.
    bool fromThisProcess = true;
    QStringList types;
    QByteArray library;
    QStringList files;
    QStringList dropped;
    unsigned mask = 0;
    QPointF location;
};

// What another program offers: a file and data under the library's type.
std::unique_ptr<QMimeData> foreignDrag()
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/picture.png")) });
    // The data goes under the very MIME type the pasteboard uses for the library type, so it is
    // not a different name that keeps it from the view.
    mime->setData(platform::Pasteboard::mimeTypeForType(kLibraryType), "[\"collection\", \"document\"]");
    return mime;
}

} // namespace

TEST(Dragging, ADragFromAnotherProgramIsToldApart)
{
    Destination view;
    // Of the two registered types only the URI list counts for a foreign drag, and it alone lets
    // this one in.
    view.registerForDraggedTypes({ kLibraryType, kUriList });
    view.resize(100, 80);
    // The drag events only point to this data, so it has to outlive them.
    const auto mime = foreignDrag();

    QDragEnterEvent enter(QPoint(10, 20), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &enter);
    ASSERT_TRUE(view.entered);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    EXPECT_FALSE(view.fromThisProcess);
    EXPECT_EQ(view.types, QStringList { kUriList });
    EXPECT_TRUE(view.library.isEmpty());
    EXPECT_EQ(view.files, QStringList { QStringLiteral("/tmp/picture.png") });
    EXPECT_EQ(view.mask, platform::DragOperationCopy | platform::DragOperationMove);
    // Qt's point is 20 below the top of a view 80 high, so with y up it is 80 - 20 = 60.
    EXPECT_EQ(view.location, QPointF(10, 60));

    QDropEvent drop(QPointF(10, 20), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(view.dropped, QStringList { QStringLiteral("/tmp/picture.png") });
}

TEST(Dragging, AViewIsOfferedOnlyDragsOfItsTypes)
{
    Destination view;
    // The same drag as above, but without the URI list among the registered types there is nothing
    // left to match.
    view.registerForDraggedTypes({ kLibraryType });
    view.resize(100, 80);
    const auto mime = foreignDrag();
    QDragEnterEvent enter(QPoint(10, 20), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &enter);
    // The library type of another program does not count.
    EXPECT_FALSE(view.entered);
    EXPECT_FALSE(enter.isAccepted());
}

TEST(Dragging, OperationsMapToQtsDropActions)
{
    // Qt has no drop action for deleting, so that bit is dropped and the copy remains.
    EXPECT_EQ(platform::qtDropActions(platform::DragOperationCopy | platform::DragOperationDelete),
              Qt::DropActions(Qt::CopyAction));
    EXPECT_EQ(platform::qtDropActions(platform::DragOperationMove | platform::DragOperationLink),
              Qt::MoveAction | Qt::LinkAction);
    EXPECT_EQ(platform::dragOperations(Qt::CopyAction | Qt::MoveAction),
              platform::DragOperationCopy | platform::DragOperationMove);
}
