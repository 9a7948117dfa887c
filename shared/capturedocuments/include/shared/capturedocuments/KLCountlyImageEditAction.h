#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <mutex>
#include <optional>

class KLAnnotationsContainer;

inline const QString kCountlyImageEditAction = QStringLiteral("Image Edit Action");

// Turns the edits of one image document into usage events: a count of each
// kind of annotation (and of each shape, callout, arrow… within its kind) is
// taken when the document has been read; each save posts "Image Edit Action"
// once for every count that grew, with the growth as the event's count, and
// the counts of that save become the next save's starting point, so every
// save reports the edits made since the one before. Fewer annotations post
// nothing. The document's reading and saving, which never overlap, call it
// from their threads.
class KLCountlyImageEditAction
{
public:
    // The counts: per kind ("Pencil", "Text", …), and per sub-kind number
    // within the kinds that have sub-kinds ("Shape", "Callout", …).
    struct Counts
    {
        std::map<QString, qint64> kinds;
        std::map<QString, std::map<qint64, qint64>> subKinds;
        bool operator==(const Counts &) const = default;
    };
    using Poster = std::function<void(const QString &name, const QVariantMap &properties, qint64 count)>;

    // Posts to the program's usage-event receivers (KLAnalyticsSink) unless given another.
    explicit KLCountlyImageEditAction(Poster post = Poster());

    static Counts countsOf(const KLAnnotationsContainer &annotations);
    // Counts the image objects other than those made with the marquee.
    static qint64 getNumberOfImageObjects(const KLAnnotationsContainer &annotations);

    // The starting point, once the document's annotations have been read.
    void saveAnnotationsDetails(const KLAnnotationsContainer &annotations);
    // After a save of the counts given: posts what grew since the starting
    // point (without one, only takes it) and starts again from these counts.
    void postImageEditDetails(const Counts &saved);
    bool hasBaseline() const;
    // The document unloaded: the next read starts again.
    void discardBaseline();

private:
    void postGrowth(const Counts &baseline, const Counts &saved) const;

    Poster mPost;
    mutable std::mutex mMutex;
    std::optional<Counts> mImageEditInfo;
};
