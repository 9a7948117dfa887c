#pragma once

#include "DocumentTestSupport.h"

#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditorViewController.h"
#include "app/inspectors/KLDefaultPropertiesStore.h"

#include "shared/annotations/KLPropertiesManager.h"

#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include <gtest/gtest.h>

inline const QColor kLeftColour(200, 40, 40);
inline const QColor kRightColour(40, 90, 210);
inline const QColor kStickerColour(230, 0, 230);
inline const QSize kPictureSize(1600, 1000);
// A band along the picture's top edge, upright on screen.
inline const QColor kTopColour(40, 180, 60);
inline constexpr int kTopBand = 100;

// Left half red, right half blue, a green band on top: where a point of the picture lands shows
// on screen by its colour.
inline QImage halvedPicture()
{
    QImage picture(kPictureSize, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, kPictureSize.width() / 2, kPictureSize.height()), kLeftColour);
    painter.fillRect(QRect(kPictureSize.width() / 2, 0, kPictureSize.width() / 2, kPictureSize.height()), kRightColour);
    painter.fillRect(QRect(0, 0, kPictureSize.width(), kTopBand), kTopColour);
    return picture;
}

inline QImage sticker()
{
    QImage picture(QSize(120, 80), QImage::Format_ARGB32_Premultiplied);
    picture.fill(kStickerColour);
    return picture;
}

inline bool near(const QColor &seen, const QColor &expected)
{
    return std::abs(seen.red() - expected.red()) <= 10 && std::abs(seen.green() - expected.green()) <= 10
        && std::abs(seen.blue() - expected.blue()) <= 10;
}

inline std::string describe(const QColor &colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).toStdString();
}

// While it lives, the tools' panels read the program's factory defaults, as
// on a first start: a fixture member, so that it is in place before SetUp.
struct FactoryToolSettings
{
    FactoryToolSettings() { KLPropertiesManager::setSharedPropertiesManager(std::make_shared<KLDefaultPropertiesStore>()); }
    ~FactoryToolSettings() { KLPropertiesManager::setSharedPropertiesManager(nullptr); }
    FactoryToolSettings(const FactoryToolSettings &) = delete;
    FactoryToolSettings &operator=(const FactoryToolSettings &) = delete;
};

// The image editor in a real window, on a capture saved with a sticker and
// opened again from its bundle; document points are found on screen and
// photographed there.
class ImageEditorOnX11 : public ::testing::Test
{
protected:
    // The capture's picture; tests looking at what a tool does to a pattern
    // give their own.
    virtual QImage picture() const { return halvedPicture(); }

    void SetUp() override
    {
        // A capture with a picture annotation, saved and opened again from
        // its bundle.
        const auto saved = documenttests::savedCapture(organizer, picture());
        const auto annotation = saved->createImageObjectWithImage(sticker(), QStringLiteral("Sticker"), kStickerCentre);
        saved->addAnnotation(annotation);
        saved->documentDidBecomeDirty();
        ASSERT_TRUE(saved->saveDocument());
        documenttests::settle();
        document = documenttests::openBundle(saved->documentPath());
        ASSERT_EQ(document->annotations().size(), 3);
        KLEngine::sharedEngine().setActiveDocument(document);

        // 1000 × 800 device pixels at every scale: a window at scale 2 fits
        // the test server's screen too.
        window.resize(kWindowPixels / qApp->devicePixelRatio());
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        controller.addToContainerView(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        controller.setDocument(document);
        controller.prepareForEditing();
        controller.startEditing();
        ASSERT_FALSE(shownWindow().isNull()) << "the editor never settled on screen";
    }

    void TearDown() override
    {
        controller.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
    }

    // The window's device pixels per point: 2 under QT_SCALE_FACTOR=2.
    qreal scale() const { return window.devicePixelRatioF(); }

    // A widget's rectangle in the window's device pixels, as photographed.
    QRect inPhotograph(const QWidget &widget) const
    {
        const QRectF points(QPointF(widget.mapTo(&window, QPoint(0, 0))), QSizeF(widget.size()));
        return QRectF(points.topLeft() * scale(), points.size() * scale()).toAlignedRect();
    }

    // Where a point of a photograph is on the X server's screen.
    QPoint onServer(const QPoint &inPhotograph) const
    {
        return (QPointF(window.mapToGlobal(QPoint(0, 0))) * scale()).toPoint() + inPhotograph;
    }

    // Where a document point shows, in the window's top-down device pixels
    // (as photographed); none when the scroll view does not show it.
    std::optional<QPoint> onScreen(const QPointF &documentPoint)
    {
        KLEditorView *view = controller.editorView();
        const QPointF inView = view->transforms().viewTransform().map(documentPoint);
        const QPointF widgetPoint(inView.x(), view->height() - inView.y());
        auto *scroll = qobject_cast<QAbstractScrollArea *>(view->parentWidget()->parentWidget());
        const QPointF inViewport = widgetPoint + QPointF(view->mapTo(scroll->viewport(), QPoint(0, 0)));
        if (!QRectF(scroll->viewport()->rect()).contains(inViewport))
            return std::nullopt;
        const QPointF inWindow = (widgetPoint + QPointF(view->mapTo(&window, QPoint(0, 0)))) * scale();
        return QPoint(qFloor(inWindow.x()), qFloor(inWindow.y()));
    }

    void scrollToShow(const QPointF &documentPoint)
    {
        KLEditorView *view = controller.editorView();
        const QPointF inView = view->transforms().viewTransform().map(documentPoint);
        auto *scroll = qobject_cast<QScrollArea *>(view->parentWidget()->parentWidget());
        scroll->ensureVisible(qRound(inView.x()), qRound(view->height() - inView.y()), 100, 100);
        ASSERT_FALSE(shownWindow().isNull());
    }

    // The window as the X server shows it once it has drawn what it had to,
    // in device pixels.
    QImage shownWindow() { return desktop.shownScreen(QRect(onServer(QPoint(0, 0)), inPhotograph(window).size())); }

    // Left in the build folder, "<name>.png", or "<name>-scale2.png" at two
    // pixels a point.
    QImage photograph(const QString &name)
    {
        const QImage shot = shownWindow();
        const QString scaled = scale() > 1 ? QStringLiteral("-scale%1").arg(scale()) : QString();
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/imageeditor/x11/%1%2.png").arg(name, scaled)));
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

    // Presses the first button at the first point, moves through the others
    // and lets go at the last, through XTest as a user's pointer would.
    void dragThrough(const QList<QPointF> &documentPoints)
    {
        for (qsizetype index = 0; index < documentPoints.size(); ++index) {
            const std::optional<QPoint> place = onScreen(documentPoints.at(index));
            ASSERT_TRUE(place) << "(" << documentPoints.at(index).x() << ", " << documentPoints.at(index).y()
                               << ") is not shown";
            desktop.movePointer(onServer(*place));
            ASSERT_TRUE(desktop.waitForApplication());
            if (index == 0) {
                desktop.pressButton();
                ASSERT_TRUE(desktop.waitForApplication());
            }
        }
        desktop.releaseButton();
        ASSERT_TRUE(desktop.waitForApplication());
    }

    static constexpr QPointF kStickerCentre { 1200, 300 };
    static constexpr QSize kWindowPixels { 1000, 800 };

    documenttests::TestOrganizer organizer;
    std::shared_ptr<KLImageDocument> document;
    QWidget window;
    KLImageEditorViewController controller;
    TestDesktop desktop { qgetenv("DISPLAY") };
};
