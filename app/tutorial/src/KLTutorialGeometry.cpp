/*
 * Works out where a tutorial step puts its holes, connectors and texts, as plain data without
 * touching a widget. layoutStep builds a StepLayout for one call, which picks a method by step
 * number and collects the results. Frames are in window coordinates with y growing upwards, while
 * each connector's path is relative to its own frame. Text sizes come from the caller's measuring
 * function, so texts can be placed before a label exists. The navigation hint is placed
 * separately, from an anchor frame.
 */
#include "app/tutorial/KLTutorialGeometry.h"

#include <QHash>

#include <algorithm>

namespace {

constexpr double kTextWidth = 300;
constexpr double kTrayTextWidth = 200;
constexpr double kHoleRadius = 4;
constexpr double kTabBarHeight = 29;
constexpr double kSideBarBottomMargin = 26;
// Below this free height, steps 16 and 19 use their tighter arrangement.
constexpr double kNarrowGap = 200;

// The connectors the tutorial's layout puts in place before a step moves
// them: their sizes, and for the steps that never move them their place
// (x as a share of the window's width, top as the distance from its top).
struct ConnectorStart
{
    double widthShare;
    double top;
    double w;
    double h;
};

// Between a browser control's lower edge and the connector under it.
constexpr double kWebControlGap = 4;

QRectF startFrame(const ConnectorStart &start, const KLTutorialScene &scene)
{
    // In a window of 1200 by 800, a share of 0.05, a top of 50 and a size of 80 by 90 give x 60
    // and y 800 - 50 - 90 = 660.
    return { start.widthShare * scene.windowWidth, scene.windowHeight - start.top - start.h, start.w, start.h };
}

QPainterPath roundedHole(const QRectF &frame)
{
    QPainterPath hole;
    hole.addRoundedRect(frame, kHoleRadius, kHoleRadius);
    return hole;
}

QPainterPath plainHole(const QRectF &frame)
{
    QPainterPath hole;
    hole.addRect(frame);
    return hole;
}

QPainterPath line(const QPointF &from, const QPointF &to)
{
    QPainterPath path(from);
    path.lineTo(to);
    return path;
}

QPainterPath cubic(const QPointF &s, const QPointF &c1, const QPointF &c2, const QPointF &e)
{
    QPainterPath path(s);
    path.cubicTo(c1, c2, e);
    return path;
}

QRectF bounds(const QRectF &frame)
{
    // Moves the frame to the origin, which is what makes the connector paths built from it
    // relative.
    return { 0, 0, frame.width(), frame.height() };
}

// Description frames beside a connector: its near side meets the
// connector's bottom edge at the description's middle height.
QRectF besideRight(const QRectF &arrow, const QSizeF &size)
{
    // For a connector at (60, 660) of 80 by 90 and a text of 300 by 40, the text starts at x 140
    // and spans y 640 to 680, with 660 in its middle.
    return { arrow.right(), arrow.top() - size.height() / 2, size.width(), size.height() };
}

QRectF besideLeft(const QRectF &arrow, const QSizeF &size)
{
    return { arrow.left() - size.width(), arrow.top() - size.height() / 2, size.width(), size.height() };
}

// Rect's top() is its smallest y, which in these y-up coordinates is its bottom edge.
double minY(const QRectF &r) { return r.top(); }
// The larger y is the edge higher up in the window: a frame at y 100 that is 50 high has its upper
// edge at 150.
double maxY(const QRectF &r) { return r.bottom(); }

// Serves a single layout() call: mLayout is only appended to, so a second call would add to the
// first result. The scene and the measuring function are held by reference and have to outlive the
// object.
class StepLayout
{
public:
    StepLayout(const KLTutorialScene &scene, const KLTutorialGeometry::Measure &measure)
        : mScene(scene), mMeasure(measure), mP(scene.pallette), mT(scene.timeline), mWH(scene.windowHeight), mRight(scene.palletteOnRight)
    {
    }

