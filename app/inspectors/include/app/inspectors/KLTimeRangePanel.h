#pragma once

#include "app/inspectors/KLVideoPropertyHandlerProtocol.h"

#include "shared/interaction/KLPropertiesHandler.h"
#include "shared/ui/KLCustomTimePickerDelegate.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QString>

#include <memory>

class KLCustomTimePickerView;
class QPushButton;

// The base of the video tools' panels over a range marked on the timeline
// (the cut's, the trim's): its start and end in two time pickers, which
// follow the range while it is dragged, and one button that applies the
// tool. A typed time becomes the range by KLTimeRangeEdit's rule. Without a
// range the controls are off. The panels keep no settings. Main thread only.
class KLTimeRangePanel : public KLPropertiesHandler, public KLVideoPropertyHandlerProtocol, private KLCustomTimePickerDelegate
{
public:
    ~KLTimeRangePanel() override;
    KLTimeRangePanel(const KLTimeRangePanel &) = delete;
    KLTimeRangePanel &operator=(const KLTimeRangePanel &) = delete;

    QVariantMap propertiesDict() const override { return {}; }
    QWidget *propertiesView() override;
    void setTimeManager(const std::weak_ptr<KLMovieTimeManager> &timeManager) override { mTimeManager = timeManager; }
    void updateView() override;

    std::shared_ptr<KLTimelineObject> rangeObject() const { return mRangeObject; }
    void setRangeObject(const std::shared_ptr<KLTimelineObject> &range);
    KLCustomTimePickerView &startTimeController() const { return *mStartTimeController; }
    KLCustomTimePickerView &endTimeController() const { return *mEndTimeController; }
    QPushButton *actionButton() const;

protected:
    // The view's name and the key of the button's title.
    KLTimeRangePanel(QString viewName, QString buttonTitleKey);
    double movieDuration() const;
    virtual bool isActionEnabled() const { return bool(mRangeObject); }
    virtual void applyAction() = 0;
    static void postTimelineAction(int action, const void *sender);

private:
    void setCurrentTime(double seconds, KLCustomTimePickerView &sender) override;
    void observeRange();

    QString mViewName;
    QString mButtonTitleKey;
    std::shared_ptr<KLTimelineObject> mRangeObject;
    std::weak_ptr<KLMovieTimeManager> mTimeManager;
    std::unique_ptr<KLCustomTimePickerView> mStartTimeController;
    std::unique_ptr<KLCustomTimePickerView> mEndTimeController;
    QPointer<QWidget> mView;
    QPointer<QPushButton> mActionButton;
    platform::ObserverToken mRangeObserver;
};
