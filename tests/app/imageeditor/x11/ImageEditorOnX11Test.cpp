#include "DocumentTestSupport.h"

#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditorViewController.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QColor kLeftColour(200, 40, 40);
const QColor kRightColour(40, 90, 210);
const QColor kStickerColour(230, 0, 230);
const QSize kPictureSize(1600, 1000);
// A band along the picture's top edge, upright on screen.
const QColor kTopColour(40, 180, 60);
constexpr int kTopBand = 100;

// Left half red, right half blue, a green band on top: where a point of the picture lands shows
// on screen by its colour.
QImage halvedPicture()
{
    QImage picture(kPictureSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, kPictureSize.width() / 2, kPictureSize.height()), kLeftColour);
    painter.fillRect(QRect(kPictureSize.width() / 2, 0, kPictureSize.width() / 2, kPictureSize.height()), kRightColour);
    painter.fillRect(QRect(0, 0, kPictureSize.width(), kTopBand), kTopColour);
    return picture;
}

QImage sticker()
{
    QImage picture(QSize(120, 80), QImage::Format_ARGB32_Premultiplied);
    picture.fill(kStickerColour);
    return picture;
}

bool near(const QColor &seen, const QColor &expected)
{
    return std::abs(seen.red() - expected.red()) <= 10 && std::abs(seen.green() - expected.green()) <= 10
        && std::abs(seen.blue() - expected.blue()) <= 10;
}

std::string describe(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).toStdString();
}

class ImageEditorOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A capture with a picture annotation, saved and opened again from
        // its bundle.
        const auto saved = documenttests::savedCapture(organizer, halvedPicture());
        const auto annotation = saved->createImageObjectWithImage(sticker(), QStringLiteral("Sticker"), kStickerCentre);
        saved->addAnnotation(annotation);
        saved->documentDidBecomeDirty();
        ASSERT_TRUE(saved->saveDocument());
        documenttests::settle();
        document = documenttests::openBundle(saved->documentPath());
        ASSERT_EQ(document->annotations().size(), 3);
        KLEngine::sharedEngine().setActiveDocument(document);

        window.resize(1000, 800);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        controller.addToContainerView(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        controller.setDocument(document);
        controller.prepareForEditing();
        controller.startEditing();
        QTest::qWait(200);
    }

    void TearDown() override
    {
        controller.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
    }

    // Where a document point shows, in the window's top-down pixels; none
    // when the scroll view does not show it.
    std::optional<QPoint> onScreen(const QPointF &documentPoint)
    {
        KLEditorView *view = controller.editorView();
        const QPointF inView = view->transforms().viewTransform().map(documentPoint);
        const QPoint widgetPoint(qFloor(inView.x()), qFloor(view->height() - inView.y()));
        auto *scroll = qobject_cast<QAbstractScrollArea *>(view->parentWidget()->parentWidget());
        const QPoint inViewport = view->mapTo(scroll->viewport(), widgetPoint);
        if (!scroll->viewport()->rect().contains(inViewport))
            return std::nullopt;
        return view->mapTo(&window, widgetPoint);
    }

    void scrollToShow(const QPointF &documentPoint)
    {
        KLEditorView *view = controller.editorView();
        const QPointF inView = view->transforms().viewTransform().map(documentPoint);
        auto *scroll = qobject_cast<QScrollArea *>(view->parentWidget()->parentWidget());
        scroll->ensureVisible(qRound(inView.x()), qRound(view->height() - inView.y()), 100, 100);
        QTest::qWait(200);
    }

    QImage photograph(const QString &name)
    {
        QTest::qWait(200);
        const QImage shot = desktop.screen(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/imageeditor/x11/%1.png").arg(name)));
        return shot;
    }

    void expectColourAt(const QImage &shot, const QPointF &documentPoint, const QColor &expected)
    {
        const std::optional<QPoint> place = onScreen(documentPoint);
        ASSERT_TRUE(place) << "(" << documentPoint.x() << ", " << documentPoint.y() << ") is not shown";
        const QColor seen = shot.pixelColor(*place);
        EXPECT_TRUE(near(seen, expected)) << "(" << documentPoint.x() << ", " << documentPoint.y() << ") at ("
                                          << place->x() << ", " << place->y() << ") shows " << describe(seen)
                                          << ", expected " << describe(expected);
    }

    static constexpr QPointF kStickerCentre { 1200, 300 };

    documenttests::TestOrganizer organizer;
    std::shared_ptr<KLImageDocument> document;
    QWidget window;
    KLImageEditorViewController controller;
    TestDesktop desktop { qgetenv("DISPLAY") };
};

TEST_F(ImageEditorOnX11, ShowsThePictureAndItsAnnotationAtActualSizeAndAtFit)
{
    // A picture larger than the window opens at fit.
    const double fit = controller.zoomToFitRatio();
    ASSERT_LT(fit, 100);
    EXPECT_EQ(controller.imageScaleFactor(), fit);
    const QImage fitted = photograph(QStringLiteral("editor-fit"));
    expectColourAt(fitted, QPointF(300, 500), kLeftColour);
    expectColourAt(fitted, QPointF(1300, 800), kRightColour);
    expectColourAt(fitted, kStickerCentre, kStickerColour);
    expectColourAt(fitted, QPointF(300, kPictureSize.height() - kTopBand / 2), kTopColour);
    expectColourAt(fitted, QPointF(300, kTopBand / 2), kLeftColour);
    // The canvas is centred: the same margin on both sides.
    const QPoint left = *onScreen(QPointF(0, 500));
    const QPoint right = *onScreen(QPointF(kPictureSize.width(), 500));
    const int viewportWidth = controller.editorView()->parentWidget()->width();
    EXPECT_LE(std::abs(left.x() - (viewportWidth - right.x())), 2);

    controller.actualSize();
    EXPECT_EQ(controller.imageScaleFactor(), 100);
    scrollToShow(kStickerCentre);
    const QImage actual = photograph(QStringLiteral("editor-100"));
    expectColourAt(actual, kStickerCentre, kStickerColour);
    expectColourAt(actual, kStickerCentre + QPointF(70, 0), kRightColour);
    // One image pixel per pixel: the sticker is 120 pixels wide on screen.
    const std::optional<QPoint> stickerLeft = onScreen(kStickerCentre - QPointF(59, 0));
    const std::optional<QPoint> stickerRight = onScreen(kStickerCentre + QPointF(59, 0));
    ASSERT_TRUE(stickerLeft && stickerRight);
    EXPECT_EQ(stickerRight->x() - stickerLeft->x(), 118);
    EXPECT_TRUE(near(actual.pixelColor(*stickerLeft), kStickerColour));
    EXPECT_TRUE(near(actual.pixelColor(*stickerRight), kStickerColour));
}

} // namespace
