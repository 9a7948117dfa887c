#pragma once

#include <QString>

#include <memory>

class KLMovieInterface;
class KLMovieTimeManager;
class KLUndoManager;

// What the timeline's editing classes share: the movie's time manager, the
// main string table, and model changes made without an undo step.
class KLTimelineEditingSupport
{
public:
    KLTimelineEditingSupport() = delete;

    static std::shared_ptr<KLMovieTimeManager> manager(const std::weak_ptr<KLMovieInterface> &movie);
    // The text for the key from the main bundle's default table.
    static QString localized(const QString &key);
    // Runs the change with undo registration off (the gesture's one step is recorded at its end).
    template<typename Change>
    static void withoutUndo(const std::shared_ptr<KLUndoManager> &undo, Change change);
    static void disableUndo(const std::shared_ptr<KLUndoManager> &undo);
    static void enableUndo(const std::shared_ptr<KLUndoManager> &undo);
};

template<typename Change>
void KLTimelineEditingSupport::withoutUndo(const std::shared_ptr<KLUndoManager> &undo, Change change)
{
    disableUndo(undo);
    change();
    enableUndo(undo);
}
