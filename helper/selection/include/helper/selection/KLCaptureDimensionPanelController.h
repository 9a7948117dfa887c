#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include <QRectF>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

// The dark panel under the one chosen area while the user adjusts it: the
// area's width and height, which the user may type over, and the size
// presets that fit the display (3840x2160 down to 640x480, and Custom). A
// typed or chosen size keeps the area's top-left corner and never exceeds
// its display. It floats above the overlays; clicking a field gives it the
// keyboard. Sizes are points, the area's own unit. The area lies in the
// session's view, whose origin is `viewOrigin` in screen coordinates.
class KLCaptureDimensionPanelController : public QWidget
{
public:
    KLCaptureDimensionPanelController();

    void setViewOrigin(const QPointF &origin) { mViewOrigin = origin; }
    KLAnnotationObject object() const { return mObject; }
    void setObject(const KLAnnotationObject &object) { mObject = object; }
    // With a frame to keep clear, the panel stays on the area's display and
    // avoids it; without, it stays within all displays.
    void setOverlappingFrame(const std::optional<QRectF> &frame) { mOverlappingFrame = frame; }

    // Places the panel under the area, fills the fields and shows it.
    void showCoordinatePanel();
    void closeCoordinatePanel();
    // The display under the area (points, screen coordinates), once per attachment.
    void setIntersectionScreen();
    const QRectF &intersectionRect() const { return mIntersectionRect; }
    bool containsPoint(const QPointF &screenPoint) const;

    // The presets the pop-up offers now, in its order, by tag.
    QList<int> offeredTags() const;
    void updateSelectedAreaSize(int tag);
    // The fields' values, applied as the user left them.
    void widthDidEndEditing();
    void heightDidEndEditing();
    QLineEdit *widthField() const { return mWidthField; }
    QLineEdit *heightField() const { return mHeightField; }
    QComboBox *presetMenu() const { return mCustomWidthHeight; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF objectBounds() const;
    void rebuildPresets();
    void updateSize(const QSizeF &size);

    KLAnnotationObject mObject;
    QPointF mViewOrigin;
    QRectF mIntersectionRect;
    std::optional<QRectF> mOverlappingFrame;
    QLineEdit *mWidthField;
    QLineEdit *mHeightField;
    QComboBox *mCustomWidthHeight;
};
