#pragma once

#include "app/timeline/KLMovieTimelineCell.h"

#include <QColor>

#include <memory>

class KLVolumeLevelObject;

// A volume level of an audio clip: a translucent blue-grey band over the
// level's span on its audio clip's row. Its ends are grab areas that
// resize it; it is never framed when selected, and a press on it marks
// its span. Main thread.
class KLVolumeEditCell : public KLMovieTimelineCell
{
public:
    static constexpr double kAlpha = 0.95;
    static QColor bandColor();

    explicit KLVolumeEditCell(const std::shared_ptr<KLVolumeLevelObject> &level);

    std::shared_ptr<KLVolumeLevelObject> volumeLevel() const;
    double defaultAlphaValue() const override { return kAlpha; }
    bool drawsSelectionBorder() const override { return false; }
    void draw(QPainter &painter, const QRectF &visible) override;
};
