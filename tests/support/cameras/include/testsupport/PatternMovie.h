#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace testsupport {

// What a movie recorded from a test-pattern camera holds: the frame number
// each picture shows, in order (0 where none reads), and its sound as the
// reader gives it.
struct PatternMovie
{
    QList<quint64> numbers;
    std::vector<float> sound;

    // Empty when the movie cannot be opened.
    static PatternMovie read(const QString &path);
    // The pictures missing between the first and the last, or none when a
    // number does not read, repeats or goes back.
    std::optional<quint64> missingFrames() const;
    // Whether the numbers read and go up, none repeated or reordered, with
    // no more pictures missing than `dropped`: those the capture said it
    // dropped as it fell behind (droppedPictures()).
    bool playsInOrder(qsizetype dropped = 0) const;
};

// The pictures a capture logged that it dropped because its output or its
// movie writer could not take them at once ("Video … not ready for media data")
// or they came in the movie's time of the one before ("Video picture dropped").
qsizetype droppedPictures(const QStringList &log);

} // namespace testsupport
