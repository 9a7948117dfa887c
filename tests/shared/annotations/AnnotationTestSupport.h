#pragma once

#include "shared/annotations/KLAnnotationReader.h"
#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLDrawingViewLayer.h"
#include "shared/annotations/KLNumberStyleGenerator.h"
#include "shared/documents/KLXmlWriter.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/XmlParser.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace annotationtest {

// A surface that remembers what it was asked to redraw.
class RecordingLayer : public KLDrawingViewLayer
{
public:
    void invalidateRect(const QRectF &rect) override { rects.append(rect); }
    QList<QRectF> rects;
};

// Blue as properties dictionaries hold colours.
inline const QVariant kBlue = QVariant::fromValue(platform::Color { 0, 0, 1, 1 });

// A document that keeps the numbering counters it is handed.
class CountingDocument : public KLNumberingDocument
{
public:
    QVariantMap numberingStyleProperties() const override { return counters; }
    void setNumberingStyleProperties(const QVariantMap &properties) override { counters = properties; }
    QVariantMap counters;
};

inline void expectNear(const QPointF &actual, const QPointF &expected, qreal tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << "y " << actual.y();
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << "x " << actual.x();
}

// A stroke of a brush or marker along the points, finished at the last one.
template<typename Stroke>
void drawStroke(Stroke &stroke, const QList<QPointF> &points)
{
    stroke.moveToInitialPoint(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        stroke.moveToCurrentPoint(points.at(i));
    stroke.endBrushPathAtPoint(points.last());
}

// The "Annotation" element a document makes for an object, with what the
// object writes into it.
inline KLXmlWriter::Element annotationElement(const KLDrawableObject &object)
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element holder = writer.createElement(QStringLiteral("AnnotationContainer"));
    object.writeAnnotationElement(writer, holder);
    return holder->elements().first();
}

// The element as text, without the XML declaration.
inline QString xmlText(const KLXmlWriter::Element &element)
{
    const QByteArray data = element->xmlData().trimmed();
    return QString::fromUtf8(data.mid(data.indexOf("?>") + 2));
}

// An "AnnotationContainer" document holding the annotations' elements.
inline QByteArray container(const QString &annotations)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><AnnotationContainer>") + annotations
            + QStringLiteral("</AnnotationContainer>"))
        .toUtf8();
}

inline QList<std::shared_ptr<KLDrawableObject>> readAnnotations(const QByteArray &xml,
                                                                const QString &version = QStringLiteral("4.0"),
                                                                platform::Error *error = nullptr)
{
    platform::XmlParser parser(xml);
    KLAnnotationReader reader(version);
    parser.setDelegate(&reader);
    const platform::Error result = parser.parse();
    if (error)
        *error = result;
    return reader.annotations();
}

// The annotations written into one "AnnotationContainer" element, as text.
inline QByteArray writeAnnotations(const QList<std::shared_ptr<KLDrawableObject>> &annotations)
{
    const KLXmlWriter writer;
    const KLXmlWriter::Element container = writer.createElement(QStringLiteral("AnnotationContainer"));
    for (const std::shared_ptr<KLDrawableObject> &object : annotations)
        object->writeAnnotationElement(writer, container);
    return writer.xmlDataWithRootElement(container);
}

// One annotation's element as a file written elsewhere holds it, and what
// reading it must give.
struct RoundTrip
{
    const char *name;
    QString xml;
    std::function<void(const KLDrawableObject &)> check;
};

// Each element reads as one annotation that passes its check and writes back
// exactly: attribute names, their order and the text of every value.
template<size_t Count>
void expectRoundTrips(const RoundTrip (&cases)[Count])
{
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.name);
        platform::Error error;
        const QList<std::shared_ptr<KLDrawableObject>> read
            = readAnnotations(container(c.xml), QStringLiteral("4.0"), &error);
        ASSERT_TRUE(error.isNull()) << error.localizedDescription().toStdString();
        ASSERT_EQ(read.size(), 1);
        c.check(*read.first());
        EXPECT_EQ(QString::fromUtf8(writeAnnotations(read).trimmed()).toStdString(),
                  QString::fromUtf8(container(c.xml)).toStdString());
    }
}

// A colour bitmap of the size, its pixels read back y down as QImage gives them.
inline std::unique_ptr<platform::BitmapContext> bitmap(int width, int height)
{
    return platform::BitmapContext::create({ width, height }, platform::BitmapFormat::PremultipliedARGB32);
}

// What the object draws into a bitmap of the size.
inline QImage rendered(KLDrawableObject &object, const QSize &size)
{
    std::unique_ptr<platform::BitmapContext> pixels = bitmap(size.width(), size.height());
    {
        const platform::GraphicsContext::Scope scope(*pixels);
        object.drawInRect(QRectF(QPointF(), size));
    }
    return pixels->makeImage();
}

// The colour at a model point (y up) of a bitmap's picture.
inline QColor colourAt(const QImage &image, qreal x, qreal y)
{
    return image.pixelColor(int(x), image.height() - 1 - int(y));
}

} // namespace annotationtest
