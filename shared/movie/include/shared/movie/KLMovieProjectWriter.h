#pragma once

#include "shared/documents/KLXmlWriter.h"

#include <QMap>
#include <QStringList>

class KLAssetsManager;
class KLMovieAnnotation;
class KLMovieClip;
class KLMovieProjectKeptContent;
class KLMovieTimeManager;
class KLTimelineObject;

// Writes a video project into its "MovieElements" element: the assets, the
// clips with their zoom animations, the annotations, the cuts, the
// movie-wide trim, the crop, the audio clips, the background music, the
// volume levels and the transitions, each in a container of its own that is
// written even when empty (but "TimelineTrim", only with a trim), and the
// content other versions wrote, back where it stood. Writing leaves the
// model and the kept content as they were, so that every save writes the
// same.
class KLMovieProjectWriter
{
public:
    KLMovieProjectWriter(const KLMovieTimeManager &manager, const KLAssetsManager &assets,
                         const KLMovieProjectKeptContent &kept);

    void write(const KLXmlWriter &writer, const KLXmlWriter::Element &project) const;

private:
    using Element = KLXmlWriter::Element;

    Element assets(const KLXmlWriter &writer) const;
    Element clips(const KLXmlWriter &writer) const;
    Element clip(const KLXmlWriter &writer, const KLMovieClip &clip) const;
    Element animations(const KLXmlWriter &writer, const KLMovieClip &clip) const;
    Element annotations(const KLXmlWriter &writer) const;
    Element annotation(const KLXmlWriter &writer, const KLMovieAnnotation &annotation) const;
    Element cuts(const KLXmlWriter &writer) const;
    Element timelineTrim(const KLXmlWriter &writer) const;
    Element crop(const KLXmlWriter &writer) const;
    Element audioClips(const KLXmlWriter &writer) const;
    Element music(const KLXmlWriter &writer) const;
    Element volumeLevels(const KLXmlWriter &writer) const;
    Element transitions(const KLXmlWriter &writer) const;

    // The container as filled, with the kept elements of its name put back
    // among its children.
    Element withKeptElements(const Element &filled) const;
    // Appends the kept elements of the object to its element.
    void appendKeptElements(const KLXmlWriter &writer, const KLTimelineObject &object, const Element &element) const;
    static void writeKeptAttributes(const KLXmlWriter &writer, const QMap<QString, QString> &attributes,
                                    const QStringList &written, const Element &element);

    const KLMovieTimeManager &mManager;
    const KLAssetsManager &mAssets;
    const KLMovieProjectKeptContent &mKept;
};
