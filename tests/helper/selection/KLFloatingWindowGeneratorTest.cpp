/*
 * Feeds the generator a front-to-back window list and checks which windows end up as picture files
 * in its folder. The fixture puts a fake grabber in the shared ScreenGrabber slot before a
 * generator exists and empties the slot afterwards. The fake paints the window number into the red
 * channel, so one pixel read back from a file tells which window was pictured.
 */
#include "helper/selection/KLFloatingWindowGenerator.h"

#include "platform/capture/NullScreenGrabber.h"
#include "platform/capture/ScreenGrabber.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using platform::WindowInfo;
using platform::WindowType;

// Pictures every window but 99 in a colour of its number.
class PicturingGrabber : public platform::NullScreenGrabber
{
public:
    PicturingGrabber() : platform::NullScreenGrabber(QStringLiteral("no screen")) {}
    platform::Result<QImage> grabWindow(quint32 windowId, const QRectF &, bool) override
    {
        if (windowId == 99)
            return platform::NullScreenGrabber::grabWindow(windowId, {}, false);
        QImage picture(20, 10, QImage::Format_RGB32);
        // PNG keeps the value exactly; a number above 255 would lose its high bits in the red
        // channel.
        picture.fill(qRgb(int(windowId), 0, 0));
        return picture;
    }
};

WindowInfo window(quint32 id, qint64 pid, WindowType type = WindowType::Normal, bool above = false)
{
    WindowInfo info;
    info.id = id;
    info.pid = pid;
    info.type = type;
    info.isAbove = above;
    info.isVisible = true;
    info.frame = QRectF(10 * id, 0, 20, 10);
    return info;
}

class FloatingWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::ScreenGrabber::setShared(std::make_unique<PicturingGrabber>()); }
    void TearDown() override { platform::ScreenGrabber::setShared(nullptr); }
};

} // namespace

TEST_F(FloatingWindowsTest, FloatingAndSecondaryWindowsArePictured)
{
    KLFloatingWindowGenerator generator;
    // Front to back: a program's palette and three documents, another's
    // window kept above and its only document, a menu, one that cannot be pictured.
    generator.generateFloatingWindows({ window(1, 10, WindowType::Utility), window(2, 10), window(3, 10), window(4, 10),
                                        window(5, 20, WindowType::Normal, true), window(6, 20),
                                        window(7, 30, WindowType::PopupMenu), window(99, 40, WindowType::Utility) });
    // Of program 10's ordinary windows the two in front are pictured and the backmost, 4, is not.
    // Window 6 is the sole ordinary one of program 20 and is left out, while 5 counts as floating.
    const struct
    {
        quint32 id;
        bool pictured;
    } cases[] = { { 1, true }, { 2, true }, { 3, true }, { 4, false }, { 5, true }, { 6, false }, { 7, false }, { 99, false } };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.id);
        EXPECT_EQ(generator.isFloatingWindow(test.id), test.pictured);
        if (!test.pictured)
            continue;
        const QImage picture(generator.imagePathForFloatingWindow(test.id));
        EXPECT_EQ(picture.pixel(0, 0), qRgb(int(test.id), 0, 0));
        EXPECT_EQ(QFileInfo(generator.imagePathForFloatingWindow(test.id)).fileName(), QString::number(test.id) + ".png");
    }
    EXPECT_EQ(generator.onScreenWindowList().size(), 8);
    // Taken before cleanup(), because the check afterwards needs the path of a folder that is gone
    // by then.
    const QString folder = generator.folderPath();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    generator.cleanup();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(generator.isFloatingWindow(1));
}

TEST_F(FloatingWindowsTest, EverySessionHasAFolderOfItsOwn)
{
    // Both live at once, so the second cannot simply reuse a folder the first has given up.
    const KLFloatingWindowGenerator first;
    const KLFloatingWindowGenerator second;
    EXPECT_NE(first.folderPath(), second.folderPath());
}