    KLTutorialLayout layout(int step)
    {
        // Steps 0 to 24 each have a case; another number gives an empty layout.
        switch (step) {
        case 0:
        case 1:
        case 2:
            fixedFallingRight(step);
            break;
        case 3:
            fixedFallingLeft(step);
            break;
        case 11:
            webControl(step, mScene.webCaptureButtons, true);
            break;
        case 12:
            webControl(step, mScene.webPdfButton, true);
            break;
        case 13:
            webControl(step, mScene.webExitButton, false);
            break;
        case 4:
            infoPanel();
            break;
        case 5:
            browser();
            break;
        case 6:
            organizer();
            break;
        case 7:
            imagePallette();
            break;
        case 8:
            captureTray();
            break;
        case 9:
        case 10:
            trayHint(step);
            break;
        case 14:
            tabBar();
            break;
        case 15:
            mediaTab();
            break;
        case 16:
        case 19:
            join(step);
            break;
        case 17:
        case 18:
        case 20:
        case 23:
            palletteTab(step);
            break;
        case 21:
        case 22:
            audioTimeline(step);
            break;
        case 24:
            hiddenPallette();
            break;
        default:
            break;
        }
        return mLayout;
    }

private:
    static QString textKey(int step) { return QStringLiteral("Tutorial_Step_%1").arg(step); }
    QSizeF fit(const QString &key, double width = kTextWidth) const { return mMeasure(key, width); }
    void add(const QRectF &frame, const QPainterPath &path) { mLayout.connectors.append({ frame, path }); }
    void text(const QString &key, const QRectF &frame) { mLayout.descriptions.append({ key, frame }); }

    void fixedFallingRight(int step)
    {
        // The three steps differ just in their share of the width: at 1200 wide the connectors
        // start at x 60, 300 and 444.
        static const QHash<int, ConnectorStart> starts { { 0, { 0.05, 50, 80, 90 } },
                                                         { 1, { 0.25, 50, 80, 90 } },
                                                         { 2, { 0.37, 50, 80, 90 } } };
        const QRectF a = startFrame(starts.value(step), mScene);
        add(a, KLTutorialGeometry::fallingRight(bounds(a)));
        text(textKey(step), besideRight(a, fit(textKey(step))));
    }

    void fixedFallingLeft(int step)
    {
        static const QHash<int, ConnectorStart> starts { { 3, { 0.85, 50, 80, 90 } } };
        const QRectF a = startFrame(starts.value(step), mScene);
        add(a, KLTutorialGeometry::fallingLeft(bounds(a)));
        text(textKey(step), besideLeft(a, fit(textKey(step))));
    }

    // Steps 11 to 13: the connector falls from just below the browser's
    // control, to the side the step prefers unless its description would
    // leave the window there. Without the control's frame, the fixed places.
    void webControl(int step, const QRectF &control, bool prefersRight)
    {
        static const QHash<int, ConnectorStart> starts { { 11, { 0.30, 50, 80, 90 } },
                                                         { 12, { 0.55, 50, 80, 90 } },
                                                         { 13, { 0.85, 50, 80, 90 } } };
        const ConnectorStart start = starts.value(step);
        const QSizeF size = fit(textKey(step));
        QRectF a = startFrame(start, mScene);
        if (!control.isEmpty())
            a = QRectF(control.center().x() - 2, control.top() - kWebControlGap - start.h, start.w, start.h);
        bool right = prefersRight;
        if (!control.isEmpty()) {
            // With a window 1200 wide, a control centred at 1000 and a text 300 wide, the right
            // side would end at 998 + 80 + 300 = 1378 and does not fit; the left side starts at
            // 1002 - 80 - 300 = 622 and does.
            const bool fitsRight = a.right() + size.width() <= mScene.windowWidth;
            const bool fitsLeft = control.center().x() + 2 - start.w - size.width() >= 0;
            // The preferred side wins when it fits, and also when neither side does.
            right = prefersRight ? fitsRight || !fitsLeft : !fitsLeft && fitsRight;
            if (!right)
                a.moveLeft(control.center().x() + 2 - start.w);
        }
        add(a, right ? KLTutorialGeometry::fallingRight(bounds(a)) : KLTutorialGeometry::fallingLeft(bounds(a)));
        text(textKey(step), right ? besideRight(a, size) : besideLeft(a, size));
    }

