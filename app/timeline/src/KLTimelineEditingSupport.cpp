/*
 * Guards calls that timeline editing code would otherwise have to check for null: an expired movie
 * yields a null time manager, and with no undo manager both undo switches do nothing. Strings are
 * looked up by key in the main bundle.
 */
#include "app/timeline/KLTimelineEditingSupport.h"

#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/undo/KLUndoManager.h"

#include "platform/foundation/Bundle.h"

std::shared_ptr<KLMovieTimeManager> KLTimelineEditingSupport::manager(const std::weak_ptr<KLMovieInterface> &movie)
{
    const std::shared_ptr<KLMovieInterface> strong = movie.lock();
    return strong ? strong->timeManager() : nullptr;
}

QString KLTimelineEditingSupport::localized(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, {});
}

void KLTimelineEditingSupport::disableUndo(const std::shared_ptr<KLUndoManager> &undo)
{
    if (undo)
        undo->disableUndo();
}

void KLTimelineEditingSupport::enableUndo(const std::shared_ptr<KLUndoManager> &undo)
{
    if (undo)
        undo->enableUndo();
}
