#include "shared/geometry/KLStroke.h"

KLStroke::KLStroke(std::weak_ptr<Host> host)
    : mHost(std::move(host))
{
    if (const std::shared_ptr<Host> styles = mHost.lock()) {
        styles->setStrokeWidth(2.0);
        styles->setStrokeColor(Qt::black);
    }
}

std::unique_ptr<KLStroke> KLStroke::copyWithZone() const
{
    return std::unique_ptr<KLStroke>(new KLStroke(*this));
}

void KLStroke::setDashPattern(const platform::LineDash &dash)
{
    mDash = dash;
    if (mDash.pattern.size() > kMaximumDashCount)
        mDash.pattern.resize(kMaximumDashCount);
}
