// The edit half of the main road, with the real programs: a capture of the
// library opened from the browser with a double-click, annotated with the
// palette's tools, saved, and found again as it was after both programs
// started anew; a main application killed while it saves leaves the old or
// the new document, whole.

#include "MainRoadSession.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace mainroad;

// The capture: a warm yellow nothing else on the screen shows.
const QColor kPictureColour(252, 226, 140);
const QSize kPictureSize(900, 600);
// Where the capture shows text of its own, as a screenshot of a page does.
const QRectF kCapturedText(60, 520, 330, 50);

// The capture: the warm yellow with a line of black text.
QImage capturedPicture()
{
    QImage picture(kPictureSize, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(kCapturedText, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("account 4711 secret"));
    return picture;
}

bool isPictureColour(QRgb pixel)
{
    return std::abs(qRed(pixel) - kPictureColour.red()) <= 6 && std::abs(qGreen(pixel) - kPictureColour.green()) <= 6
        && std::abs(qBlue(pixel) - kPictureColour.blue()) <= 6;
}

// Where the picture shows largest in a picture of the window: the rows whose
// longest run of its colour is about the longest of all, from the first to
// the last; empty when no run is minimumWidth long.
QRect pictureArea(const QImage &shot, int minimumWidth)
{
    struct Run
    {
        int left = 0;
        int length = 0;
    };
    QList<Run> longest(shot.height());
    int widest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        Run current;
        for (int x = 0; x < shot.width(); ++x) {
            if (!isPictureColour(shot.pixel(x, y))) {
                current.length = 0;
                continue;
            }
            if (current.length++ == 0)
                current.left = x;
            if (current.length > longest[y].length)
                longest[y] = current;
        }
        widest = std::max(widest, longest[y].length);
    }
    if (widest < minimumWidth)
        return {};
    QRect area;
    for (int y = 0; y < shot.height(); ++y) {
        if (longest[y].length >= widest * 9 / 10)
            area |= QRect(longest[y].left, y, longest[y].length, 1);
    }
    return area;
}

// The palette's tools by their place in its grid: column, row.
struct Tool
{
    const char *name;
    int column;
    int row;
};
constexpr Tool kSelectTool { "select", 0, 0 };
constexpr Tool kTextTool { "text", 3, 0 };
constexpr Tool kArrowTool { "arrow", 1, 1 };
constexpr Tool kCalloutTool { "callout", 2, 1 };
constexpr Tool kBlurTool { "blur", 1, 2 };
constexpr Tool kNumberTool { "number", 2, 3 };
constexpr int kToolColumns = 4;
constexpr int kToolRows = 4;
// The grid's pitch and a cell's size, in pixels at one pixel a point.
constexpr int kToolPitch = 44;
constexpr int kToolCellSize = 40;

// The chosen tool's cell is filled with the accent blue; the others are flat.
bool isChosenCellColour(QRgb pixel)
{
    return qBlue(pixel) > 130 && qBlue(pixel) - qRed(pixel) > 90 && qGreen(pixel) > 50 && qGreen(pixel) < 140;
}

// The length of the run of the chosen cell's colour from the point on, along a row or a column.
int chosenRun(const QImage &shot, QPoint from, QPoint step)
{
    int length = 0;
    for (QPoint at = from; shot.rect().contains(at) && isChosenCellColour(shot.pixel(at)); at += step)
        ++length;
    return length;
}

