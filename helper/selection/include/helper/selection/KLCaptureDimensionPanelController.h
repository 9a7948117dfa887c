#pragma once

#include "shared/interaction/KLAnnotationObject.h"

#include "platform/capture/DisplayGeometry.h"

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The dark panel under the one chosen area while the user adjusts it: the
// area's width and height, which the user may type over, and the size
// presets that fit the display (3840x2160 down to 640x480, and Custom). A
// typed or chosen size keeps the area's top-left corner and never exceeds
// its display. It floats above the overlays; clicking a field gives it the
// keyboard. The panel's sizes are pixels, those of the picture the capture
// makes (and the library shows): on a display of scale 2 an area of 640 ×
// 360 points reads 1280 × 720. The area lies in the session's view, whose
// origin is `viewOrigin` in screen coordinates.
//
// For an area recording the panel also carries a Record button, hidden and
// disabled until showFeatureActionButton(), which runs the feature action.
class KLCaptureDimensionPanelController : public QWidget
{
public:
    // displays: the attached displays, asked again for every attachment.
    explicit KLCaptureDimensionPanelController(std::function<platform::DisplayGeometry()> displays = currentDisplays);

    void setViewOrigin(const QPointF &origin) { mViewOrigin = origin; }
    KLAnnotationObject object() const { return mObject; }
    void setObject(const KLAnnotationObject &object) { mObject = object; }
    // With a frame to keep clear, the panel stays on the area's display and
    // avoids it; without, it stays within all displays.
    void setOverlappingFrame(const std::optional<QRectF> &frame) { mOverlappingFrame = frame; }

    // Places the panel under the area, fills the fields and shows it.
    void showCoordinatePanel();
    void closeCoordinatePanel();
    // The display under the area (points, screen coordinates) and its
    // scale, once per attachment.
    void setIntersectionScreen();
    const QRectF &intersectionRect() const { return mIntersectionRect; }
    qreal pixelsPerPoint() const { return mPixelsPerPoint; }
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

    // Shows and enables the Record button, the panel widened to hold it.
    void showFeatureActionButton();
    void setFeatureAction(std::function<void()> action) { mFeatureAction = std::move(action); }
    QPushButton *featureActionButton() const { return mFeatureActionButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static platform::DisplayGeometry currentDisplays();
    QRectF objectBounds() const;
    QSizeF objectPixels() const;
    void rebuildPresets();
    void updateSize(const QSizeF &size);

    std::function<platform::DisplayGeometry()> mDisplays;
    KLAnnotationObject mObject;
    QPointF mViewOrigin;
    QRectF mIntersectionRect;
    qreal mPixelsPerPoint = 1.0;
    std::optional<QRectF> mOverlappingFrame;
    QLineEdit *mWidthField;
    QLineEdit *mHeightField;
    QComboBox *mCustomWidthHeight;
    QPushButton *mFeatureActionButton;
    std::function<void()> mFeatureAction;
};
