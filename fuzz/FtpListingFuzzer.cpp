// Folder listings from an FTP server, in the machine form (MLSD) and the
// Unix and DOS forms of LIST: every entry kept has a name that is one
// component of a path (never empty, ".", "..", with "/" or a control
// character) and ten characters of type and permissions.
#include "FuzzSupport.h"

#include "platform/network/FtpClient.h"

namespace {

void expectUsable(const QList<platform::FtpEntry> &entries)
{
    for (const platform::FtpEntry &entry : entries) {
        fuzz::expect(platform::FtpClient::isSafeComponent(entry.name), "an entry's name is one component of a path");
        fuzz::expect(entry.permissions.size() == 10, "an entry's permissions are ten characters");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = fuzz::bytes(data, size);
    expectUsable(platform::FtpClient::parseMlsd(answer));
    expectUsable(platform::FtpClient::parseList(answer));
    return 0;
}
