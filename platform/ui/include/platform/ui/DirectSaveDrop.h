#pragma once

#include <QString>

#include <optional>

class QMimeData;

namespace platform {

// The receiving side of the X direct-save protocol (XdndDirectSave0): a
// drag from another program that offers to write its file where the drop
// target says, as a browser's image or a mail's attachment does. At the
// drop the target reads the name the source proposes from the source's
// window, names the place for the file there, and asks the source to write
// it; the source answers once the file is written ("S"), when the target
// should take the drag's other types instead ("F"), or when it failed ("E").
//
// Only under X11; Wayland has no such protocol, so there no drag offers it.
// The names come from another program: only a plain file name is taken,
// and the file always lands inside the folder given.
class DirectSaveDrop
{
public:
    enum class Answer { Saved,
                        Fallback,
                        Failed };

    DirectSaveDrop() = delete;

    // Whether the drop's data offers the protocol.
    static bool isOffered(const QMimeData &data);
    // The name the source proposes; empty when it names none.
    static QString proposedFileName();
    // The path in the folder for a proposed name: the name's last component
    // (separators stripped), never "." or "..", and not a file that exists
    // (a free name " 2", " 3" … before the extension). None for an empty name.
    static std::optional<QString> freePathInFolder(const QString &folder, const QString &proposedName);
    // Names the path to the source and asks it to write the file there.
    static Answer requestSave(const QMimeData &data, const QString &path);
};

} // namespace platform
