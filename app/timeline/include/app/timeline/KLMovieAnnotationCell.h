#pragma once

#include "app/timeline/KLAnnotationCellAppearance.h"
#include "app/timeline/KLMovieTimelineCell.h"

class KLMovieAnnotation;

// The bar of a timed annotation in its row: the gradient of its tool, its
// kind icon at the left end and its duration at the right end, each shown
// only while the bar has room for it. Main thread.
class KLMovieAnnotationCell : public KLMovieTimelineCell
{
public:
    static constexpr double kTextSize = 11;
    static constexpr double kAlpha = 0.95;

    KLMovieAnnotationCell(const std::shared_ptr<KLMovieAnnotation> &annotation, qreal contentsScale = 1.0);

    const KLAnnotationCellAppearance &appearance() const { return mAppearance; }
    QString durationText() const;
    bool isDurationShown() const;
    bool isIconShown() const;
    double defaultAlphaValue() const override { return kAlpha; }

    void draw(QPainter &painter, const QRectF &visible) override;

private:
    double durationLabelWidth() const;

    KLAnnotationCellAppearance mAppearance;
    qreal mContentsScale;
};
