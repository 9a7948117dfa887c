#pragma once

#include "shared/interaction/KLAnnotationOperationProtocol.h"
#include "shared/interaction/KLBaseEventActionToolCreator.h"
#include "shared/interaction/KLMarqueeEventActionToolManagerDatasource.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/ClockTicker.h"

#include <chrono>

class KLImageObject;
class KLMarqueeEventActionToolManager;

// The area selection tool of the image editor: an outline of the panel's
// shape type selects an area of the base picture (a new outline replaces
// the old); dragging it lifts a copy of the pixels and drops it as an image
// annotation; Delete or Forward Delete leaves the area out of the base
// picture. Each is one undo step of the editor. The editor's copy, cut,
// delete and duplicate commands act on the selected area while there is one
// (the editor's own paste pastes what they copied).
class KLMarqueeCreator : public KLBaseEventActionToolCreator,
                         public KLMarqueeEventActionToolManagerDatasource,
                         public KLAnnotationOperationProtocol
{
public:
    // The selected area's outline is drawn as marching ants, a step of one
    // point every 50 ms on the clock.
    static constexpr std::chrono::milliseconds kAntsInterval { 50 };

    explicit KLMarqueeCreator(platform::Clock &clock = platform::Clock::steady());

    static QCursor cursorForShapeType(const QVariantMap &panelProperties);

    void beginEventHandler() override;
    void resignEventHandler() override;
    void drawToolInRect(const QRectF &rect) override;
    using KLBaseEventActionToolCreator::drawToolInRect;
    qreal antsPhase() const { return mAntsPhase; }
    void willStartCreation() override;
    bool isAreaSelectionMode() const;
    bool isAreaSelected() const;
    // Leaves the area under the outline out of the base picture and drops
    // the outline.
    void deleteSelectedArea();
    void didCreateImageObject(const KLAnnotationObject &image) override;

    // --- Edit commands ------------------------------------------------------------------------------
    // Each is taken over, and enabled, while an area is selected.
    bool handlesCopyAction() const override { return isAreaSelected(); }
    bool shouldCopyEnabled() const override { return isAreaSelected(); }
    bool handlesCutAction() const override { return isAreaSelected(); }
    bool shouldCutEnabled() const override { return isAreaSelected(); }
    bool handlesDeleteAction() const override { return isAreaSelected(); }
    bool shouldDeleteEnabled() const override { return isAreaSelected(); }
    bool handlesDuplicateAction() const override { return isAreaSelected(); }
    bool shouldDuplicateEnabled() const override { return isAreaSelected(); }
    // The picture under the outline as a new image annotation; null when
    // there is none or it misses the picture.
    std::shared_ptr<KLImageObject> imageObjectFromSelectedPath() const;
    // Puts the area's image annotation on the pasteboard under the
    // program's own type, and answers it; null (and the pasteboard as it
    // was) without an area.
    std::shared_ptr<KLImageObject> copySelectedAreaImage();
    // The area's annotation, and its picture for other programs.
    void copyItems() override;
    void cutItems() override;
    void deleteSelectedItems() override { deleteSelectedArea(); }
    // A copy of the area next to it (10 to the right, 10 down), selected.
    void duplicateSelectedItems() override;
    // Adds what the pasteboard holds under the own type, each moved by
    // (10 × offset, −10 × offset), to the active document.
    void pasteItemsWithOffset(double offset);
    void pasteObjects(const QList<std::shared_ptr<KLImageObject>> &images, qint64 offset);

    std::optional<QCursor> cursor() const override;
    void keyDown(const platform::Event &event) override;

protected:
    std::shared_ptr<KLEventActionToolManager> eventActionToolManager() const override;

private:
    std::shared_ptr<KLMarqueeEventActionToolManager> marqueeSession() const;
    KLAnnotationObject outline() const;
    void stepAnts();

    platform::ClockTicker mAntsTicker;
    qreal mAntsPhase = 0.0;
};
