#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class KLMovie;
class KLMovieDocument;
class KLOrganizerDocuments;

namespace documenttests {
class TestOrganizer;
}

// Movies in a test library for the movie exports.
namespace exporttests {

constexpr int kClipRate = 10;
// The edited recording's cut, in the recording's seconds: frames 10 to 14.
constexpr double kCutStart = 1.0;
constexpr double kCutLength = 0.5;
// The annotation's span in the movie's time, after the cut.
constexpr double kAnnotationStart = 1.6;
constexpr double kAnnotationLength = 0.4;

// A recording (by default 320 × 240 and 3 s) whose frames show their number
// (testsupport::frameNumberBars), with a tone, in the organizer's library;
// `edit` changes its project, which is saved, and the document is no longer
// loaded, as the library holds it.
std::shared_ptr<KLMovieDocument> libraryRecording(documenttests::TestOrganizer &organizer, const QString &name,
                                                  const std::function<void(KLMovie &)> &edit, int frames = 3 * kClipRate,
                                                  QSize size = QSize(320, 240));
// The same in any library, its movies' folder given.
std::shared_ptr<KLMovieDocument> libraryRecording(KLOrganizerDocuments &organizer, const QString &videosFolder, const QString &name,
                                                  const std::function<void(KLMovie &)> &edit, int frames = 3 * kClipRate,
                                                  QSize size = QSize(320, 240));

// A cut of half a second (kCutStart, kCutLength) and a red outline about
// (100..300, 100..200) of the canvas from kAnnotationStart on.
void cutAndAnnotate(KLMovie &project);

} // namespace exporttests
