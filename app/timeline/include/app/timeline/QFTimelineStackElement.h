#pragma once

#include "shared/ui/QFStackElement.h"

#include <QString>

class KLMovieTimelineCell;

// One member of a union as a choice of its stack window: the icon of the
// member's kind of annotation, 22 points square at the button's left.
class QFTimelineStackElement : public QFStackElement
{
public:
    static constexpr double kIconSide = 22;

    // Not owned: the tracks view owns its cells.
    explicit QFTimelineStackElement(KLMovieTimelineCell *cell) : mRepresentedObject(cell) {}

    KLMovieTimelineCell *representedObject() const { return mRepresentedObject; }
    void setRepresentedObject(KLMovieTimelineCell *cell) { mRepresentedObject = cell; }
    bool isSelected() const override { return mIsSelected; }
    void setIsSelected(bool selected) override { mIsSelected = selected; }

    // The name of the icon: "StackView_" and the annotation's kind, "StackView_text" for text and anything else.
    QString annotationImage() const;
    void drawInRect(const QRectF &rect) override;

private:
    KLMovieTimelineCell *mRepresentedObject;
    bool mIsSelected = false;
};
