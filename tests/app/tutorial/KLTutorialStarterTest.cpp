// Which tutorial a layout gives: the layout, its document's media type, the
// flags of the tutorials seen, and the Help menu's force.
#include "app/tutorial/KLTutorialStarter.h"
#include "app/tutorial/KLTutorialFlags.h"

#include "shared/appservices/KLMainLayout.h"
#include "shared/defaults/KLUserDefaults.h"

#include <gtest/gtest.h>

namespace {

using Range = KLTutorialStarter::StepRange;
using Flag = KLTutorialFlags::Flag;

} // namespace

TEST(KLTutorialStarter, EachLayoutGivesItsTutorialUntilItsFlagSaysItWasSeenAndHelpAlways)
{
    // The media types as tutorialForLayout takes them. The browser and library rows pass kNone, as
    // no document plays a part there.
    constexpr qint32 kImage = 0;
    constexpr qint32 kMovie = 1;
    constexpr qint32 kNone = -1;
    // A movie has two stages: with only VideoEdit seen it gives the shorter range 20 to 23, and
    // with VideoEditAudio seen as well it gives nothing. Force brings back the full 14 to 23, but
    // cannot give a tutorial to the edit layout without a document. The first openings carry
    // another tutorial's flag, to show that it does not count.
    const struct
    {
        const char *name;
        qint32 layout;
        qint32 mediaType;
        QList<Flag> seen;
        bool force;
        // No value means no tutorial. Comparing the optionals checks presence and both ends of the
        // range at once.
        std::optional<Range> expected;
    } cases[] = {
        { "the browser's first load", KLMainLayout::kWebCaptureLayout, kNone, {}, false, Range { 11, 13 } },
        { "the browser seen", KLMainLayout::kWebCaptureLayout, kNone, { Flag::WebBrowser }, false, std::nullopt },
        { "the browser from Help", KLMainLayout::kWebCaptureLayout, kNone, { Flag::WebBrowser }, true, Range { 11, 13 } },
        { "the library seen", KLMainLayout::kOrganizerLayout, kNone, { Flag::Organizer }, false, std::nullopt },
        { "the library from Help", KLMainLayout::kOrganizerLayout, kNone, { Flag::Organizer }, true, Range { 0, 6 } },
        { "an image's first opening", KLMainLayout::kEditLayout, kImage, { Flag::WebBrowser }, false, Range { 7, 10 } },
        { "an image seen", KLMainLayout::kEditLayout, kImage, { Flag::ImageEdit }, false, std::nullopt },
        { "a movie's first opening", KLMainLayout::kEditLayout, kMovie, { Flag::ImageEdit }, false, Range { 14, 23 } },
        { "a movie seen but its sound", KLMainLayout::kEditLayout, kMovie, { Flag::VideoEdit }, false, Range { 20, 23 } },
        { "a movie seen wholly", KLMainLayout::kEditLayout, kMovie, { Flag::VideoEdit, Flag::VideoEditAudio }, false, std::nullopt },
        { "a movie from Help", KLMainLayout::kEditLayout, kMovie, { Flag::VideoEdit, Flag::VideoEditAudio }, true, Range { 14, 23 } },
        { "no document from Help", KLMainLayout::kEditLayout, kNone, {}, true, std::nullopt },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The defaults outlast a row, so flags set for an earlier one would otherwise hide a
        // tutorial expected here.
        for (const Flag flag : { Flag::Organizer, Flag::ImageEdit, Flag::WebBrowser, Flag::VideoEdit, Flag::VideoEditAudio })
            KLUserDefaults::removeObjectForKey(KLTutorialFlags::key(flag));
        for (const Flag flag : testCase.seen)
            KLTutorialFlags::set(flag);
        // The force comes before the media type here, unlike in the rows. A bool and an integer
        // convert to each other silently, so swapped arguments would still compile.
        EXPECT_EQ(KLTutorialStarter::tutorialForLayout(testCase.layout, testCase.force, testCase.mediaType), testCase.expected);
    }
}
