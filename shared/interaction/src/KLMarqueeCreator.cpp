/*
 * Runs a marquee tool: an outline is drawn in a nested tool session, shown as marching ants, and
 * used to copy, cut, delete or duplicate part of the active document's base image. The edit
 * commands rely on outline(), which is the session's first object unless that is an image, meaning
 * the area has already been lifted. Cut-out pixels travel as image objects through the annotation
 * pasteboard. Pasting adds them to the document, selects them and posts a request for the select
 * tool.
 */
#include "shared/interaction/KLMarqueeCreator.h"

#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationCreatorDataSource.h"
#include "shared/interaction/KLAnnotationPasteboard.h"
#include "shared/interaction/KLCanvasSelectAction.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLMarqueeEventActionToolManager.h"
#include "shared/interaction/KLMarqueeShapeObjectCreator.h"
#include "shared/interaction/KLOutlineToolSupport.h"
#include "shared/interaction/KLPropertiesHandler.h"

#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLMarqueeArea.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/input/Event.h"

#include <cmath>

PLATFORM_REGISTER_CLASS(KLBaseEventHandler, KLMarqueeCreator, "KLMarqueeCreator");

namespace {
const QString kOutlineCreatorActionId = QStringLiteral("1012");
} // namespace

// Shared with the nested outline creator, so both show the same cursor. Type 4 and types missing
// from the table, such as 0, give Marqueue01.
QCursor KLMarqueeCreator::cursorForShapeType(const QVariantMap &panelProperties)
{
    static const QHash<qint64, QString> kImages = {
        { 2, QStringLiteral("Marqueue02") },
        { 3, QStringLiteral("Marqueue03") },
        { 4, QStringLiteral("Marqueue01") },
        { 5, QStringLiteral("Marqueue04") },
    };
    return KLOutlineToolSupport::cursorForShapeType(panelProperties, kImages, QStringLiteral("Marqueue01"));
}

std::optional<QCursor> KLMarqueeCreator::cursor() const
{
    const std::shared_ptr<KLPropertiesHandler> panel = propertiesHandler();
    return cursorForShapeType(panel ? panel->propertiesDict() : QVariantMap());
}

std::shared_ptr<KLEventActionToolManager> KLMarqueeCreator::eventActionToolManager() const
{
    return std::make_shared<KLMarqueeEventActionToolManager>();
}

std::shared_ptr<KLMarqueeEventActionToolManager> KLMarqueeCreator::marqueeSession() const
{
    return std::dynamic_pointer_cast<KLMarqueeEventActionToolManager>(toolsSessionManager());
}

// Null both for an empty session and for one whose first object is a lifted image, so callers need
// a single test.
KLAnnotationObject KLMarqueeCreator::outline() const
{
    const KLAnnotationObjects objects = toolObjects();
    return objects.isEmpty() || std::dynamic_pointer_cast<KLImageObject>(objects.first()) ? nullptr : objects.first();
}

KLMarqueeCreator::KLMarqueeCreator(platform::Clock &clock) : mAntsTicker(clock) {}

void KLMarqueeCreator::beginEventHandler()
{
    KLBaseEventActionToolCreator::beginEventHandler();
    KLOutlineToolSupport::activateOutlineCreator(toolsSessionManager(), std::make_shared<KLMarqueeShapeObjectCreator>(),
                                                 kOutlineCreatorActionId, propertiesHandler());
    // The callback captures a plain this pointer, so resignEventHandler has to stop the ticker.
    mAntsTicker.start(kAntsInterval, [this] { stepAnts(); });
}

void KLMarqueeCreator::resignEventHandler()
{
    mAntsTicker.stop();
    KLBaseEventActionToolCreator::resignEventHandler();
}

void KLMarqueeCreator::stepAnts()
{
    const KLAnnotationObject area = outline();
    if (!area)
        return;
    // The phase counts from 0 to 7 and then returns to 0. Marking the outline dirty gets it
    // redrawn with the new phase.
    mAntsPhase = std::fmod(mAntsPhase + 1.0, 8.0);
    area->updateDirtyRect();
}

// The outline as marching ants; a lifted copy, or an outline being drawn,
// as itself.
void KLMarqueeCreator::drawToolInRect(const QRectF &rect)
{
    const KLAnnotationObject area = outline();
    if (!area || (toolsSessionManager() && toolsSessionManager()->isCreationInProgress())) {
        KLBaseEventActionToolCreator::drawToolInRect(rect);
        return;
    }
    area->drawMarchingAntsWithPhaseValue(mAntsPhase);
}

// Clears the way for a new outline by removing the session's first object, whether that is an old
// outline or a lifted image.
void KLMarqueeCreator::willStartCreation()
{
    const KLAnnotationObjects objects = toolObjects();
    if (const std::shared_ptr<KLEventActionToolManager> nested = toolsSessionManager(); nested && !objects.isEmpty())
        nested->executeRemoveAnnotationAction(objects.first());
}

// Also true for an empty session, unlike isAreaSelected, which needs an actual outline.
bool KLMarqueeCreator::isAreaSelectionMode() const
{
    const std::shared_ptr<KLMarqueeEventActionToolManager> nested = marqueeSession();
    return nested && nested->isAreaSelectionMode();
}

