#pragma once

#include "app/inspectors/KLVideoPropertyHandlerProtocol.h"

#include "shared/interaction/KLPropertiesHandler.h"

#include <QPointer>
#include <QString>

#include <memory>

class KLMovieZoomAnimation;
class KLTimelineEditing;
class KLZoomAnimationCreator;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

// The zoom-animation tool's panel: a zoom-in side (100 % to 125 %) and a
// zoom-out side (75 % to 100 %), each a check box, a slider and a value
// field. It shows the animation selected on the timeline, else the one
// under the play head: its side checked, its zoom on the slider. Checking a
// side with none there makes a 1 s animation at the play head (shorter
// before a later one or the clip's end) when the creator allows it, and
// says why not in the message line otherwise; checking the other side of
// an animation asks before it changes its kind; unchecking removes it;
// moving the slider sets its zoom. Main thread only.
class KLVideoZoomAnimationPropertyHandler : public KLPropertiesHandler, public KLVideoPropertyHandlerProtocol
{
public:
    enum ZoomType : quint64 { kZoomIn = 0,
                              kZoomOut = 1 };

    KLVideoZoomAnimationPropertyHandler(KLTimelineEditing &editing, KLZoomAnimationCreator &creator);
    ~KLVideoZoomAnimationPropertyHandler() override;
    KLVideoZoomAnimationPropertyHandler(const KLVideoZoomAnimationPropertyHandler &) = delete;
    KLVideoZoomAnimationPropertyHandler &operator=(const KLVideoZoomAnimationPropertyHandler &) = delete;

    QVariantMap propertiesDict() const override { return {}; }
    QWidget *propertiesView() override;
    void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &timeManager) override { mTimeManager = timeManager; }
    void setAnnotations(const KLTimelineObjectList &) override { updateView(); }
    void didPlayAtTime(double) override { updateView(); }
    void updateView() override;

    // The selected zoom animation, else the one under the play head.
    std::shared_ptr<KLMovieZoomAnimation> targetZoomAnimation() const;
    void didCheckZoom(ZoomType type, bool checked);
    void changeZoomValue(ZoomType type, double percent);
    // The message of a validation code; empty for 0.
    static QString messageForCode(int code);
    QCheckBox *checkBox(ZoomType type) const;
    QSlider *slider(ZoomType type) const;
    QLineEdit *valueField(ZoomType type) const;
    QLabel *messageLabel() const;

private:
    QWidget *makeSide(ZoomType type, const QString &titleKey, int minimum, int maximum);
    void showSide(ZoomType type, double percent, bool checked);
    bool confirmKindChange(quint64 currentType) const;
    double currentTime() const;

    KLTimelineEditing &mEditing;
    KLZoomAnimationCreator &mCreator;
    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    QPointer<QWidget> mView;
    QPointer<QCheckBox> mCheck[2];
    QPointer<QSlider> mSlider[2];
    QPointer<QLineEdit> mField[2];
    QPointer<QLabel> mMessageLabel;
};
