#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QPropertyAnimation;

// A hint's window above the other windows that fades in over 1 s, stays a
// while and fades out over 1 s by itself. It is shown once: a second request,
// also after it closed, shows nothing. Closing stops its timer; destroying it
// closes the window at once, without fading.
class KLFadingHint : public QObject
{
public:
    static constexpr std::chrono::seconds kFadeDuration { 1 };

    explicit KLFadingHint(std::chrono::milliseconds stay);
    ~KLFadingHint() override;

    QWidget *window() const { return mWindow.get(); }
    // Shows the window with its top-left corner there; false when it was shown before.
    bool showAt(const QPoint &topLeft);
    void closeSpotlight();
    void close();

    bool wasShown() const { return mShown; }
    bool isAutoDisposeTimerActive() const { return mAutoDisposeTimer.isActive(); }

private:
    void fadeTo(qreal opacity, std::function<void()> finished);

    std::unique_ptr<QWidget> mWindow;
    QTimer mAutoDisposeTimer;
    QPointer<QPropertyAnimation> mFade;
    bool mShown = false;
};