    // Steps 4 and 6 and 7: a hole over a panel, the connector beside it.
    void panelCallout(int step, const QRectF &panel, const QSizeF &arrowSize, double lift, double rightX, double leftX,
                      bool fallsRightOnRightSide, double endInset)
    {
        // The connector's height in the window depends on the window's height, not the panel's:
        // with the panel's lower edge at 0, a window height of 800 and a lift of 280, its frame
        // starts at y 520.
        mLayout.holes.append(roundedHole(panel));
        const double x = mRight ? rightX : leftX;
        const QRectF a(x, minY(panel) + (mWH - lift), arrowSize.width(), arrowSize.height());
        // The flag names the direction for a palette on the right; with the palette on the left
        // the direction is reversed.
        const bool fallsRight = mRight == fallsRightOnRightSide;
        // The end inset applies to the right-falling curve alone, so the 2 that step 6 passes
        // matters when the palette is on the left.
        add(a, fallsRight ? KLTutorialGeometry::fallingRight(bounds(a), endInset) : KLTutorialGeometry::fallingLeft(bounds(a)));
        const QSizeF size = fit(textKey(step));
        text(textKey(step), fallsRight ? besideRight(a, size) : besideLeft(a, size));
    }

    void infoPanel()
    {
        const QRectF &i = mScene.info;
        const QSizeF arrow(120, 100);
        // In both cases 24 of the connector's 120 lie over the panel, at its right or its left
        // edge, and the rest leads away from it.
        panelCallout(4, i, arrow, 280, i.right() - 0.2 * arrow.width(), i.left() - 0.8 * arrow.width(), true, 0);
    }

    void browser()
    {
        const QSizeF size = fit(textKey(5));
        const QRectF &b = mScene.browser;
        // Step 5 has neither hole nor connector, just a text in the middle of the browser.
        text(textKey(5), { b.left() + (b.width() - size.width()) / 2, minY(b) + (b.height() - size.height()) / 2, size.width(), size.height() });
    }

    void organizer()
    {
        const QRectF &o = mScene.organizer;
        const QSizeF arrow(120, 120);
        // Falls to the left when the palette is on the right, with 30 of its 120 over the panel;
        // otherwise to the right, with 60 over it.
        panelCallout(6, o, arrow, 350, o.left() - 0.75 * arrow.width(), o.right() - 0.5 * arrow.width(), false, 2);
    }

    void imagePallette()
    {
        const QSizeF arrow(100, 120);
        mLayout.holes.append(roundedHole(mP));
        // The connector begins inside the palette or at its edge depending on the side: 35 of its
        // 100 lie beyond the left edge when the palette is on the right, 65 beyond the right edge
        // when it is on the left.
        const QRectF a(mRight ? mP.left() - 0.35 * arrow.width() : mP.right() - 0.35 * arrow.width(),
                       minY(mP) + (mWH - 360), arrow.width(), arrow.height());
        const QRectF b = bounds(a);
        const QSizeF size = fit(textKey(7));
        if (mRight) {
            add(a, KLTutorialGeometry::curve(b, { b.right() - 2, b.bottom() - 2 }, { 2, 2 }));
            text(textKey(7), besideLeft(a, size));
        } else {
            add(a, KLTutorialGeometry::fallingRight(b, 2));
            text(textKey(7), besideRight(a, size));
        }
    }

    void captureTray()
    {
        // With the tray hidden, the collection callout is left out and the step shows the one for
        // the tray's control alone.
        if (!mScene.captureTrayHidden) {
            const QRectF &c = mScene.collectionPopup;
            // The line stands on the popup's upper edge and its text on the line's upper end. The
            // frame is 6 wide so that the 2-wide stroke at x 2 is not cut.
            const QRectF a(c.left() + c.width() / 2, maxY(c), 6, 60);
            add(a, line({ 2, 0 }, { 2, a.height() }));
            const QString key = QStringLiteral("Tutorial_Step_8_Collection");
            const QSizeF size = fit(key);
            text(key, { c.left(), maxY(a), size.width(), size.height() });
        }
        const QRectF &control = mScene.captureTrayControl;
        const QRectF a(control.left() + control.width() / 2, maxY(control) + 5, 60, 60);
        add(a, line({ 0, 0 }, { a.width(), a.height() }));
        const QString key = QStringLiteral("Tutorial_Step_8_Collapse");
        const QSizeF size = fit(key);
        text(key, { a.left() + a.width() / 2, maxY(a), size.width(), size.height() });
    }

    void trayHint(int step)
    {
        // Steps 9 and 10 then have an empty layout.
        if (mScene.captureTrayHidden)
            return;
        const QRectF &b = mScene.browser;
        const QSizeF arrow(60, 60);
        // The connector's lower edge is 60 above the browser's middle, and it rises to the right
        // towards the text.
        const QRectF a(b.left() + arrow.width(), minY(b) + b.height() / 2 + arrow.height(), arrow.width(), arrow.height());
        const QRectF ab = bounds(a);
        add(a, KLTutorialGeometry::curve(ab, { 2, 0 }, { ab.right() - 2, ab.bottom() - 2 }));
        const QSizeF size = fit(textKey(step), kTrayTextWidth);
        text(textKey(step), { a.right(), minY(a) + a.height() / 2, size.width(), size.height() });
    }

