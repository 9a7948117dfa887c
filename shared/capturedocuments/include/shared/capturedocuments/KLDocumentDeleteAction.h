#pragma once

#include <QString>
#include <QVariantMap>

// The keys of a delete request.
inline const QString kDocumentDeleteSourceCollectionKey = QStringLiteral("DocumentDeleteSourceCollectionKey");
inline const QString kDocumentDeleteSourceListKey = QStringLiteral("DocumentDeleteSourceListKey");

// Deletes the documents selected in the library from the collection shown:
// nothing in the trash; in a smart collection only with Option (which moves
// them to the trash); elsewhere a plain delete, or with Option the move to
// the trash. Main thread.
class KLDocumentDeleteAction
{
public:
    // Whether documents are selected and the collection shown is neither the
    // trash nor a smart collection (nor a child of one).
    static bool shouldDeleteEnabled();
    // optionKeyPress: the command came from a key press with Option (Alt) held.
    void executeActionWithInfo(const QVariantMap &info, bool optionKeyPress);
};
