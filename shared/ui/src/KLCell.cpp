#include "shared/ui/KLCell.h"

namespace {
constexpr qreal kCellCornerRadius = 4.0;
} // namespace

KLCell::KLCell(platform::Clock &clock) : mClock(clock)
{
}

KLCell::~KLCell() = default;

std::unique_ptr<KLCell> KLCell::initWithRect(const QRectF &rect, platform::Clock &clock)
{
    auto cell = std::make_unique<KLCell>(clock);
    cell->init(rect);
    return cell;
}

void KLCell::init(const QRectF &rect)
{
    // Before addBaseLayer() there is no layer: these only store their values.
    setFrame(rect);
    setIsHidden(false);
    setAlphaValue(defaultAlphaValue());
    addBaseLayer();
    addContentLayer();
}

void KLCell::addBaseLayer()
{
    mCellLayer = std::make_shared<platform::Layer>(mClock);
    const platform::Layer::Transaction::DisabledActions atOnce;
    mCellLayer->setFrame(mFrame);
    mCellLayer->setCornerRadius(kCellCornerRadius);
    if (isShadowEnabled()) {
        mCellLayer->setShadowColor(Qt::black);
        mCellLayer->setShadowOpacity(0.5);
        mCellLayer->setShadowRadius(4.0);
        mCellLayer->setShadowOffset(QSizeF(0, 1.0));
    }
}

void KLCell::updateDirtyRect()
{
    if (mCellLayer)
        mCellLayer->setNeedsDisplay();
}

void KLCell::setFrame(const QRectF &frame, bool animated)
{
    mFrame = frame;
    if (mCellLayer) {
        if (animated) {
            mCellLayer->setFrame(frame);
        } else {
            const platform::Layer::Transaction::DisabledActions atOnce;
            mCellLayer->setFrame(frame);
        }
    }
    updateDirtyRect();
}

void KLCell::setIsHidden(bool hidden)
{
    mIsHidden = hidden;
    if (mCellLayer)
        mCellLayer->setHidden(hidden);
    setAlphaValue(hidden ? 0.0 : defaultAlphaValue());
}

void KLCell::setIsHidden(bool hidden, bool animated)
{
    if (animated) {
        setIsHidden(hidden);
        return;
    }
    const platform::Layer::Transaction::DisabledActions atOnce;
    setIsHidden(hidden);
}

void KLCell::setAlphaValue(double alpha)
{
    mAlphaValue = alpha;
}

void KLCell::setAlphaValue(double alpha, bool animated)
{
    if (animated) {
        setAlphaValue(alpha);
        return;
    }
    const platform::Layer::Transaction::DisabledActions atOnce;
    setAlphaValue(alpha);
}
