#pragma once

#include "platform/graphics/GraphicsContext.h"

#include <QColor>
#include <QRectF>
#include <optional>

// The state colours of the table cell views and row views: a colour to fill
// with, or a clear fill that erases what was there (no colour); nothing
// for a state without one.
struct StateFill
{
    std::optional<QColor> color;

    void fill(const QRectF &rect) const
    {
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        if (color) {
            context->setBlendMode(platform::BlendMode::Copy);
            context->setFillColor(*color);
            context->fillRect(rect);
            context->setBlendMode(platform::BlendMode::Normal);
        } else {
            context->clearRect(rect);
        }
    }
};
