#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// The X clipboard as another program sees it: xclip, run as a process of its
// own, asks this program (whose events are handled meanwhile, so that it
// answers) for the clipboard's types and their data. Needs an X server.
class OtherProgramClipboard
{
public:
    OtherProgramClipboard() = delete;

    static QStringList targets();
    // Empty when the clipboard has no such type.
    static QByteArray data(const QString &type);
    // Another program copies the text: it owns the clipboard afterwards
    // (xclip stays to serve it until the next copy takes it over).
    static bool copyText(const QByteArray &text);
    // The local files of a URI list, in its order.
    static QStringList filesOfUriList(const QByteArray &uriList);
};

} // namespace testsupport
