#include "MovieTestSupport.h"

#include "app/timeline/KLDummyCellLayer.h"
#include "app/timeline/KLMovieAnnotationCell.h"
#include "app/timeline/markmode/KLMovieDummyCell.h"
#include "app/timeline/markmode/KLTimeLineMarkObject.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The cell drawn over black, unscaled and without antialiasing, so that each
// pixel is either the outline's, the text's or the ground's.
QImage drawn(const std::function<void(QPainter &)> &draw)
{
    QImage image(300, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    draw(painter);
    return image;
}

int whitePixelsIn(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) > 230;
    return count;
}

} // namespace

TEST(TimelineAnnotationCell, ABarIsDrawnSlightlyTranslucent)
{
    const KLMovieAnnotationCell cell(movietest::annotationOf(1, 3));
    EXPECT_EQ(cell.alpha(), 0.95);
    EXPECT_EQ(cell.defaultAlphaValue(), 0.95);
}

// The outline is dashed white, 6 on and 2 off, whatever the width; the label
// sits 10 points from the right end only while the frame is more than 8
// points wider than the text.
TEST(PlaceholderCell, TheOutlineIsDashedAndTheLabelShowsWhereItFits)
{
    KLDummyCellLayer layer;
    layer.setIdentifierString(QStringLiteral("00:12.5"));
    const double textWidth = layer.labelRect(QRectF(0, 0, 1000, 20)).width();
    ASSERT_GT(textWidth, 0);
    const struct
    {
        double width;
        bool label;
    } cases[] = { { 280, true }, { textWidth + 8.5, true }, { textWidth + 8, false }, { 20, false } };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.width);
        const QRectF frame(5, 10, each.width, 20);
        const QImage image = drawn([&](QPainter &painter) { layer.draw(painter, frame); });
        const QRectF label = layer.labelRect(frame);
        EXPECT_EQ(!label.isEmpty(), each.label);
        if (each.label) {
            EXPECT_EQ(label.right(), frame.right() - 10);
            EXPECT_GT(whitePixelsIn(image, label.toAlignedRect().adjusted(0, 2, 0, -2)), 0) << "the text is drawn";
        } else {
            EXPECT_EQ(whitePixelsIn(image, QRect(9, 13, int(each.width) - 8, 14)), 0) << "nothing inside the outline";
        }
        // Along the top edge, away from the rounded corners: white dashes
        // and, where the edge holds a whole dash and gap, dark gaps.
        const QRect top(10, 10, int(each.width) - 10, 1);
        const int white = whitePixelsIn(image, top);
        EXPECT_GT(white, 0);
        if (top.width() >= 16) {
            EXPECT_LT(white, top.width());
        }
    }
}

TEST(PlaceholderCell, TheMarkedRangeShowsItsLengthOnTheBand)
{
    for (unsigned mode : { 0u, 1u }) {
        SCOPED_TRACE(mode);
        KLMovieDummyCell cell(std::make_shared<KLTimeLineMarkObject>(nullptr, 2.0, 14.5), mode);
        cell.setFrame(QRectF(5, 10, 280, 20));
        const QImage image = drawn([&](QPainter &painter) { cell.draw(painter, cell.frame()); });
        EXPECT_EQ(cell.contentLayer().identifierString(), cell.contentInfoString());
        EXPECT_EQ(cell.contentLayer().showBorder(), mode == 0);
        const QRectF label = cell.contentLayer().labelRect(cell.frame());
        EXPECT_GT(whitePixelsIn(image, label.toAlignedRect().adjusted(0, 2, 0, -2)), 0);
    }
}
