#pragma once

#include <QString>

#include <memory>

class KLDocument;

// Posted with no sender around a change of the active document.
inline const QString kActiveDocumentWillChangeNotification = QStringLiteral("KLActiveDocumentWillChangeNotification");
inline const QString kActiveDocumentChangedNotification = QStringLiteral("KLActiveDocumentChangedNotification");

// Makes a document the active one, the one the editors show: the previous
// one is saved and gives back its use (its save keeps it in memory until it
// has been written), the new one is loaded and holds a use while it is
// active. Main thread.
class KLDocumentActiveAction
{
public:
    // Whether the main window shows the editing layout.
    static bool canExecute();
    // setActiveDocument() unless the document is the active one.
    static void executeActivateDocument(const std::shared_ptr<KLDocument> &document);
    static void setActiveDocument(const std::shared_ptr<KLDocument> &document);
};
