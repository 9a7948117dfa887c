#pragma once

#include "KLEvernoteStoreRequest.h"

// The signed-in user's notebooks (2): {kNotebookList: [{kNotebookName,
// kNotebookGUID}], in the service's order}.
class KLNoteFetcher : public KLEvernoteStoreRequest
{
public:
    using KLEvernoteStoreRequest::KLEvernoteStoreRequest;

    void performRequest() override;
};
