#pragma once

#include <QString>

#include <functional>
#include <memory>

class KLDocument;

// Gives a document a new name: moves its bundle within its folder, and
// brings the files and records inside in line (the pictures' folder, a
// movie's recording, project and library row, the summary). Every step is
// checked; when one fails, those before it are undone, so that the document
// keeps either its old name or its new one throughout.
//
// A name must be a plain file name (KLDocumentNames), and the new bundle
// never replaces anything. Main thread.
class KLDocumentRenameRequest
{
public:
    void renameDocument(const std::shared_ptr<KLDocument> &document, const QString &newName,
                        const std::function<void(bool)> &completionHandler);
};
