#pragma once

#include <QList>
#include <QString>

// The user defaults that tell which tutorials the user has seen. A flag is
// raised when a step of its tutorial is first shown, not when the tutorial is
// finished, and nothing lowers it again; an absent key reads as not seen.
class KLTutorialFlags
{
public:
    enum Flag { Organizer,
                ImageEdit,
                WebBrowser,
                VideoEdit,
                VideoEditAudio,
                VideoEditCamera,
                VideoEditImageTool };

    KLTutorialFlags() = delete;

    static QString key(Flag flag);
    static bool isSet(Flag flag);
    static void set(Flag flag);
    // The flags the step raises when it is shown: its tutorial's, and for
    // the video editor's image tool, audio and camera steps their own.
    static QList<Flag> raisedBy(int step);
};