    // --- The video editor -----------------------------------------------------------------
    double freeHeight() const { return mWH - 312 - maxY(mT); }
    QRectF besideSide(const QRectF &a, const QSizeF &size, double y) const
    {
        // Puts the text on the side away from the palette. Unlike besideLeft and besideRight it
        // leaves the height to the caller.
        return { mRight ? a.left() - size.width() : a.right(), y, size.width(), size.height() };
    }
    // Connectors whose ends are corners of b pulled in (side 1 first).
    QPainterPath sided(const QRectF &b, QPointF rightS, QPointF rightE, QPointF leftS, QPointF leftE) const
    {
        // The first pair of points is for a palette on the right, the second for one on the left.
        return mRight ? KLTutorialGeometry::curve(b, rightS, rightE) : KLTutorialGeometry::curve(b, leftS, leftE);
    }
    QPainterPath fallsAway(const QRectF &b) const
    {
        // For a 90 by 90 frame this runs from (88, 90) to (0, 2) with the palette on the right,
        // and from (2, 90) to (88, 2) with it on the left.
        return sided(b, { b.right() - 2, b.bottom() }, { 0, 2 }, { 2, b.bottom() }, { b.right() - 2, 2 });
    }

    void tabBar()
    {
        // Clears just the strip at the palette's upper edge; the rest of the palette stays dimmed.
        mLayout.holes.append(roundedHole({ mP.left(), maxY(mP) - kTabBarHeight, mP.width(), kTabBarHeight }));
        const QSizeF arrow(90, 70);
        const QRectF a(mRight ? mP.left() - 0.15 * arrow.width() : mP.left() + 0.85 * arrow.width(),
                       maxY(mP) - kTabBarHeight - arrow.height(), arrow.width(), arrow.height());
        const QSizeF size = fit(textKey(14));
        text(textKey(14), besideSide(a, size, minY(a) - size.height() / 2));
        const QRectF b = bounds(a);
        add(a, sided(b, { b.right() - 2, b.bottom() - 2 }, { 2, 2 }, { 2, b.bottom() - 2 }, { b.right() - 2, 2 }));
    }

    void mediaTab()
    {
        const QSizeF arrow(90, 90);
        const QRectF a(mRight ? mP.left() + arrow.width() : mP.right() - 0.5 * arrow.width(), minY(mP) + mWH - 480,
                       arrow.width(), arrow.height());
        const QSizeF size = fit(textKey(15));
        // The connector rises here, so the text goes above the frame's lower edge by its own
        // height and 8: a text 40 high starts 48 up.
        text(textKey(15), besideSide(a, size, minY(a) + size.height() + 8));
        mLayout.holes.append(roundedHole(mP));
        const QRectF b = bounds(a);
        add(a, sided(b, { b.right() - 2, 2 }, { -2, b.bottom() - 2 }, { 2, 0 }, { b.right() - 2, b.bottom() - 2 }));
    }

