/*
 * Builds recordings on disk for the export tests, each a bundle folder with a generated clip that
 * is entered in an organizer's library. The overload for a test organizer passes its videos folder
 * on to the general one, which does the work. The clip has to be written before the library
 * document is made from it. An edit runs on the loaded project, is saved, and the document is
 * unloaded again, so exports start from what the disk holds.
 */
#include "MovieExportTestSupport.h"

#include "DocumentTestSupport.h"
#include "MovieTestSupport.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/documents/KLOrganizerUpdates.h"
#include "shared/movie/KLAddonTimelineObject.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"

#include "testsupport/MovieClip.h"

#include <QDir>

#include <gtest/gtest.h>

namespace exporttests {

std::shared_ptr<KLMovieDocument> libraryRecording(documenttests::TestOrganizer &organizer, const QString &name,
                                                  const std::function<void(KLMovie &)> &edit, int frames, QSize size)
{
    return libraryRecording(organizer, organizer.videosPath(), name, edit, frames, size);
}

std::shared_ptr<KLMovieDocument> libraryRecording(KLOrganizerDocuments &organizer, const QString &videosFolder, const QString &name,
                                                  const std::function<void(KLMovie &)> &edit, int frames, QSize size)
{
    const QString bundle = videosFolder + u'/' + name + QStringLiteral(".pixmosa");
    QDir().mkpath(bundle + QStringLiteral("/Original"));
    testsupport::MovieClip clip;
    clip.size = size;
    clip.framesPerSecond = kClipRate;
    clip.frameCount = frames;
    clip.paint = testsupport::frameNumberBars();
    clip.audio = true;
    // An empty string means the clip was written; otherwise the text shows up in the failure
    // message.
    EXPECT_EQ(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/") + name + QStringLiteral(".mov"), clip), QString());
    const std::shared_ptr<KLMovieDocument> movie = documenttests::libraryMovie(organizer, bundle, name);
    if (!edit)
        return movie;
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    EXPECT_TRUE(service->loadDocumentSynchronously(movie));
    movie->getMovie()->preparePlayer();
    movietest::settle();
    edit(*movie->getMovie());
    movietest::settle();
    // Marked as changed here, so that the save doesn't depend on the edit having done it.
    movie->documentDidBecomeDirty();
    EXPECT_TRUE(movie->saveDocument());
    service->unloadDocument(movie);
    return movie;
}

void cutAndAnnotate(KLMovie &project)
{
    auto cut = KLAddonTimelineObject::makeCutTimelineObject();
    cut->setStart(kCutStart);
    cut->setDuration(kCutLength);
    project.baseClip()->addCut(cut);
    // With 1.0 to 1.5 s cut out, 1.6 s in the movie shows what the recording holds at 2.1 s, which
    // is frame 21 at 10 frames a second.
    project.timeManager()->addTimelineObject(movietest::annotationOf(kAnnotationStart, kAnnotationLength));
}

} // namespace exporttests
