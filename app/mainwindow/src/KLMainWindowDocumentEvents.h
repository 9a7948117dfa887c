#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <vector>

class KLMainWindowLayoutSwitcher;
class KLMainWindowParts;
class KLMainWindowSelection;
class QWidget;

// Where the library's document notices reach the main window while it
// lives: a new capture is shown (selected in the organizer, opened in the
// edit layout, a capture layout left for it), deleted documents leave the
// browser, the active collection loads into it, the active document and
// loads go to the selection; a failed save puts up one sheet at a time.
class KLMainWindowDocumentEvents
{
public:
    // Puts up the save-failure sheet (code -1 the disk is full, -2 any other
    // failure) and calls done when the user has dismissed it.
    using ErrorSheetPresenter = std::function<void(int code, std::function<void()> done)>;

    // The notices posted here come from sender; the default sheets are window's.
    KLMainWindowDocumentEvents(KLMainWindowParts &parts, KLMainWindowLayoutSwitcher &switcher,
                               KLMainWindowSelection &selection, QWidget &window, const void *sender);

    void setErrorSheetPresenter(ErrorSheetPresenter presenter) { mErrorSheetPresenter = std::move(presenter); }
    // As the window closes: a library that cannot be written to, holding
    // captures, is told of once.
    void warnOfUnwritableLibrary();

private:
    void didCreateNewDocument(const platform::Notification &notification);
    void didDeleteDocument(const platform::Notification &notification);
    void didSaveDocument(const platform::Notification &notification);
    void didSaveDocumentWithError(const platform::Error &error);
    // The cause of a failed write, when known, is the sheet's message.
    void showDefaultErrorSheet(int code, const QString &reason, std::function<void()> done);
    void didChangeActiveCollection(const platform::Notification &notification);

    KLMainWindowParts &mParts;
    KLMainWindowLayoutSwitcher &mSwitcher;
    KLMainWindowSelection &mSelection;
    QWidget &mWindow;
    const void *mSender;
    ErrorSheetPresenter mErrorSheetPresenter;
    bool mErrorSheetIsVisible = false;
    bool mWarnedOfUnwritableLibrary = false;
    std::vector<platform::ObserverToken> mObservers;
};
