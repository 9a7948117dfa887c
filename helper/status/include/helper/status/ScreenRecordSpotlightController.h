#pragma once

#include "helper/status/KLFadingHint.h"

#include <QPoint>
#include <QString>

class QLabel;

// The hint under the status item when the desktop refused to let the helper
// see the screen (a screen-cast or screenshot portal said no): a white
// rounded panel whose first line names what was refused ("Screen capture"
// or "Recording") and says it is not permitted, and whose second tells where
// to allow it. It fades in, stays 30 s and fades out; a controller shows it
// once, and the status menu replaces it with a new one for the next refusal.
class ScreenRecordSpotlightController
{
public:
    static constexpr std::chrono::seconds kAutoDisposeDelay { 30 };
    static constexpr int kWidth = 380;

    ScreenRecordSpotlightController();

    QWidget *window() const { return mHint.window(); }
    QLabel *textLabel1() const { return mTextLabel1; }
    QLabel *textLabel2() const { return mTextLabel2; }
    const KLFadingHint &hint() const { return mHint; }

    // Shows the hint with its top edge's middle at point (global coordinates),
    // for the localization key of what was refused; once.
    void showScreenRecordCancelAtPoint(const QPoint &point, const QString &mode);
    void closeSpotlight() { mHint.closeSpotlight(); }
    void close() { mHint.close(); }

    // The two lines as rich text: the refusal in red, the key words in bold.
    static QString firstLine(const QString &mode);
    static QString secondLine();

private:
    KLFadingHint mHint;
    QLabel *mTextLabel1 = nullptr;
    QLabel *mTextLabel2 = nullptr;
};