// The centres of the palette's tool buttons in a picture of the window,
// looked for beside the canvas: the select tool, chosen when the editor
// opens, is the grid's first cell, and the grid's pitch gives the others.
// The cell's extent is measured along its rounded edges, clear of its glyph.
// Empty when there is no such cell.
QList<QPoint> toolCentres(const QImage &shot, const QRect &canvas)
{
    const auto isCell = [](int length) { return length >= kToolCellSize - 12 && length <= kToolCellSize + 4; };
    for (const auto &[fromX, toX] : { std::pair { 0, canvas.left() }, std::pair { canvas.right() + 1, shot.width() } }) {
        for (int y = canvas.top(); y <= canvas.bottom(); ++y) {
            for (int x = std::max(fromX, 1); x < toX; ++x) {
                if (!isChosenCellColour(shot.pixel(x, y)) || isChosenCellColour(shot.pixel(x - 1, y)))
                    continue;
                const int width = chosenRun(shot, QPoint(x, y), QPoint(1, 0));
                const QPoint edge(x + 3, y);
                const int above = chosenRun(shot, edge, QPoint(0, -1));
                const int below = chosenRun(shot, edge, QPoint(0, 1));
                if (!isCell(width) || !isCell(above + below - 1))
                    continue;
                const QPoint first(x + width / 2, y - above + 1 + (above + below - 1) / 2);
                QList<QPoint> centres;
                for (int row = 0; row < kToolRows; ++row)
                    for (int column = 0; column < kToolColumns; ++column)
                        centres.append(first + QPoint(column * kToolPitch, row * kToolPitch));
                return centres;
            }
        }
    }
    return {};
}

// The share of pixels in the area that differ from the picture's colour.
double markedShare(const QImage &shot, const QRect &area)
{
    int marked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            marked += isPictureColour(shot.pixel(x, y)) ? 0 : 1;
    return double(marked) / double(area.width() * area.height());
}

// The bounding box of the pixels in the area that differ from the picture's colour.
QRect markedBox(const QImage &shot, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!isPictureColour(shot.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The sum of the grey differences between neighbouring pixels: the
// high-frequency energy that makes text readable.
double edgeEnergy(const QImage &shot, const QRect &area)
{
    double energy = 0;
    for (int y = area.top(); y < area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x) {
            const int here = qGray(shot.pixel(x, y));
            energy += std::abs(here - qGray(shot.pixel(x + 1, y))) + std::abs(here - qGray(shot.pixel(x, y + 1)));
        }
    return energy;
}

// The editor in the running program as the test sees it on the screen: the
// canvas showing the capture, the palette's buttons, and the user's hand.
class EditorOnScreen
{
public:
    EditorOnScreen(MainRoadSession &session, const QRect &canvasInWindow, const QList<QPoint> &toolsInWindow,
                   int pictureWidth)
        : mSession(session), mWindow(session.mainWindowRect().topLeft()), mCanvas(canvasInWindow), mTools(toolsInWindow), mScale(double(canvasInWindow.width()) / pictureWidth)
    {
    }

    // A point of the picture (top-down pixels) on the screen.
    QPoint onScreen(const QPointF &picturePoint) const
    {
        return mWindow + mCanvas.topLeft() + (picturePoint * mScale).toPoint();
    }
    QRect onScreen(const QRectF &pictureRect) const
    {
        return QRect(onScreen(pictureRect.topLeft()), onScreen(pictureRect.bottomRight()));
    }
    // The canvas as the screen shows it now.
    QImage canvasPicture() { return mSession.windows().screen(QRect(mWindow + mCanvas.topLeft(), mCanvas.size())); }
    // A picture rectangle in a picture of the canvas.
    QRect inCanvas(const QRectF &pictureRect) const { return onScreen(pictureRect).translated(-mWindow - mCanvas.topLeft()); }

    // Clicks the tool's button and, with the pointer moved to where the tool
    // is used, waits until the button shows it chosen (filled with the accent).
    void choose(const Tool &tool, const QPoint &next)
    {
        handTo(toolOnScreen(tool));
        press();
        release();
        handTo(next);
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return showsChosen(tool); }))
            << "the " << tool.name << " tool is chosen";
    }
    QPoint toolOnScreen(const Tool &tool) const { return mWindow + mTools.at(tool.row * kToolColumns + tool.column); }
    bool showsChosen(const Tool &tool) { return isChosenCellColour(pixelAt(toolOnScreen(tool) - QPoint(12, 12))); }
    // The tool's button as the screen shows it now.
    QImage toolPicture(const Tool &tool)
    {
        return mSession.windows().screen(QRect(toolOnScreen(tool) - QPoint(kToolPitch / 2, kToolPitch / 2), QSize(kToolPitch, kToolPitch)));
    }
    void drag(const Tool &tool, const QPointF &from, const QPointF &to)
    {
        choose(tool, onScreen(from));
        dragOnScreen(onScreen(from), onScreen(to));
    }
    // A drag at a hand's pace: the editor sees the press, the moves between
    // and the release as separate moments.
    void dragOnScreen(const QPoint &from, const QPoint &to)
    {
        handTo(from);
        press();
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step)
            handTo(from + (to - from) * step / kSteps);
        release();
    }
    void click(const Tool &tool, const QPointF &at)
    {
        choose(tool, onScreen(at));
        press();
        release();
    }
    void type(const QByteArray &text)
    {
        for (const char character : text) {
            mSession.windows().pressKey(quint32(quint8(character)));
            pace();
        }
    }

