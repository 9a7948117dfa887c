#pragma once

#include <QList>
#include <QString>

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
    // Whether every frame number is one more than the one before.
    bool hasNoGaps() const;
};

} // namespace testsupport
