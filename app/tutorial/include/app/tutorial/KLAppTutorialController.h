#pragma once

#include "app/tutorial/KLTutorialRun.h"
#include "app/tutorial/KLTutorialView.h"

#include "app/mainwindow/KLTutorialService.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class KLTutorialWindowParts;
class QLabel;

// One run of a tutorial over the main window. Configured, it lays its dimmed
// overlay over the whole window and holds the window at its size; run, it
// registers itself as the tutorial service, switches the program into
// tutorial mode and shows the steps its run chooses, each laid out anew
// from the window's live frames. Its completion is called once, when the
// run ends; the starter then stops it, which takes the overlay out and gives
// the window its size, its keyboard focus and its commands back.
class KLAppTutorialController : public QObject,
                                public KLTutorialService,
                                public std::enable_shared_from_this<KLAppTutorialController>,
                                private KLTutorialRun::Host,
                                private KLTutorialViewDelegate
{
public:
    using Completion = std::function<void()>;

    KLAppTutorialController(std::unique_ptr<KLTutorialWindowParts> parts, platform::Clock &clock);
    ~KLAppTutorialController() override;

    void setSteps(int startStep, int endStep) { mRun.setSteps(startStep, endStep); }
    const KLTutorialRun &run() const { return mRun; }
    // False when there is no window to lay the overlay over.
    bool configureAppTutorialController();
    void executeWithCompletionHandler(Completion completion);
    void stopTutorial();

    // The step on screen laid out again over the window's frames as they are
    // now (after the window changed its size or its layout), its time-out
    // started again.
    void showActiveStepAgain();

    QWidget *keyView() const override { return mOverlay; }
    KLTutorialView *overlay() const { return mOverlay; }

    // The keys, as the overlay sends them.
    void executeNextStep() override { mRun.executeNextStep(); }
    void executePreviousStep() override { mRun.executePreviousStep(); }
    void exitTutorial() override { mRun.exitTutorial(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KLTutorialScene scene() const override;
    void showStep(int step, bool show) override;
    void runEnded(bool byUser) override;

    void selectPalletteTab(int step) const;
    void clearStepViews();
    void placeNavigation(int step, const KLTutorialScene &scene);
    QLabel *makeLabel(const QString &key, double fontSize);
    void holdWindowSize(bool hold);

    std::unique_ptr<KLTutorialWindowParts> mParts;
    KLTutorialRun mRun;
    QPointer<QWidget> mWindow;
    QPointer<KLTutorialView> mOverlay;
    QPointer<QLabel> mNavigation;
    QList<QPointer<QWidget>> mStepViews;
    QPointer<QWidget> mCachedFocus;
    QSize mMinimumSize;
    QSize mMaximumSize;
    Completion mCompletion;
    bool mRegistered = false;
};