private:
    QRgb pixelAt(const QPoint &onScreen) { return mSession.windows().screen(QRect(onScreen, QSize(1, 1))).pixel(0, 0); }
    void handTo(const QPoint &onScreen)
    {
        mSession.windows().movePointer(onScreen);
        pace();
    }
    void press()
    {
        mSession.windows().pressButton();
        pace();
    }
    void release()
    {
        mSession.windows().releaseButton();
        pace();
    }
    // The time a hand takes between two moves of the pointer.
    void pace()
    {
        mSession.windows().sync();
        testsupport::processEventsUntil([] { return false; }, std::chrono::milliseconds(30));
    }

    MainRoadSession &mSession;
    QPoint mWindow;
    QRect mCanvas;
    QList<QPoint> mTools;
    double mScale;
};

// The one document bundle of the library; empty while there is none.
QString documentBundle(MainRoadSession &session)
{
    QDirIterator found(session.libraryPath() + QStringLiteral("/Images"), { QStringLiteral("*.pixmosa") }, QDir::Dirs);
    return found.hasNext() ? found.next() : QString();
}

QByteArray documentXml(MainRoadSession &session)
{
    QFile file(documentBundle(session) + QStringLiteral("/PixmosaDocument.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The library opened by the test while the programs are away, as the
// program opens it at its start, and its organizer.
class LibraryWhileQuit
{
public:
    explicit LibraryWhileQuit(const QString &packagePath)
    {
        KLAppInfo::updatePackageLocation(packagePath);
        EXPECT_TRUE(KLDatabaseBuilder().buildDatabaseAtPath(packagePath).isNull());
        EXPECT_TRUE(mOrganizer.loadData());
    }
    ~LibraryWhileQuit() { mOrganizer.saveData(); }

    // A smart collection of the annotated documents, made as the rule editor
    // makes one: its key.
    QString createAnnotatedCollection(const QString &name)
    {
        const QVariantMap annotated { { kSmartFilterKey, qint64(8) }, { kSmartOptionKey, qint64(0) }, { kSmartValueKey, QString() } };
        QVariantMap info { { kCollectionNameKey, name },
                           { kCollectionTypeKey, kSmartCollectionType },
                           { kSmartRulesKey, QVariantMap { { kSmartFilterSelectionKey, qint64(1) }, { kSmartFilterListKey, QVariantList { annotated } } } } };
        EXPECT_TRUE(isLibraryResultSuccess(mOrganizer.collectionsManager().createCollectionWithInfo(info)));
        return info.value(kCollectionKey).toString();
    }
    QStringList documentsOf(const QString &collectionKey) { return mOrganizer.documentKeysOfCollection(collectionKey); }
    QString allImages() { return mOrganizer.collectionsManager().defaultCollectionKey(); }

private:
    KLOrganizerHandler mOrganizer;
};

// How much of the canvas looks different in the two pictures: the share of
// pixels whose colour moved by more than a rounding.
double changedShare(const QImage &one, const QImage &other)
{
    if (one.size() != other.size())
        return 1;
    int changed = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            changed += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24 ? 1 : 0;
        }
    return double(changed) / double(one.width() * one.height());
}

} // namespace

namespace {

// The capture made the way the product takes a file in: handed to a second
// start of the program, which passes it to the running one.
void importCapture(MainRoadSession &session, const QImage &picture)
{
    ASSERT_TRUE(picture.save(testsupport::currentHome().path() + QStringLiteral("/road.png")));
    programtest::Program second(QStringLiteral("Pixmosa"), session.desktop().environment(QString()),
                                { QStringLiteral("road.png") });
    ASSERT_TRUE(second.waitForEnd());
    ASSERT_TRUE(session.waitForDocuments(1)) << qPrintable(session.mainOutput());
}

// A double-click on the capture's thumbnail in the browser.
void doubleClickTheThumbnail(MainRoadSession &session, const QString &step)
{
    QRect thumbnail;
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return !(thumbnail = pictureArea(session.mainWindowPicture(), 20)).isEmpty(); }))
        << "the capture shows in the browser";
    session.saveScreenshot(step + QStringLiteral("-library"));
    const QPoint onThumbnail = session.mainWindowRect().topLeft() + thumbnail.center();
    session.windows().doubleClick(onThumbnail);
}

