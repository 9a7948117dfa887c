// The notes service's replies through KLEDAMMessages: the first byte picks
// the call whose reply the rest is. A reply read holds what that call
// returns; a refusal is the service's error or one of a reply that cannot be
// read, with a text.
#include "FuzzSupport.h"

#include "KLEDAMMessages.h"

#include "shared/sitecontract/KLSiteConstants.h"

namespace {

bool saysWhy(const platform::Error &error)
{
    const bool known = error.domain() == kInternalError || error.domain() == KLEDAMMessages::kEDAMErrorDomain
        || error.domain() == KLEDAMMessages::kEDAMNotFoundDomain;
    return known && (error.domain() != kInternalError || !error.localizedDescription().isEmpty());
}

template<typename T>
void check(const platform::Result<T> &reply)
{
    if (!reply)
        fuzz::expect(saysWhy(reply.error()), "a reply refused says why");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray reply = fuzz::bytes(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        check(KLEDAMMessages::getUserReply(reply));
        break;
    case 1: {
        const auto notebooks = KLEDAMMessages::listNotebooksReply(reply);
        check(notebooks);
        if (notebooks)
            fuzz::expect(notebooks->size() <= reply.size(), "no more notebooks than the reply has bytes");
        break;
    }
    case 2:
        check(KLEDAMMessages::createNotebookReply(reply));
        break;
    case 3:
        check(KLEDAMMessages::createNoteReply(reply));
        break;
    default: {
        const auto key = KLEDAMMessages::shareNoteReply(reply);
        check(key);
        if (key)
            fuzz::expect(key->toUtf8().size() <= reply.size() * 3, "a key no longer than the reply");
        break;
    }
    }
    return 0;
}