    // Steps 16 and 19: a connector from the palette to the description and
    // one from the description down to the timeline.
    void join(int step)
    {
        mLayout.holes.append(roundedHole(mP));
        mLayout.holes.append(plainHole(mT));
        // With the timeline's upper edge at 200, a window 700 high leaves 700 - 312 - 200 = 188
        // and counts as narrow; one 800 high leaves 288 and does not.
        const bool narrow = freeHeight() < kNarrowGap;
        const bool media = step == 16;
        QSizeF first(110, 110);
        // The distance from the palette's upper edge is fixed when narrow and grows with the
        // window otherwise: at a height of 800 it is 320 for step 16 and 208 for step 19.
        const double drop = narrow ? (media ? 230 : 130) : (media ? 0.4 : 0.26) * mWH;
        const double y1 = maxY(mP) - first.height() - drop;
        double x1 = 0;
        if (mRight)
            x1 = narrow ? mP.left() - first.width() + (media ? 8 : 24) : mP.left() - (media ? 0 : 100);
        else
            x1 = narrow ? mP.right() - 16 : (media ? mP.right() - 2 * first.width() + 145 : mP.left() + 60);
        // Done after y1 is computed, so the lower edge stays where it is and the connector grows
        // upwards from 110 to 140.
        if (!mRight && !narrow)
            first.rheight() += 30;
        const QRectF a1(x1, y1, first.width(), first.height());
        const QSizeF size = fit(textKey(step));
        // The text's middle meets the connector's lower edge when there is room. When narrow the
        // text moves up by its full height: with y1 at 350 and a height of 40 it starts at 370
        // instead of 330.
        const double dy = narrow ? y1 + size.height() / 2 : y1 - size.height() / 2;
        const QRectF d = besideSide(a1, size, dy);
        text(textKey(step), d);
        add(a1, joinFirstPath(bounds(a1), narrow));

        const double middle = minY(d) + d.height() / 2;
        QRectF a2;
        if (media) {
            // Spans the gap from the timeline's upper edge to the text's middle, so that middle
            // has to lie above the timeline: 350 over 200 gives a frame 150 high and 112.5 wide.
            const double h = middle - maxY(mT);
            a2 = QRectF(0, maxY(mT), 0.75 * h, h);
        } else {
            // Step 19 has a fixed size instead: the frame hangs 80 down from the text's middle,
            // wherever the timeline begins.
            a2 = QRectF(0, middle - 80, 80, 80);
        }
        // Attached to the side of the text that faces away from the palette, as the first
        // connector takes the other one.
        a2.moveLeft(mRight ? d.left() - a2.width() : d.right());
        const QRectF b2 = bounds(a2);
        const QPointF c1(2, b2.bottom());
        const QPointF c2(b2.right() - 2, b2.bottom());
        add(a2, mRight ? cubic({ 2, 2 }, c1, c2, { b2.right() - 2, b2.bottom() - 2 }) : cubic({ 2, b2.bottom() - 2 }, c1, c2, { b2.right() - 2, 2 }));
    }

    QPainterPath joinFirstPath(const QRectF &b, bool narrow) const
    {
        // With enough room the connector falls to the text, on either side; when narrow it rises,
        // matching the higher place join gives the text.
        if (mRight && !narrow)
            return cubic({ b.right() - 2, b.bottom() - 2 }, { b.right() - 2, 0 }, { 2, 0 }, { 2, 2 });
        if (mRight)
            return KLTutorialGeometry::curve(b, { b.right() - 2, 2 }, { -2, b.bottom() - 2 });
        if (!narrow)
            return KLTutorialGeometry::curve(b, { 2, b.bottom() }, { b.right() - 2, 2 });
        return KLTutorialGeometry::curve(b, { 2, 0 }, { b.right() - 2, b.bottom() - 2 });
    }

    // Steps 17, 18, 20 and 23: one connector from the palette's page.
    void palletteTab(int step)
    {
        const QSizeF arrow(90, 90);
        QString key = textKey(step);
        // With the palette's lower edge at 0 and a window height of 800, this is 500 for step 18
        // and 520 for the others.
        double y = minY(mP) + mWH - (step == 18 ? 300 : 280);
        double x = 0;
        if (step == 17)
            x = mRight ? mP.left() + 10 : mP.left() + (mP.width() - arrow.width()) / 2 - 10;
        else if (step == 18)
            x = mRight ? mP.left() + (mP.width() - arrow.width()) / 2 : mP.left() + 50;
        else if (step == 20)
            x = mRight ? mP.left() - arrow.width() : mP.right() - 20;
        else
            x = mP.left() + (mP.width() - arrow.width()) / 2;
        if (step == 20 || step == 23) {
            const std::optional<bool> has = step == 20 ? mScene.hasAudioTracks : mScene.hasTutorialVideo;
            const QString kind = step == 20 ? QStringLiteral("Audio-Tracks") : QStringLiteral("Tutorial-Video");
            // Steps 20 and 23 replace the numbered key by one that fits the content, such as
            // Has_Audio-Tracks_Text or No_Tutorial-Video_Text. An unset value counts as No. With
            // content the connector starts lower, at half the window's height above the palette's
            // lower edge.
            key = QStringLiteral("%1_%2_Text").arg(has.value_or(false) ? QStringLiteral("Has") : QStringLiteral("No"), kind);
            if (has.value_or(false))
                y = minY(mP) + mWH * 0.5;
        }
        const QRectF a(x, y, arrow.width(), arrow.height());
        const QSizeF size = fit(key);
        text(key, besideSide(a, size, minY(a) - size.height() / 2));
        mLayout.holes.append(roundedHole(mP));
        if (step == 20)
            mLayout.holes.append(plainHole(mT));
        add(a, fallsAway(bounds(a)));
    }

