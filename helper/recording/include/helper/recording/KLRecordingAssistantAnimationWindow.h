#pragma once

#include "helper/capture/KLCountDownWindow.h"

// The recording's count-down: the count-down panel of timed captures,
// centred where the assistant was, which shrinks into the status item once
// the count has ended. Under the figures a line tells how the recording is
// stopped; the window widens to hold it (its width plus 40) when it does not.
class KLRecordingAssistantAnimationWindow : public KLCountDownWindow
{
public:
    static constexpr int kShrinkMs = 500;
    static constexpr int kMessageMargin = 40;
    static constexpr int kMessageFontSize = 12;

    explicit KLRecordingAssistantAnimationWindow(std::function<void()> cancelHandler);

    void setMessage(const QString &message);
    QString message() const { return mMessage; }

    void centreOn(const QPointF &centre);
    // Shrinks towards the centre of `target` (global coordinates) in half a second.
    void shrinkInto(const QRect &target);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont messageFont() const;

    QString mMessage;
};