// The editor, once its layout has slid into place: the canvas and the
// palette are where they stay once two looks in a row find them in the same
// places. None when it does not show the capture.
std::optional<EditorOnScreen> settledEditor(MainRoadSession &session, const QString &step, int pictureWidth)
{
    QRect canvas;
    QList<QPoint> tools;
    const bool settled = testsupport::processEventsUntil([&] {
        const QImage shot = session.mainWindowPicture();
        const QRect seen = pictureArea(shot, 300);
        const QList<QPoint> seenTools = seen.isEmpty() ? QList<QPoint>() : toolCentres(shot, seen);
        const bool same = !seen.isEmpty() && seen == canvas && seenTools.size() == kToolColumns * kToolRows
            && seenTools == tools;
        canvas = seen;
        tools = seenTools;
        return same;
    });
    session.saveScreenshot(step + QStringLiteral("-editor"));
    if (!settled)
        return std::nullopt;
    return EditorOnScreen(session, canvas, tools, pictureWidth);
}

// The editor the double-click opens.
std::optional<EditorOnScreen> openFromTheBrowser(MainRoadSession &session, const QString &step,
                                                 int pictureWidth = kPictureSize.width())
{
    doubleClickTheThumbnail(session, step);
    if (::testing::Test::HasFatalFailure())
        return std::nullopt;
    return settledEditor(session, step, pictureWidth);
}

// Ctrl+Q on the main window, as the File menu's quit; both programs end.
void quitWithTheKeyboard(MainRoadSession &session)
{
    session.windows().pressKey(kXkQ, { kXkControlL });
    ASSERT_TRUE(session.main().waitForEnd()) << qPrintable(session.mainOutput());
    EXPECT_EQ(session.main().process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(session.main().process().exitCode(), 0) << qPrintable(session.mainOutput());
    EXPECT_TRUE(testsupport::processEventsUntil(
        [] { return programtest::processesOfThisTest(QStringLiteral("PixmosaHelper")).isEmpty(); }))
        << "the helper ends with the main application";
}

} // namespace

