#pragma once

#include "helper/capture/KLWindowShapeObjectCreator.h"

#include <memory>

class KLFloatingWindowGenerator;

// The window finder over a frozen desktop: the windows pictured when it
// froze (KLFloatingWindowGenerator) count as well as the live ones, in the
// stacking order of that moment, so that a floating window covered or gone
// since is still found, and is captured from its picture.
class KLFloatingWindowShapeObjectCreator : public KLWindowShapeObjectCreator
{
public:
    explicit KLFloatingWindowShapeObjectCreator(std::shared_ptr<const KLFloatingWindowGenerator> generator)
        : mFloatingWindowGenerator(std::move(generator))
    {
    }

    std::optional<platform::WindowInfo> visibleWindowAtPoint(const QPointF &point) const override;
    bool isFloatingWindow(quint32 windowId) const override;

private:
    // Where the window stood in the stacking order when the desktop froze, 0 frontmost.
    qsizetype frozenPosition(quint32 windowId) const;

    std::shared_ptr<const KLFloatingWindowGenerator> mFloatingWindowGenerator;
};
