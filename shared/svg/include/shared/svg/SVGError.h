#pragma once

#include <QString>

#include <stdexcept>

// The messages of the errors that end the making of an image or a path.
inline const QString kSVGCouldNotReadViewBox = QStringLiteral("Could not read viewBox.");
inline const QString kSVGUnableToParseColor = QStringLiteral("Unable to parse color.");
inline const QString kSVGTransformStringMalformed = QStringLiteral("Transform string malformed.");
inline const QString kSVGCouldNotGetNextObject = QStringLiteral("Could not get next object.");
inline const QString kSVGDrawsTooManyElements = QStringLiteral("The artwork draws too many elements.");
inline const QString kSVGDrawsTooMuch = QStringLiteral("The artwork draws too many path segments.");

// Malformed artwork found while an image or a path is being made: a view
// box, a colour, a transform or path data that cannot be read, or uses that
// multiply into more elements or path segments than a rendering may draw.
// It is thrown from inside the element tree and the renderers and caught
// where images and paths are made (CSVGImage, NSBezierPathSVGExtensions),
// which then answer nothing; it never leaves those.
class SVGError : public std::runtime_error
{
public:
    explicit SVGError(const QString &message);

    QString message() const { return QString::fromUtf8(what()); }
};
