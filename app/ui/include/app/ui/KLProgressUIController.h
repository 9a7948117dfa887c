#pragma once

#include "platform/ui/WindowController.h"
#include "shared/database/KLBuildProgressSheet.h"
#include "shared/database/KLDatabaseBuildTask.h"

#include "app/ui/KLCustomProgressIndicator.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

// The progress sheet of long operations: a message chosen by the kind of
// operation with a counter ("3 of 5"), a bar and, for operations that can
// stop, a cancel button. It shows window-modally over its base window.
//
// A caller sets the type, the range and whether it can be cancelled, begins
// the sheet on a window, sets the current value as the work proceeds and
// ends the sheet when done. The completion handler hears once, when the
// sheet ends, whether the user cancelled. While the sheet is shown, setting
// a value lets the sheet draw and take the cancel click, so work that runs
// on the main thread can be cancelled between two values.
class KLProgressUIController : public platform::WindowController, public KLBuildProgressSheet
{
public:
    using CompletionHandler = std::function<void(bool cancelled)>;

    // Return codes of the sheet.
    static constexpr int kEndedReturnCode = 0;
    static constexpr int kCancelledReturnCode = 1;

    KLProgressUIController();
    // A sheet for the build task that shows over `window`.
    explicit KLProgressUIController(QWidget *window);
    ~KLProgressUIController() override;

    // New sheets over `window`, one for each of the library's long jobs.
    static KLDatabaseBuildTask::ProgressSheetFactory sheetsForWindow(QWidget *window);

    qint32 progressType() const { return mProgressType; }
    void setProgressType(int type) override;
    double minValue() const override { return mMinValue; }
    // The range reaches the bar also once the sheet shows.
    void setMinValue(double value) override;
    double maxValue() const { return mMaxValue; }
    void setMaxValue(double value) override;
    double currentValue() const { return mCurrentValue; }
    void setCurrentValue(double value) override;
    bool isCancellable() const { return mCancellable; }
    void setCancellable(bool cancellable) override { mCancellable = cancellable; }
    bool userCancelled() const override { return mUserCancelled; }
    QWidget *baseWindow() const { return mBaseWindow; }

    void beginProgressSheetModalForWindow(QWidget *window, CompletionHandler handler);
    void beginProgressSheet() override;
    void endProgressSheet() override;
    // The cancel button's action.
    void cancelProcessing();
    bool isSheetShown() const;

    // The message with its counter, as the sheet shows it.
    QString progressString() const;
    void kl_updateProgressString();

    KLCustomProgressIndicator *progressIndicator() const { return mProgressIndicator; }
    QPushButton *cancelButton() const { return mCancelButton; }
    QLabel *progressTextField() const { return mProgressTextField; }

protected:
    void loadWindow() override;
    void windowDidLoad() override;

private:
    void endSheet(int returnCode);

    qint32 mProgressType = 0;
    double mMinValue = 0.0;
    double mMaxValue = 0.0;
    double mCurrentValue = 0.0;
    bool mCancellable = false;
    bool mUserCancelled = false;
    CompletionHandler mProgressCompletionHandler;
    QPointer<QWidget> mBaseWindow;
    QPointer<QWidget> mCachedFirstResponder;
    // The window beginProgressSheet() shows the sheet over.
    QPointer<QWidget> mSheetWindow;
    QPointer<KLCustomProgressIndicator> mProgressIndicator;
    QPointer<QPushButton> mCancelButton;
    QPointer<QLabel> mProgressTextField;
    bool mProcessingEvents = false;
};
