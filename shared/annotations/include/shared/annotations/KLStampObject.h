#pragma once

#include "shared/annotations/KLCommonStyles.h"

#include <QSizeF>

#include <memory>

class CSVGTemplate;

// A rubber-stamp picture ("Approved", "Confidential", "Paid" and fifteen
// more): a word artwork of the program's own, drawn into the stamp's box in
// its fill colour and turned with it.
//
// Artwork names come from documents ("StampTemplateName"), so only the
// eighteen names of the kinds are taken; any other name leaves the stamp
// without artwork and never reaches the file system. The artwork files are
// read once per process and shared: every stamp draws a copy of its kind's
// template.
class KLStampObject : public KLCommonStyles
{
public:
    struct Artwork
    {
        QString name;
        // The size at a canvas of 500 points, which stamps are scaled from.
        QSizeF baseSize;
    };

    KLStampObject();
    ~KLStampObject() override;

    // The artwork of a kind; kinds outside 0 to 17 have the "ok" stamp.
    static Artwork artworkForType(qint64 type);
    static bool isKnownTemplateName(const QString &name);
    // A copy of the shared template of a known name, unturned; null for
    // any other name or when the artwork cannot be read.
    static std::unique_ptr<CSVGTemplate> templateNamed(const QString &name);
    // The size of a stamp of the kind on a canvas: the base size times
    // 0.002 × the canvas's larger side.
    static QSizeF defaultSizeForType(qint64 type, const QSizeF &canvasSize);

    QString className() const override;
    platform::BezierPath bezierPath() const override { return mPath; }
    void setPath(const platform::BezierPath &path) override { mPath = path; }

    // The kind from "kStampTypeKey", the colour from "kSolidColorKey".
    void setProperties(const QVariantMap &properties);
    qint64 stampType() const { return mStampType; }
    // The number only: the artwork stays.
    void setStampType(qint64 type) { mStampType = type; }
    QString templateName() const { return mTemplateName; }
    // Takes the template of a known name (none for another name).
    void setTemplateName(const QString &name);
    CSVGTemplate *stampTemplate() const { return mTemplate.get(); }

    // The artwork in the fill colour, turned by the angle, in the box.
    void drawInRect(const QRectF &rect) override;
    QRectF bounds() const override;
    QRectF boundsWithoutSelection() const override;
    bool pointHitsPath(const QPointF &point) const override;
    qint64 objectStyleTags() const override { return 256; }

    QStringList bindableKeyPaths() const override;
    void fillBasicProperties(QVariantMap &properties) const override;
    void addBasicProperties(const QVariantMap &properties) override;
    void startParsing(platform::XmlParser &parser, platform::XmlParserDelegate *parent) override;
    void serializeWithObject(const KLXmlWriter &writer, const KLXmlWriter::Element &element) const override;
    void setAttributes(const platform::XmlAttributes &attributes) override;

protected:
    const Property *propertyForKey(const QString &key) const override;

private:
    std::unique_ptr<CSVGTemplate> mTemplate;
    // The colour the template was last given.
    std::optional<platform::Color> mTemplateColour;
    qint64 mStampType = 0;
    platform::BezierPath mPath;
    QString mTemplateName;
};
