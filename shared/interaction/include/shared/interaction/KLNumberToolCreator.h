#pragma once

#include "shared/interaction/KLBaseCreator.h"

#include <QSizeF>

#include <memory>

class KLNumberObject;

// The number tool: a click places a badge of the panel's shape
// ("kShapeTypeKey") and numbering style ("kNumberingStyle") carrying the
// next value of the active document's counters, in the size the generator
// remembers, centred on the click; a drag of at least 15 points each way
// gives it the dragged size (Shift makes it square). Adding the badge is one
// undo step and uses its value up; no text box opens (a badge is
// retyped by a double click on it).
class KLNumberToolCreator : public KLBaseCreator
{
public:
    static constexpr qreal kSmallestDraggedSide = 15.0;

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void resignEventHandler() override;
    std::optional<QCursor> cursor() const override;
    QRectF activeCursorRectangle() const override;

    // Records the pending badge's value in the document: it is used up.
    void saveTextToDocument();
    void addPendingObject();
    QSizeF size() const { return mSize; }

private:
    std::shared_ptr<KLNumberObject> pendingBadge() const;

    QSizeF mSize;
};
