#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

// What a tutorial step is laid out from: the frames the main window's layout
// reports and its state, all in window coordinates with the origin at the
// bottom left and y growing upwards. A part the layout does not show has a
// zero frame.
struct KLTutorialScene
{
    double windowWidth = 0;
    double windowHeight = 0;
    // The tool side bar sits at the right edge ("ToolPosition" 1).
    bool palletteOnRight = false;
    bool infoShown = false;
    // The tool side bar is slid out of view.
    bool palletteHidden = false;
    bool captureTrayHidden = false;
    // The video palette's selected tab (0 media, 1 tools, 2 annotations, 3 audio, 4 camera).
    int activeTab = 0;
    QRectF info;
    QRectF browser;
    QRectF organizer;
    QRectF web;
    // The built-in browser's controls the web steps point at: its capture
    // buttons together, its PDF button and its Exit button.
    QRectF webCaptureButtons;
    QRectF webPdfButton;
    QRectF webExitButton;
    QRectF pallette;
    QRectF timeline;
    QRectF collectionPopup;
    QRectF captureTrayControl;
    // The video palette's answers; none when it cannot tell.
    std::optional<bool> hasAudioTracks;
    std::optional<bool> hasTutorialVideo;
};

// One yellow connector: its frame and its path in its own bounds (y up).
struct KLTutorialConnector
{
    QRectF frame;
    QPainterPath path;
};

// One description: the text's key in the tutorial's strings and its frame.
struct KLTutorialDescription
{
    QString key;
    QRectF frame;
};

// A step as it is drawn: the undimmed holes, the connectors, the descriptions.
struct KLTutorialLayout
{
    QList<QPainterPath> holes;
    QList<KLTutorialConnector> connectors;
    QList<KLTutorialDescription> descriptions;
};

// Where every step of the tutorials puts its holes, connectors and
// descriptions: one pure function of the scene, so that the overlay lays a
// step out again from the live frames whenever it shows it. Descriptions are
// measured by the caller (the text of a key fitted to a width).
class KLTutorialGeometry
{
public:
    using Measure = std::function<QSizeF(const QString &key, double width)>;

    KLTutorialGeometry() = delete;

    static KLTutorialLayout layoutStep(int step, const KLTutorialScene &scene, const Measure &measure);
    // The navigation hint's frame: centred over the anchor, its bottom on the
    // anchor's bottom edge (or 26 below the anchor's top when the capture tray
    // is hidden in the video tutorial).
    static QRectF navigationFrame(const QRectF &anchor, const QSizeF &size, bool trayHiddenInVideo);
    // The anchor of a step's navigation hint: the browser, or the web view.
    static QRectF navigationAnchor(int step, const KLTutorialScene &scene);

    // The two connector shapes the steps share, in a connector's bounds b.
    static QPainterPath fallingRight(const QRectF &b, double endInset = 0);
    static QPainterPath fallingLeft(const QRectF &b);
    // A cubic from s to e with the usual control points (s.x, midY) and (midX, e.y).
    static QPainterPath curve(const QRectF &b, const QPointF &s, const QPointF &e);
};
