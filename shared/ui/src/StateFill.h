#pragma once

#include "platform/graphics/GraphicsContext.h"
#include "shared/values/KLValue.h"

#include <QColor>
#include <QRectF>
#include <optional>

// The state colours of the table cell views and row views: a colour filled
// over what was there, or a clear fill that erases it (no colour).
struct StateFill
{
    std::optional<QColor> color;

    void fill(const QRectF &rect) const
    {
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        if (!color) {
            context->clearRect(rect);
            return;
        }
        context->setBlendMode(platform::BlendMode::Copy);
        context->setFillColor(*color);
        context->fillRect(rect);
        context->setBlendMode(platform::BlendMode::Normal);
    }

    // The fill of a state: 0 the default colour, 1 dark grey, 2 cleared for
    // a cell view and the side bar's colour for a row view, 3 cleared; none
    // for any other state.
    static std::optional<StateFill> forState(qint64 state, bool isRowView)
    {
        switch (state) {
        case 0:
            return StateFill { KLValue::defaultColor() };
        case 1:
            return StateFill { QColor::fromRgbF(1 / 3.0f, 1 / 3.0f, 1 / 3.0f) };
        case 2:
            return isRowView ? StateFill { KLValue::layoutSidebarBackgroundColor() } : StateFill {};
        case 3:
            return StateFill {};
        default:
            return std::nullopt;
        }
    }
};
