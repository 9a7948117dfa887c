#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/ui/View.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// A strip of numbers, or pictures, from a maximum down to 0 that lights one
// element a second and then calls its completion: 3, 2, 1, 0 and done.
// Elements without a picture are numbers in the normal colour, lit in the
// highlight colour; pictures are lit by showing their lit picture.
//
// The owner sets the pictures, colours and maximum, calls setupTimerView()
// once and then startCountDownAnimationWithCompletionBlock(); each start
// begins again at the first element. The seconds are those of `clock`.
class QFCountDownTimerView : public platform::View
{
    Q_OBJECT
public:
    explicit QFCountDownTimerView(platform::Clock &clock = platform::Clock::steady(), QWidget *parent = nullptr);

    // Elements 50 points apart, centred as a row.
    static constexpr double kElementSpacing = 50.0;
    static constexpr double kNumberFontSize = 40.0;

    quint64 maxValue() const { return mMaxValue; }
    void setMaxValue(quint64 value) { mMaxValue = value; }
    QColor normalColor() const { return mNormalColor; }
    void setNormalColor(const QColor &color) { mNormalColor = color; }
    QColor highlightColor() const { return mHighlightColor; }
    void setHighlightColor(const QColor &color) { mHighlightColor = color; }
    QColor backgroundColor() const { return mBackgroundColor; }
    void setBackgroundColor(const QColor &color);
    // The picture names by counter.
    void setImage(const QString &imageName, quint64 counter);
    void setHighlightedImage(const QString &imageName, quint64 counter);
    // Ticks done since the start.
    quint64 activeTimerValue() const { return mActiveTimerValue; }
    bool isCounting() const { return mTimer.isRunning(); }

    void setupTimerView();
    void startCountDownAnimationWithCompletionBlock(std::function<void()> completion);
    // The element of a counter, maximum … 0.
    QWidget *elementForCounter(quint64 counter) const;

    // Where each element of the given widths starts, the first (the
    // maximum's) at the left, in a view of `viewWidth`.
    static QList<double> elementXPositions(const QList<double> &widths, double viewWidth);

    void drawRect(const QRectF &dirtyRect) override;

private:
    void updateCountDown();
    // Shows the element at `index` at rest or lit.
    void showElement(qsizetype index, bool lit);

    quint64 mMaxValue = 0;
    QColor mNormalColor = Qt::white;
    QColor mHighlightColor = Qt::white;
    QColor mBackgroundColor = Qt::transparent;
    std::function<void()> mCompletion;
    QHash<quint64, QString> mTimerImages;
    QHash<quint64, QString> mTimerHighlightedImages;
    quint64 mActiveTimerValue = 0;
    QList<QPointer<QWidget>> mElements;
    platform::ClockTicker mTimer;
};
