#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>

class KLCaptureTray;
class KLDocument;
class KLMainWindowParts;
class KLMainWindowSideBars;

// What the editor and the information panel show for the engine's active
// document and the library's selection: a document is shown once it has
// loaded (or failed to), the panel follows the selection outside the edit
// layout and the edited document in it.
class KLMainWindowSelection
{
public:
    using Document = std::shared_ptr<KLDocument>;

    KLMainWindowSelection(KLMainWindowParts &parts, KLMainWindowSideBars &sideBars, KLCaptureTray &tray);

    // Shows the document (none: nothing) in the edit layout's editor and in
    // a new information panel, once it has loaded.
    void selectDocument(const Document &document);
    // The browser's selection became these documents.
    void didChangeDocumentSelection(const QStringList &documentKeys);
    void didChangeActiveDocument();
    void didLoadDocument(const platform::Notification &notification);

private:
    void willSelectDocument(const Document &document);
    void didSelectDocument(const Document &document, const platform::Error &error);

    KLMainWindowParts &mParts;
    KLMainWindowSideBars &mSideBars;
    KLCaptureTray &mTray;
};