bool KLMarqueeCreator::isAreaSelected() const
{
    return bool(outline());
}

void KLMarqueeCreator::deleteSelectedArea()
{
    const KLAnnotationObject area = outline();
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    if (!area || !document)
        return;
    // The path is read here, before the outline is removed below. Without a base image nothing is
    // masked, but the outline still goes.
    if (const std::shared_ptr<KLImageObject> base = document->getbaseImage())
        KLMarqueeArea::maskImageToPath(base, area->transformedPath());
    toolsSessionManager()->executeRemoveAnnotationAction(area);
}

// The nested session calls this when the drag of a lifted image ends. The image goes to this
// tool's own data source, outside the nested session.
void KLMarqueeCreator::didCreateImageObject(const KLAnnotationObject &image)
{
    if (const auto session = datasourceAs<KLAnnotationCreatorDataSource>())
        session->addObject(image);
}

void KLMarqueeCreator::keyDown(const platform::Event &event)
{
    if (event.keyCode() == KLKeyCode::kDelete || event.keyCode() == KLKeyCode::kForwardDelete) {
        // With nothing selected the keys change nothing and go nowhere.
        if (isAreaSelectionMode())
            deleteSelectedArea();
        return;
    }
    KLBaseEventActionToolCreator::keyDown(event);
}

// --- Edit commands -------------------------------------------------------------------------------------

std::shared_ptr<KLImageObject> KLMarqueeCreator::imageObjectFromSelectedPath() const
{
    const KLAnnotationObject area = outline();
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    const std::shared_ptr<KLImageObject> base = document ? document->getbaseImage() : nullptr;
    if (!area || !base)
        return nullptr;
    const std::shared_ptr<KLUndoManager> undo = datasourceUndoManager();
    if (undo)
        undo->disableUndo();
    std::shared_ptr<KLImageObject> image = KLMarqueeArea::areaImage(base->transformedImage(), area->transformedPath());
    // Undo is off only while the pixels are cut out. It comes back on before the null test, so an
    // area that yields no image can't leave it off.
    if (undo)
        undo->enableUndo();
    if (!image)
        return nullptr;
    if (const auto session = datasourceAs<KLAnnotationCreatorDataSource>())
        image->setLayer(session->layerForKey(kAnnotationLayer), session->layerForKey(kSelectionLayer));
    image->setCurrentUndoManager(undo);
    image->setToolId(area->toolId());
    return image;
}

std::shared_ptr<KLImageObject> KLMarqueeCreator::copySelectedAreaImage()
{
    std::shared_ptr<KLImageObject> image = imageObjectFromSelectedPath();
    if (image)
        KLAnnotationPasteboard::writeImageObjects({ image });
    return image;
}

void KLMarqueeCreator::copyItems()
{
    const std::shared_ptr<KLImageObject> image = copySelectedAreaImage();
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    // Copying fills two places: copySelectedAreaImage has already written the image object that
    // pasting reads, and this puts a rendered picture on the clipboard.
    if (image && document)
        KLAnnotationPasteboard::copyImageToClipboard(document->getImageOfObjects({ image }, image->boundsWithoutSelection()));
}

void KLMarqueeCreator::cutItems()
{
    if (!isAreaSelected())
        return;
    // The copy has to come first, because deleting masks the base image and removes the outline
    // that the copy is cut from.
    copyItems();
    deleteSelectedArea();
}

void KLMarqueeCreator::duplicateSelectedItems()
{
    // Duplicating takes the same pasteboard route as copy and paste, and does nothing when no area
    // image can be made.
    if (copySelectedAreaImage())
        pasteItemsWithOffset(1.0);
}

void KLMarqueeCreator::pasteItemsWithOffset(double offset)
{
    // The cast drops the fraction, so 1.9 shifts the images like 1, and 0.5 doesn't shift them.
    pasteObjects(KLAnnotationPasteboard::readImageObjects(), qint64(offset));
}

void KLMarqueeCreator::pasteObjects(const QList<std::shared_ptr<KLImageObject>> &images, qint64 offset)
{
    const auto document = std::dynamic_pointer_cast<KLImageDocument>(KLEngine::sharedEngine().activeDocument());
    if (!document || images.isEmpty())
        return;
    const auto session = datasourceAs<KLAnnotationCreatorDataSource>();
    KLAnnotationObjects added;
    for (const std::shared_ptr<KLImageObject> &image : images) {
        if (session)
            image->setLayer(session->layerForKey(kAnnotationLayer), session->layerForKey(kSelectionLayer));
        image->setCurrentUndoManager(datasourceUndoManager());
        // With an offset of 1, an image at (50,80) moves to (60,70). The move is done before the
        // image joins the document.
        image->moveToLocation(image->location() + QPointF(10.0 * qreal(offset), -10.0 * qreal(offset)));
        document->addAnnotation(image);
        added.append(image);
    }
    // Selection waits until the loop is over, so the pasted images are selected together in one
    // action.
    if (const std::shared_ptr<KLEventActionToolManager> nested = toolsSessionManager())
        KLAnnotateSelectAction(nested, nested).executeAddSelection(added, false);
    platform::NotificationCenter::defaultCenter().post(kActivateSelectToolActionNotification, this);
}
