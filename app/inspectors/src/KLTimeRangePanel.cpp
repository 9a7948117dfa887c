/*
 * Shows a timeline range as two time pickers and an action button, and writes typed times back to
 * the movie. A picker reports to setCurrentTime(), which has KLTimeRangeEdit fit the time, hands
 * the result to the time manager's edits and then shows what the range holds. Changes made
 * elsewhere arrive by notification and end in the same updateView(). What the button does and when
 * it is enabled is left to applyAction() and isActionEnabled().
 */
#include "app/inspectors/KLTimeRangePanel.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLTimeRangeEdit.h"

#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeEdits.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/timeline/KLTimelineActions.h"
#include "shared/ui/KLCustomTimePickerView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

KLTimeRangePanel::KLTimeRangePanel(QString viewName, QString buttonTitleKey)
    : mViewName(std::move(viewName)), mButtonTitleKey(std::move(buttonTitleKey)), mStartTimeController(std::make_unique<KLCustomTimePickerView>()), mEndTimeController(std::make_unique<KLCustomTimePickerView>())
{
    mStartTimeController->setDelegate(this);
    mEndTimeController->setDelegate(this);
}

KLTimeRangePanel::~KLTimeRangePanel()
{
    // Runs before the pickers, which are members, are destroyed, while their views still sit in
    // this one. Deleting null does nothing, so a view never made needs no check.
    delete mView.data();
}

QWidget *KLTimeRangePanel::propertiesView()
{
    // Built at the first call; later calls give the same widget.
    if (mView)
        return mView;
    auto *view = new QWidget;
    view->setObjectName(mViewName);
    auto *layout = new QGridLayout(view);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setVerticalSpacing(10);
    const auto addRow = [layout](int row, const QString &key, const KLCustomTimePickerView &picker) {
        auto *label = new QLabel(KLInspectorStrings::localized(key));
        // A light grey that reads on the dark side bar.
        label->setStyleSheet(QStringLiteral("color: rgb(170, 170, 170);"));
        layout->addWidget(label, row, 0);
        layout->addWidget(picker.customPickerView(), row, 1, Qt::AlignLeft);
    };
    addRow(0, QStringLiteral("Range_Start_Time"), *mStartTimeController);
    addRow(1, QStringLiteral("Range_End_Time"), *mEndTimeController);
    // The two fields point at each other, so the Tab key goes round between them.
    mStartTimeController->setNextKeyView(mEndTimeController->firstResponder());
    mEndTimeController->setNextKeyView(mStartTimeController->firstResponder());
    mActionButton = new QPushButton(KLInspectorStrings::localized(mButtonTitleKey));
    mActionButton->setObjectName(QStringLiteral("actionButton"));
    mActionButton->setStyleSheet(QStringLiteral("QPushButton { background: rgb(12, 164, 235); color: rgba(255, 255, 255, 178);"
                                                " border: none; border-radius: 4px; padding: 5px 18px; }"
                                                "QPushButton:disabled { background: rgba(12, 164, 235, 128);"
                                                " color: rgb(66, 133, 166); }"));
    // With the view as context the connection ends when the view does.
    QObject::connect(mActionButton, &QPushButton::clicked, view, [this] {
        if (mRangeObject)
            applyAction();
    });
    layout->addWidget(mActionButton, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->setRowStretch(3, 1);
    mView = view;
    // A range may have been set before the button existed, and updateView() skips a missing
    // button, so its state is brought up to date here.
    updateView();
    return view;
}

QPushButton *KLTimeRangePanel::actionButton() const
{
    return mActionButton;
}

void KLTimeRangePanel::setRangeObject(const std::shared_ptr<KLTimelineObject> &range)
{
    // The old range's observer goes first, so the panel no longer follows a range it has let go.
    mRangeObserver = {};
    mRangeObject = range;
    updateView();
    if (range)
        observeRange();
}

void KLTimeRangePanel::observeRange()
{
    // Only notifications about this very range count. mRangeObject shares ownership of it, so the
    // raw pointer stays valid while the range is shown.
    mRangeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLMovieTimeInfoUpdatedNotification, mRangeObject.get(), [this](const platform::Notification &) { updateView(); });
}

void KLTimeRangePanel::updateView()
{
    const bool enabled = bool(mRangeObject);
    // Without a range the pickers keep their last times and are only disabled.
    if (enabled) {
        mStartTimeController->setTime(mRangeObject->start());
        mEndTimeController->setTime(mRangeObject->end());
    }
    mStartTimeController->setEnabled(enabled);
    mEndTimeController->setEnabled(enabled);
    if (mActionButton)
        mActionButton->setEnabled(isActionEnabled());
}

double KLTimeRangePanel::movieDuration() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    return manager ? manager->queries().movieDuration() : 0.0;
}

void KLTimeRangePanel::setCurrentTime(double seconds, KLCustomTimePickerView &sender)
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    if (!mRangeObject || !manager)
        return;
    const KLTimeRange range { mRangeObject->start(), mRangeObject->end() };
    // A sender that is neither picker leaves both times as they were.
    KLTimeRange typed = range;
    if (&sender == mStartTimeController.get())
        typed = KLTimeRangeEdit::withTypedStart(seconds, range, movieDuration());
    else if (&sender == mEndTimeController.get())
        typed = KLTimeRangeEdit::withTypedEnd(seconds, range, movieDuration());
    // Observing pauses during the edit, so the edit's own notification cannot refresh the pickers
    // halfway through. The one refresh comes at the end and replaces the typed time with the one
    // the range took.
    mRangeObserver = {};
    manager->edits().updateStartTime(typed.start, typed.end, mRangeObject);
    observeRange();
    updateView();
}

void KLTimeRangePanel::postTimelineAction(int action, const void *sender)
{
    platform::NotificationCenter::defaultCenter().post(kKLTimelineActionExecutionNotification, sender,
                                                       { { kKLTimelineActionID, action } });
}
