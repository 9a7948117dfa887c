#pragma once

#include "KLEvernoteStoreRequest.h"

// A new notebook (10) named kNotebookName: {kNotebookName, kNotebookGUID} of
// the created one. A name the user's account already has fails with
// kFolderNameConflictError 10.
class KLEvernoteNoteCreator : public KLEvernoteStoreRequest
{
public:
    using KLEvernoteStoreRequest::KLEvernoteStoreRequest;

    void performRequest() override;
};