    void audioTimeline(int step)
    {
        const bool first = step == 21;
        // Fixed heights above the window's lower edge: a hidden tray brings both steps down by
        // 150, and step 22 lies 36 below step 21.
        const double bottom = mScene.captureTrayHidden ? (first ? 128 : 92) : (first ? 278 : 242);
        const QRectF a(mT.left() + 40, bottom, 60, 70);
        const QString key = first ? QStringLiteral("Switch Tabs") : QStringLiteral("Shuffle Audio Tracks");
        const QSizeF size = fit(key);
        text(key, { a.right(), maxY(a), size.width(), size.height() });
        if (first) {
            // Step 21 has a second text without a connector, centred 20 above the timeline.
            const QSizeF hint = fit(textKey(21));
            text(textKey(21), { mT.left() + (mT.width() - hint.width()) / 2, maxY(mT) + 20, hint.width(), hint.height() });
        }
        mLayout.holes.append(roundedHole(mP));
        mLayout.holes.append(plainHole(mT));
        const QRectF b = bounds(a);
        add(a, KLTutorialGeometry::curve(b, { 2, 0 }, { b.right() - 2, b.bottom() - 2 }));
    }

    void hiddenPallette()
    {
        // Placed from the window's own edges instead of the palette's frame, and without a hole.
        // In a window 800 high the frame spans y 590 to 680, 120 below the upper edge.
        const QRectF a(mRight ? mScene.windowWidth - 140 : 40, mWH - 120 - 90, 90, 90);
        const QRectF b = bounds(a);
        add(a, KLTutorialGeometry::curve(b, { 2, b.bottom() }, { b.right(), 2 }));
        const QSizeF size = fit(textKey(24));
        text(textKey(24), { a.right(), minY(a) - size.height() / 2, size.width(), size.height() });
    }

    const KLTutorialScene &mScene;
    const KLTutorialGeometry::Measure &mMeasure;
    const QRectF mP;
    const QRectF mT;
    const double mWH;
    const bool mRight;
    KLTutorialLayout mLayout;
};

} // namespace

KLTutorialLayout KLTutorialGeometry::layoutStep(int step, const KLTutorialScene &scene, const Measure &measure)
{
    // The temporary's references last until this expression ends, and the layout is returned by
    // value, so nothing in the result refers back to it.
    return StepLayout(scene, measure).layout(step);
}

QRectF KLTutorialGeometry::navigationAnchor(int step, const KLTutorialScene &scene)
{
    // Steps 11 to 13 point at the web browser's controls, so their hint is centred on that frame.
    return step >= 11 && step <= 13 ? scene.web : scene.browser;
}

QRectF KLTutorialGeometry::navigationFrame(const QRectF &anchor, const QSizeF &size, bool trayHiddenInVideo)
{
    // In these coordinates bottom() is the upper edge. For an anchor from y 100 to 600 the hint
    // starts at 100, or at 574 when the tray is hidden in the video editor.
    const double y = trayHiddenInVideo ? anchor.bottom() - kSideBarBottomMargin : anchor.top();
    return { anchor.left() + (anchor.width() - size.width()) / 2, y, size.width(), size.height() };
}

QPainterPath KLTutorialGeometry::fallingRight(const QRectF &b, double endInset)
{
    // In an 80 by 90 frame the curve runs from (2, 90), at the upper left, to (80, 2); an inset of
    // 2 ends it at (78, 2).
    return curve(b, { b.left() + 2, b.bottom() }, { b.right() - endInset, b.top() + 2 });
}

QPainterPath KLTutorialGeometry::fallingLeft(const QRectF &b)
{
    // The mirror image: from (78, 90) to (0, 2) in the same frame.
    return curve(b, { b.right() - 2, b.bottom() }, { b.left(), b.top() + 2 });
}

QPainterPath KLTutorialGeometry::curve(const QRectF &b, const QPointF &s, const QPointF &e)
{
    // The first control point shares the start's x and the second the end's y, so the curve leaves
    // vertically and arrives horizontally. From (2, 90) to (80, 2) in an 80 by 90 frame they are
    // (2, 45) and (40, 2).
    return cubic(s, { s.x(), b.top() + b.height() / 2 }, { b.left() + b.width() / 2, e.y() }, e);
}