TEST(MainRoadEdit, ACaptureAnnotatedInTheEditorIsSavedAndReopensAsItWasLeft)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    session.beginStep(QStringLiteral("4-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    session.beginStep(QStringLiteral("4-import"));
    importCapture(session, capturedPicture());
    ASSERT_FALSE(::testing::Test::HasFailure());
    session.beginStep(QStringLiteral("4-open"));
    std::optional<EditorOnScreen> editor = openFromTheBrowser(session, QStringLiteral("4"));
    ASSERT_TRUE(editor) << "the double-click opens the capture in the editor beside the palette's tools";

    session.beginStep(QStringLiteral("4-text"));
    const QRectF textArea(40, 40, 480, 160);
    const QPointF textPlace(80, 90);
    editor->click(kTextTool, textPlace);
    // The text box shows its caret where the click was; then the keys go to it.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        return !markedBox(editor->canvasPicture(), editor->inCanvas(QRectF(textPlace - QPointF(20, 30), QSizeF(40, 60)))).isEmpty();
    })) << "the text box opens at the click";
    editor->type("road test 1234");
    session.windows().pressKey(kXkEscape);
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return markedBox(editor->canvasPicture(), editor->inCanvas(textArea)).width() > 60; }))
        << "the text shows where it was placed";
    session.saveScreenshot(QStringLiteral("4-text"));
    session.beginStep(QStringLiteral("4-arrow"));
    const QRectF arrowArea(560, 140, 240, 180);
    editor->drag(kArrowTool, arrowArea.topLeft() + QPointF(10, 10), arrowArea.bottomRight() - QPointF(10, 10));
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return markedShare(editor->canvasPicture(), editor->inCanvas(arrowArea)) > 0.03; }))
        << "the arrow shows along its drag";

    session.beginStep(QStringLiteral("4-callout"));
    const QRectF calloutArea(100, 320, 280, 180);
    editor->drag(kCalloutTool, calloutArea.topLeft() + QPointF(20, 20), calloutArea.bottomRight() - QPointF(20, 20));
    // The keys go to the callout's text once it shows, as a user types
    // after seeing it.
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return markedShare(editor->canvasPicture(), editor->inCanvas(calloutArea)) > 0.2; }))
        << "the callout shows where it was drawn";
    editor->type("note");
    session.windows().pressKey(kXkEscape);

    session.beginStep(QStringLiteral("4-number"));
    const QPointF badge(700, 480);
    editor->click(kNumberTool, badge);
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        return markedShare(editor->canvasPicture(), editor->inCanvas(QRectF(badge - QPointF(8, 8), QSizeF(16, 16)))) > 0.5;
    })) << "the number badge shows where it was placed";

    // The blur hides the text the capture shows beneath it.
    session.beginStep(QStringLiteral("4-blur"));
    const QRect readable = editor->inCanvas(kCapturedText);
    const double textEnergy = edgeEnergy(editor->canvasPicture(), readable);
    ASSERT_GT(textEnergy, 0) << "the capture's text shows";
    editor->drag(kBlurTool, kCapturedText.topLeft() - QPointF(20, 20), kCapturedText.bottomRight() + QPointF(20, 20));
    double blurredEnergy = textEnergy;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        blurredEnergy = edgeEnergy(editor->canvasPicture(), readable);
        return blurredEnergy < 0.2 * textEnergy;
    })) << "the blur hides the text: its edge energy "
        << textEnergy << " became " << blurredEnergy;
    session.saveScreenshot(QStringLiteral("4-blur"));

    // Nothing chosen: the canvas as the document draws it.
    editor->click(kSelectTool, QPointF(860, 40));
    const QString annotated = session.saveScreenshot(QStringLiteral("4-annotated"));
    const QImage editorWindow = session.mainWindowPicture();
    editorWindow.scaledToWidth(editorWindow.width() / 2, Qt::SmoothTransformation)
        .save(testsupport::buildPath(QStringLiteral("tests/mainroad/editor.png")));

    session.beginStep(QStringLiteral("5-save"));
    session.windows().pressKey(kXkS, { kXkControlL });
    const QStringList classes { QStringLiteral("KLTextObject"), QStringLiteral("KLCallout"), QStringLiteral("KLNumberObject"),
                                QStringLiteral("KLBlur"), QStringLiteral("Arrow") };
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        const QByteArray xml = documentXml(session);
        return std::all_of(classes.cbegin(), classes.cend(), [&](const QString &name) { return xml.contains(name.toLatin1()); });
    })) << "the save writes the five annotations: "
        << documentXml(session).constData();
    const QImage saved = editor->canvasPicture();
    quitWithTheKeyboard(session);

    session.beginStep(QStringLiteral("5-smart-collection"));
    const QString documentKey = session.documentRows().value(0).value(0);
    QString smartKey;
    {
        LibraryWhileQuit library(session.libraryPath());
        smartKey = library.createAnnotatedCollection(QStringLiteral("Annotated on the road"));
        EXPECT_EQ(library.documentsOf(smartKey), QStringList { documentKey });
        EXPECT_EQ(library.documentsOf(library.allImages()), QStringList { documentKey });
    }

    session.beginStep(QStringLiteral("5-reopen"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    std::optional<EditorOnScreen> reopened = openFromTheBrowser(session, QStringLiteral("5"));
    ASSERT_TRUE(reopened) << "the double-click opens the saved document in the editor beside the palette's tools";
    EXPECT_LT(changedShare(saved, reopened->canvasPicture()), 0.005)
        << "the document reopens with its annotations drawn as they were";
    const QByteArray xml = documentXml(session);
    EXPECT_TRUE(std::all_of(classes.cbegin(), classes.cend(), [&](const QString &name) { return xml.contains(name.toLatin1()); }))
        << "the reopened document keeps its five annotations";
    quitWithTheKeyboard(session);
    {
        LibraryWhileQuit library(session.libraryPath());
        EXPECT_EQ(library.documentsOf(smartKey), QStringList { documentKey }) << "the smart collection still lists it";
    }
}

// The share of pixels of the two pictures that differ.
double differentShare(const QImage &one, const QImage &other)
{
    if (one.size() != other.size())
        return 1;
    int different = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            different += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    return double(different) / double(one.width() * one.height());
}

TEST(MainRoadEdit, TheKeyboardAloneOpensACaptureDrawsAnArrowSavesAndQuits)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    session.beginStep(QStringLiteral("k-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    session.beginStep(QStringLiteral("k-import"));
    importCapture(session, capturedPicture());
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !pictureArea(session.mainWindowPicture(), 20).isEmpty(); }))
        << "the capture shows in the browser";

    // Home chooses the grid's first capture; the File menu's Open in Editor key opens it.
    session.beginStep(QStringLiteral("k-open"));
    session.windows().pressKey(kXkHome);
    session.windows().pressKey(kXkE, { kXkControlL });
    std::optional<EditorOnScreen> editor = settledEditor(session, QStringLiteral("k"), kPictureSize.width());
    ASSERT_TRUE(editor) << "Ctrl+E opens the chosen capture in the editor beside the palette's tools";

    // Tab goes round the window's controls until the palette's first tool
    // wears the focus ring; the arrow keys go on from tool to tool.
    session.beginStep(QStringLiteral("k-arrow"));
    const QImage unfocused = editor->toolPicture(kSelectTool);
    bool focused = false;
    for (int presses = 0; presses < 120 && !focused; ++presses) {
        session.windows().pressKey(kXkTab);
        focused = testsupport::processEventsUntil(
            [&] { return differentShare(unfocused, editor->toolPicture(kSelectTool)) > 0.05; }, std::chrono::milliseconds(150));
    }
    ASSERT_TRUE(focused) << "Tab reaches the palette's tools and the focus shows";
    session.windows().pressKey(kXkRight);
    session.windows().pressKey(kXkDown);
    session.saveScreenshot(QStringLiteral("k-arrow-focused"));
    session.windows().pressKey(kXkSpace);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return editor->showsChosen(kArrowTool); }))
        << "Space chooses the focused tool";

    // Return draws the tool's object over the middle of the canvas.
    session.beginStep(QStringLiteral("k-draw"));
    const QRectF middle(kPictureSize.width() / 3.0, kPictureSize.height() / 3.0, kPictureSize.width() / 3.0,
                        kPictureSize.height() / 3.0);
    session.windows().pressKey(kXkReturn);
    EXPECT_TRUE(testsupport::processEventsUntil(
        [&] { return markedShare(editor->canvasPicture(), editor->inCanvas(middle)) > 0.01; }))
        << "the arrow shows over the middle of the canvas";
    session.saveScreenshot(QStringLiteral("k-drawn"));

    // The new arrow is the chosen one: the arrow keys move it.
    session.beginStep(QStringLiteral("k-nudge"));
    // The band of the picture the arrow is drawn in, clear of the captured text.
    const QRectF band(0, 100, kPictureSize.width() - 1, 400);
    const QRect drawn = markedBox(editor->canvasPicture(), editor->inCanvas(band));
    for (int presses = 0; presses < 4; ++presses)
        session.windows().pressKey(kXkRight, { kXkShiftL });
    QRect moved;
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        moved = markedBox(editor->canvasPicture(), editor->inCanvas(band));
        return moved.left() > drawn.left() + 10;
    })) << "Shift+Right moves the arrow to the right: from "
        << drawn.left() << " to " << moved.left();
    session.windows().pressKey(kXkEscape);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return editor->showsChosen(kSelectTool); }))
        << "Escape goes back to the select tool";
    session.saveScreenshot(QStringLiteral("k-moved"));

    session.beginStep(QStringLiteral("k-save"));
    session.windows().pressKey(kXkS, { kXkControlL });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return documentXml(session).contains("Arrow"); }))
        << "the save writes the arrow: " << documentXml(session).constData();
    quitWithTheKeyboard(session);
    EXPECT_TRUE(documentXml(session).contains("Arrow")) << "the arrow stays saved once the program has quit";
}

