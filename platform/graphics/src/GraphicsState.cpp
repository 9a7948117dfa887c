/*
 * Keeps the current drawing parameters in one state value, with a stack of earlier states that can
 * be popped or trimmed.
 */
#include "platform/graphics/GraphicsState.h"

#include <algorithm>

namespace platform {

void GraphicsState::setFillColor(const QColor &color)
{
    mState.fillColor = color;
    // The previous pattern stays stored, so this flag alone tells which kind of fill was set last.
    mState.fillsWithPattern = false;
}

void GraphicsState::setFillColor(qreal red, qreal green, qreal blue, qreal alpha)
{
    setFillColor(QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)));
}

void GraphicsState::setStrokeColor(const QColor &color)
{
    mState.strokeColor = color;
}

void GraphicsState::setStrokeColor(qreal red, qreal green, qreal blue, qreal alpha)
{
    setStrokeColor(QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)));
}

void GraphicsState::setFillPattern(const Pattern &pattern)
{
    mState.fillPattern = pattern;
    mState.fillsWithPattern = true;
}

void GraphicsState::setAlpha(qreal alpha)
{
    mState.alpha = std::clamp(alpha, 0.0, 1.0);
}

void GraphicsState::setShadow(const Shadow &shadow)
{
    if (shadow.isVisible())
        mState.shadow = shadow;
    else
        mState.shadow.reset();
}

bool GraphicsState::popState()
{
    if (mSaved.empty())
        return false;
    mState = std::move(mSaved.back());
    mSaved.pop_back();
    return true;
}

void GraphicsState::keepSavedStates(std::size_t count)
{
    // Only trims: with five saved states, a count of 3 drops the two that would be popped first,
    // and the current state stays as it is.
    if (count < mSaved.size())
        mSaved.resize(count);
}

} // namespace platform
