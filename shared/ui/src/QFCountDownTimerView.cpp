/*
 * Shows a centred row of numbers or pictures, from mMaxValue down to 0, and lights them one after
 * another as a one-second timer ticks. setupTimerView() chooses a picture or a label for each
 * number from the images registered so far, so setImage() has to come before it. Starting the
 * animation resets the tick counter, and updateCountDown() then moves the light along the row.
 * Elements are found by position: index i stands for the number mMaxValue - i.
 */
#include "shared/ui/QFCountDownTimerView.h"

#include "platform/foundation/Dispatch.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLStringDrawing.h"

#include <QLabel>

namespace {

void setTextColor(QLabel &label, const QColor &color)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

} // namespace

QFCountDownTimerView::QFCountDownTimerView(platform::Clock &clock, QWidget *parent) : View(parent), mTimer(clock)
{
}

void QFCountDownTimerView::setBackgroundColor(const QColor &color)
{
    mBackgroundColor = color;
    setNeedsDisplay(true);
}

void QFCountDownTimerView::setImage(const QString &imageName, quint64 counter)
{
    mTimerImages.insert(counter, imageName);
}

void QFCountDownTimerView::setHighlightedImage(const QString &imageName, quint64 counter)
{
    mTimerHighlightedImages.insert(counter, imageName);
}

// Returns the left edge of each element so that the row, gaps included, sits in the middle. Widths
// 10 and 20 with a gap of s in a view 100 wide start at (70 - s) / 2. A row wider than the view
// starts at a negative x and sticks out equally on both sides.
QList<double> QFCountDownTimerView::elementXPositions(const QList<double> &widths, double viewWidth)
{
    double total = 0.0;
    for (double width : widths)
        total += width;
    const double gaps = widths.isEmpty() ? 0.0 : double(widths.size() - 1) * kElementSpacing;
    QList<double> positions;
    double x = (viewWidth - (gaps + total)) / 2.0;
    for (double width : widths) {
        positions.append(x);
        x += width + kElementSpacing;
    }
    return positions;
}

void QFCountDownTimerView::setupTimerView()
{
    // Clears the row of an earlier setup. A QPointer reads as null once its widget is gone, and
    // deleting null does nothing.
    for (const QPointer<QWidget> &element : std::as_const(mElements))
        delete element.data();
    mElements.clear();
    QList<double> widths;
    // The test compares n before lowering it, so an unsigned n can count down through 0 and still
    // end the loop. With mMaxValue 3 the body sees 3, 2, 1, 0.
    for (quint64 n = mMaxValue + 1; n-- > 0;) {
        QWidget *element = nullptr;
        if (const auto picture = mTimerImages.constFind(n); picture != mTimerImages.cend()) {
            auto *image = new platform::ImageView;
            image->setImage(KLInterfaceImages::imageNamed(*picture));
            image->resize(image->image().size().toSize());
            element = image;
        } else {
            auto *label = new QLabel(QString::number(n));
            label->setFont(KLStringDrawing::systemFontOfSize(kNumberFontSize));
            label->setAlignment(Qt::AlignCenter);
            label->setAutoFillBackground(false);
            setTextColor(*label, mNormalColor);
            // The label takes its final size here, because its width is read for the layout before
            // it is placed.
            label->adjustSize();
            element = label;
        }
        addSubview(element);
        mElements.append(element);
        widths.append(element->width());
    }
    const QList<double> xs = elementXPositions(widths, bounds().width());
    for (qsizetype i = 0; i < mElements.size(); ++i) {
        QWidget *element = mElements.at(i);
        const double y = (bounds().height() - element->height()) / 2.0;
        element->setGeometry(rectToQt(QRectF(xs.at(i), y, element->width(), element->height())).toRect());
    }
}

QWidget *QFCountDownTimerView::elementForCounter(quint64 counter) const
{
    // Keeps the unsigned subtraction below from wrapping. With mMaxValue 5, counter 5 is at index
    // 0 and counter 0 at index 5.
    if (counter > mMaxValue)
        return nullptr;
    return mElements.value(qsizetype(mMaxValue - counter));
}

void QFCountDownTimerView::startCountDownAnimationWithCompletionBlock(std::function<void()> completion)
{
    mCompletion = std::move(completion);
    mActiveTimerValue = 0;
    mTimer.start(std::chrono::seconds(1), [this] { updateCountDown(); });
}

// Changes one element to its lit or normal look, by picture or by text colour according to its
// type. An index outside the row or an element already destroyed is ignored.
void QFCountDownTimerView::showElement(qsizetype index, bool lit)
{
    if (index < 0 || index >= mElements.size() || !mElements.at(index))
        return;
    const quint64 counter = mMaxValue - quint64(index);
    QWidget *element = mElements.at(index);
    if (auto *image = qobject_cast<platform::ImageView *>(element)) {
        const QHash<quint64, QString> &names = lit ? mTimerHighlightedImages : mTimerImages;
        // A number with no picture registered for the wanted state keeps the one it shows.
        if (const auto name = names.constFind(counter); name != names.cend())
            image->setImage(KLInterfaceImages::imageNamed(*name));
    } else if (auto *label = qobject_cast<QLabel *>(element)) {
        setTextColor(*label, lit ? mHighlightColor : mNormalColor);
    }
}

void QFCountDownTimerView::updateCountDown()
{
    // Each tick dims the element before this one and lights this one. With mMaxValue 3, four ticks
    // light 3, 2, 1 and 0, and the fifth dims the 0 and ends the count.
    const quint64 a = mActiveTimerValue;
    if (a <= mMaxValue) {
        if (a >= 1)
            showElement(qsizetype(a - 1), false);
        showElement(qsizetype(a), true);
        mActiveTimerValue = a + 1;
        return;
    }
    mTimer.stop();
    showElement(qsizetype(mMaxValue), false);
    if (mCompletion) {
        // The closure carries its own copy of the handler, so the call needs nothing from this
        // view.
        platform::dispatchMain([completion = mCompletion] { completion(); });
    }
}

void QFCountDownTimerView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->setFillColor(mBackgroundColor);
    context->fillRect(bounds());
}
