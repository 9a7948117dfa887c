// The picture of a capture is the same whichever way it leaves (File > Export's
// file, the clipboard's picture, the drag's file; an upload sends the file of
// File > Export's task) while the editor shows the capture at a zoom other than 1.
#include "DocumentTestSupport.h"
#include "ExportTestSupport.h"

#include "app/export/KLDocumentExportTask.h"
#include "app/library/KLCopyToClipBoardTask.h"
#include "app/library/KLDocumentDragExport.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLKnob.h"
#include "shared/annotations/KLShapeObject.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/pasteboard/Pasteboard.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// Draws one capture with a shadowed shape, takes its picture by three routes and compares each
// result pixel for pixel with a reference exported before the first zoom is posted. The export and
// clipboard routes run a task through taskPicture, which waits in the event loop for the
// completion handler, while the drag route gets its files straight from the call. No editor is
// opened: the zoom arrives as a notification in the default center, and the test posts 100 percent
// again when done.
constexpr qint32 kPngFormat = 0;

// A capture with a rectangle drawn in a thick line that casts a wide, soft shadow.
std::shared_ptr<KLImageDocument> shadowedCapture(TestOrganizer &organizer)
{
    QImage picture(QSize(240, 160), QImage::Format_ARGB32_Premultiplied);
    // qGray of this fill is (230 * 11 + 235 * 16 + 240 * 5) / 32 = 234, so bare background cannot
    // pass the test's limit of 200.
    picture.fill(QColor(230, 235, 240));
    const std::shared_ptr<KLImageDocument> document = savedCapture(organizer, picture, QStringLiteral("Shadowed"));
    const std::shared_ptr<KLShapeObject> shape = KLShapeObject::withRect(KLDrawableObject::unitRectAtOrigin());
    shape->setProperties({ { kStrokeKey, 1 }, { kStrokeWidthKey, 6 }, { kStrokeColorKey, QVariant::fromValue(platform::Color { 0.9, 0.2, 0.2, 1 }) } });
    shape->setShadowCheck(true);
    shape->setShadowOpacity(0.8);
    shape->setShadowBlurRadius(8);
    shape->setHorizontalOffset(6);
    shape->setVerticalOffset(-6);
    document->addAnnotation(shape);
    // A 120 by 60 rectangle centred on (100, 70) has its lower right corner at (160, 100). The
    // test samples (163, 103), 3 pixels beyond it both ways, where the offset of 6 puts the
    // shadow.
    shape->moveToLocation(QPointF(100, 70));
    shape->setSize(QSizeF(120, 60));
    document->documentDidBecomeDirty();
    EXPECT_TRUE(document->saveDocument());
    return document;
}

void postEditorZoom(double percent)
{
    platform::NotificationCenter::defaultCenter().post(kZoomValuesDidChange, nullptr, { { kZoomFactorKey, percent } });
}

// The first file the task wrote.
QImage taskPicture(const std::shared_ptr<KLDocumentExportTask> &task)
{
    task->setExportFileFormat(kPngFormat);
    QStringList written;
    bool ended = false;
    // The handler writes to locals by reference, so it has to run before this function returns.
    // The flag is kept apart from the paths because a task may end without a file.
    task->setCompletionHandler([&](bool, const QStringList &paths, const QStringList &, const platform::Error &) {
        written = paths;
        ended = true;
    });
    task->executeAction();
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return ended; }));
    return written.isEmpty() ? QImage() : QImage(written.first());
}

QImage exportedPicture(const std::shared_ptr<KLImageDocument> &document)
{
    return taskPicture(std::make_shared<KLDocumentExportTask>(QStringList { document->documentKey() }));
}

// The file taskPicture hands back is ignored: what counts is the PNG on the general pasteboard,
// and without one the result is a null image.
QImage copiedPicture(const std::shared_ptr<KLImageDocument> &document)
{
    const auto task = std::make_shared<KLCopyToClipBoardTask>(QStringList { document->documentKey() });
    KLUserDefaults::setInteger(kPngFormat, QStringLiteral("DefaultClipboardExportFormat"));
    taskPicture(task);
    return QImage::fromData(platform::Pasteboard::generalPasteboard().dataForType(QStringLiteral("image/png")), "PNG");
}

QImage draggedPicture(const std::shared_ptr<KLImageDocument> &document)
{
    KLUserDefaults::setInteger(kPngFormat, QStringLiteral("DefaultDragOutFormat"));
    KLDocumentDragExport drag;
    const QList<QUrl> files = drag.exportDocuments({ document });
    // The file is read into the image while the drag export object still exists.
    return files.isEmpty() ? QImage() : QImage(files.first().toLocalFile());
}

} // namespace

TEST(KLWaysOut, EveryWayOutGivesThePictureOfZoomOneWhateverZoomTheEditorShows)
{
    TestOrganizer organizer;
    const std::shared_ptr<KLImageDocument> document = shadowedCapture(organizer);
    // Both sides of the comparison are converted to this format, so only pixel values can make
    // them differ.
    const QImage reference = exportedPicture(document).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(reference.isNull());
    // The shadow falls right of the shape and below it, darker than the background.
    EXPECT_LT(qGray(reference.pixel(163, 103)), 200);

    struct Way
    {
        const char *name;
        QImage (*picture)(const std::shared_ptr<KLImageDocument> &);
    };
    const Way ways[] = { { "export", exportedPicture },
                         { "clipboard", copiedPicture },
                         { "drag", draggedPicture } };
    for (const double zoom : { 50.0, 200.0 }) {
        postEditorZoom(zoom);
        for (const Way &way : ways) {
            const QImage picture = way.picture(document).convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(largestDifference(picture, reference), 0) << way.name << " at zoom " << zoom << '%';
        }
    }
    // Observers in this process outlive the test's loop, so they are not left at 200 percent.
    postEditorZoom(100.0);
}