namespace {

// A staged file or the journal of a save under way in the bundle.
bool saveUnderWay(const QString &bundle)
{
    for (const QString &folder : { QString(), QStringLiteral("/Thumbnail"), QStringLiteral("/Original") }) {
        for (const QString &name : QDir(bundle + folder).entryList(QDir::Files | QDir::Hidden))
            if (name.contains(QStringLiteral(".pixmosa-save-")) || name == QStringLiteral(".PixmosaSave.journal"))
                return true;
    }
    return false;
}

// The number badges of the document's XML; -1 when the XML is not whole.
int badgesInXml(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    int badges = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("Annotation")
            && reader.attributes().value(QStringLiteral("ClassName")) == QStringLiteral("KLNumberObject"))
            ++badges;
    }
    return reader.hasError() ? -1 : badges;
}

} // namespace

TEST(MainRoadEdit, AMainApplicationKilledWhileItSavesLeavesTheOldOrTheNewDocumentWhole)
{
    MainRoadSession session;
    ASSERT_TRUE(session.isReady());
    session.beginStep(QStringLiteral("7-start"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    // A picture whose lower half is noise: its thumbnail takes a while to write.
    QImage capture(QSize(1800, 1200), QImage::Format_RGB32);
    capture.fill(kPictureColour);
    QRandomGenerator noise(7);
    for (int y = 600; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x)
            capture.setPixel(x, y, noise.generate() | 0xff000000);
    importCapture(session, capture);
    ASSERT_FALSE(::testing::Test::HasFailure());
    std::optional<EditorOnScreen> editor = openFromTheBrowser(session, QStringLiteral("7"), capture.width());
    ASSERT_TRUE(editor) << "the double-click opens the capture in the editor beside the palette's tools";

    session.beginStep(QStringLiteral("7-kill"));
    const QString bundle = documentBundle(session);
    ASSERT_FALSE(bundle.isEmpty());
    int badges = 0;
    bool killedWhileSaving = false;
    for (int attempt = 0; attempt < 10 && !killedWhileSaving; ++attempt) {
        const QPointF badge(100 + 150 * attempt, 200);
        editor->click(kNumberTool, badge);
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            return markedShare(editor->canvasPicture(), editor->inCanvas(QRectF(badge - QPointF(8, 8), QSizeF(16, 16)))) > 0.5;
        })) << "badge "
            << attempt + 1 << " shows";
        ++badges;
        session.windows().pressKey(kXkS, { kXkControlL });
        // Watched without a pause: the save's files are staged for moments only.
        QElapsedTimer watch;
        watch.start();
        while (!killedWhileSaving && watch.elapsed() < 3000 && badgesInXml(documentXml(session)) != badges) {
            if (saveUnderWay(bundle)) {
                ::kill(pid_t(session.main().process().processId()), SIGKILL);
                killedWhileSaving = true;
            }
        }
    }
    ASSERT_TRUE(killedWhileSaving) << "no save was caught under way in " << badges << " saves";
    ASSERT_TRUE(session.main().waitForEnd());
    EXPECT_EQ(session.main().process().exitStatus(), QProcess::CrashExit);

    session.beginStep(QStringLiteral("7-restart"));
    ASSERT_TRUE(session.startMain()) << qPrintable(session.mainOutput());
    // Opening it reads the bundle again, which completes or drops what the save left.
    doubleClickTheThumbnail(session, QStringLiteral("7-restart"));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !saveUnderWay(bundle); }))
        << "the bundle still holds what the save staged";
    const int saved = badgesInXml(documentXml(session));
    EXPECT_TRUE(saved == badges - 1 || saved == badges)
        << "the document is the one saved before or the one being saved: " << saved << " badges of " << badges;
    EXPECT_FALSE(QImage(bundle + QStringLiteral("/Thumbnail/Thumbnail.png")).isNull());
}
