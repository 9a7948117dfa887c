#pragma once

#include "shared/annotations/KLCommonStyles.h"
#include "shared/annotations/KLStyle.h"

#include <memory>
#include <utility>

// The base of the line annotations: a path of its own drawn through a style
// of renderers (a stroke, or the arrow stroke of an arrow whose body the line
// is), a line type, a lock flag of its own, the properties dictionary the
// creators, inspectors and paste hand a line its settings in, and the XML of
// a line.
//
// Line types: 0 straight (KLStraightLine), 1 sharp-cornered and 2
// round-cornered (KLCorneredLine), 3 curly, 4 round and 5 square brace
// (KLBracedLine). The class decides how a line draws; the type is kept and
// written so that the inspectors and files know the kind.
class KLLineObject : public KLCommonStyles
{
public:
    enum LineType : qint64 {
        kStraightLine = 0,
        kSharpCorneredLine = 1,
        kRoundCorneredLine = 2,
        kCurlyBrace = 3,
        kRoundBrace = 4,
        kSquareBrace = 5,
    };

    KLLineObject();

    // The line's set-up after construction; it starts with an empty style.
    void initWithLayer(std::shared_ptr<KLDrawingViewLayer> layer,
                       std::shared_ptr<KLDrawingViewLayer> selectionLayer) override;
    // A new empty draw style.
    virtual void initializeStyles();

    qint64 lineType() const { return mLineType; }
    // No undo, no redraw.
    void setLineType(qint64 lineType);

    void addStyleToList(KLStyle::Renderer renderer);
    KLStyle *getStyleObject() const { return mDrawStyle.get(); }
    KLStyle *lineDrawStyle() const { return mDrawStyle.get(); }

    // "kLineTypeKey", "kStrokeStyleKey", "kStrokeColorKey", "kStrokeWidthKey"
    // and "kShadowKey". The stroke is switched on whatever the dictionary
    // says, with round joins and caps; a second call replaces the line's
    // stroke rather than adding one.
    void setProperties(const QVariantMap &properties);

    platform::BezierPath bezierPath() const override { return mLinePath; }
    void setPath(const platform::BezierPath &path) override;
    // A zero width or height becomes 1, so that a level line keeps a size.
    void setSize(const QSizeF &size) override;
    QRectF boundsWithoutSelection() const override;
    // The shadow, then the style along the transformed path.
    void drawInRect(const QRectF &rect) override;
    qint64 objectStyleTags() const override { return 88; }

    // The part code of the vertex under the point; 0x20000 here, where a
    // line has no vertices of its own.
    virtual qint64 hitSelectedPart(const QPointF &point) const;
    // What the line creators call while they build a line; nothing here.
    virtual void initialLineCreation();
    virtual void continueLineCreation();
    // Takes a path in canvas coordinates; nothing here.
    virtual void setAsCanonicalPath(const platform::BezierPath &path);

    bool isLocked() const override { return mIsLocked; }
    // The line's own flag alone.
    virtual void setIsLocked(bool locked);
    // The line's flag, then the lock state of every annotation (with undo).
    void setLockState(bool locked) override;

    QStringList bindableKeyPaths() const override;
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;

    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    // Drops the path: the one the file holds replaces it.
    void startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent) override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

    // Files of the first version kept the dash in the line type (6 dashed,
    // 7 dotted lines); the line type and stroke style such a file means.
    static std::pair<qint64, qint64> typeAndStyleOfFirstVersion(qint64 lineType, qint64 strokeStyle);

protected:
    const Property *propertyForKey(const QString &key) const override;
    // The larger of the knob's size and the style's margin, per axis.
    QSizeF boundsMargin(const KLKnob *knob) const;

private:
    qint64 mLineType = kStraightLine;
    platform::BezierPath mLinePath;
    std::unique_ptr<KLStyle> mDrawStyle;
    bool mIsLocked = false;
};
