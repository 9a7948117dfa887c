#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// The status item's pictures by state, from the helper's artwork. A template
// picture is drawn in the panel's text colour (light on a dark panel); the
// others keep their colours.
class KLStatusItemImages
{
public:
    enum State {
        Idle = 0,
        Recording = 1,
        RecordingGlow = 2, // the second phase of the recording animation
        Paused = 3,
    };

    struct Picture
    {
        QString imageName;
        bool isTemplate = false;
    };

    // The picture of a state: buttonOn while the item's menu is open; in dark
    // mode the glow is the dark panel's template.
    static Picture pictureForState(State state, bool buttonOn, bool darkMode);
    // The pictures shown while a recording that is not paused animates, by
    // the animation's phase (0 or 1), while the menu is open or not.
    static Picture recordingPicture(int phase, bool menuOpen, bool darkMode);

    // Whether the desktop's palette is a dark one.
    static bool isDarkMode();

    // The picture at the panel's size, a template drawn in textColor.
    static QIcon icon(const Picture &picture, const QColor &textColor);
    // The picture in the panel's text colour for the current palette.
    static QIcon icon(const Picture &picture);
};
