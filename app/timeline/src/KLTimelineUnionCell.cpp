/*
 * Shows a group of timeline cells as one stack: the last two members stay visible, the others are
 * hidden, and an outline with a knob above it is painted around them all. Changes to the members,
 * the active cell or a member's times end in construct, which works out frame and layout anew from
 * mCells. The union holds plain pointers and does not delete its cells, so they must be alive
 * whenever construct runs. A knob press leads to showMoreOptions, and the choice made in its
 * window returns through didSelectStackElement to the selection handler.
 */
#include "app/timeline/KLTimelineUnionCell.h"

#include "app/timeline/QFTimelineStackElement.h"

#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimelineObject.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/QFStackWindowController.h"

#include "platform/ui/ScreenSpace.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kBorderColour = QColor::fromRgbF(0.046875F, 0.640625F, 0.91796875F);
const QString kKnobImage = QStringLiteral("Crowded_Annotation");

// Both ends count as inside: an object starting at 2 with duration 3 accepts 2 and 5, so spans
// that merely touch are taken as overlapping.
bool withinSpan(double time, const KLMovieTimelineObject &object)
{
    return time >= object.start() && time <= object.start() + object.duration();
}

} // namespace

KLTimelineUnionCell::KLTimelineUnionCell() : KLMovieTimelineCell(nullptr) {}

// An open stack window is dropped without telling this union: its members may be gone already.
KLTimelineUnionCell::~KLTimelineUnionCell()
{
    if (mStackWindow)
        mStackWindow->setDelegate(nullptr);
}

void KLTimelineUnionCell::addCell(KLMovieTimelineCell *cell, quint64 order)
{
    if (!cell)
        return;
    if (const std::shared_ptr<KLMovieTimelineObject> &object = cell->representedObject())
        mObservers[cell] = platform::NotificationCenter::defaultCenter().addObserver(
            kKLMovieTimeInfoUpdatedNotification, object.get(), [this](const platform::Notification &) { construct(); });
    mCells[order] = cell;
    construct();
}

void KLTimelineUnionCell::removeCell(KLMovieTimelineCell *cell)
{
    // The observer goes first, so that a later time change of this cell's object no longer calls
    // construct on its behalf.
    mObservers.erase(cell);
    for (auto entry = mCells.begin(); entry != mCells.end(); ++entry)
        if (entry->second == cell) {
            mCells.erase(entry);
            break;
        }
    // With a stale active cell, construct would take no remaining member for the active one and
    // would hide them all.
    if (mActiveCell == cell)
        mActiveCell = nullptr;
    construct();
}

void KLTimelineUnionCell::removeCellWithRepresentedObject(const KLMovieTimelineObject *object)
{
    // Leaving right after removeCell matters, because it erases from the map this loop walks. It
    // also runs construct itself, so the call at the end serves only the case without a match.
    for (const auto &[order, cell] : mCells)
        if (cell->representedObject().get() == object) {
            removeCell(cell);
            return;
        }
    construct();
}

bool KLTimelineUnionCell::containsCell(const KLMovieTimelineCell *cell) const
{
    // The largest quint64 stands for "not found", so no member may be stored under that order.
    return orderOf(cell) != quint64(-1);
}

quint64 KLTimelineUnionCell::orderOf(const KLMovieTimelineCell *cell) const
{
    for (const auto &[order, member] : mCells)
        if (member == cell)
            return order;
    return quint64(-1);
}

bool KLTimelineUnionCell::containsCellRepresentingObject(const KLMovieTimelineObject *object) const
{
    for (const auto &[order, cell] : mCells)
        if (cell->representedObject().get() == object)
            return true;
    return false;
}

bool KLTimelineUnionCell::cellBelongsToUnion(const KLMovieTimelineCell &cell) const
{
    // Both the cell and the members need a represented object here, as the pointers are
    // dereferenced without a test.
    const KLMovieTimelineObject &object = *cell.representedObject();
    const double start = object.start();
    const double end = object.start() + object.duration();
    for (const auto &[order, member] : mCells) {
        if (member == &cell)
            continue;
        const KLMovieTimelineObject &other = *member->representedObject();
        if (withinSpan(start, other) || withinSpan(end, other))
            return true;
    }
    return false;
}

QList<KLMovieTimelineCell *> KLTimelineUnionCell::allCells() const
{
    QList<KLMovieTimelineCell *> cells;
    for (const auto &[order, cell] : mCells)
        cells.append(cell);
    return cells;
}

QRectF KLTimelineUnionCell::boundsWithoutSelection() const
{
    QRectF bounds;
    for (const auto &[order, cell] : mCells)
        bounds = bounds.isNull() ? cell->frame() : bounds.united(cell->frame());
    return bounds;
}

void KLTimelineUnionCell::construct()
{
    setFrame(boundsWithoutSelection());
    const std::size_t count = mCells.size();
    mMoreOptionsState = count > 2 || (mActiveCell && count > std::size_t(kMoreOptionShowStateCellCount));
    // With five members this gives 3, so the members at index 3 and 4 are in front with front
    // indices 0 and 1. With one or two members it gives 0 and none is left behind.
    const std::size_t firstInFront = count > 2 ? count - 2 : 0;
    std::size_t index = 0;
    for (const auto &[order, cell] : mCells) {
        const bool inFront = index >= firstInFront;
        // For members behind the front the difference wraps around, but layoutMember reads
        // frontIndex only for members in front.
        layoutMember(*cell, inFront, int(index - firstInFront));
        ++index;
    }
}

// An active member gets the full row height and the others are hidden. Without one, the front pair
// shows, the second lowered by the kFrontHeightStep share of the row height.
void KLTimelineUnionCell::layoutMember(KLMovieTimelineCell &cell, bool inFront, int frontIndex)
{
    const bool active = &cell == mActiveCell;
    if (!inFront && !active) {
        cell.setIsHidden(true);
        return;
    }
    cell.setIsHidden(false);
    cell.setAlpha(active && mIsEditing ? kEditingAlpha : cell.defaultAlphaValue());
    if (active)
        setHeight(cell, mActualCellHeight);
    else if (mActiveCell)
        cell.setIsHidden(true);
    else
        setHeight(cell, mActualCellHeight * (1.0 - kFrontHeightStep * frontIndex));
}

// The bottom edge stays where it is: the shorter member sits on the row's floor.
void KLTimelineUnionCell::setHeight(KLMovieTimelineCell &cell, double height)
{
    QRectF frame = cell.frame();
    if (frame.height() == height)
        return;
    // Moving the top edge alone keeps the bottom: a frame with bottom 100 and a new height of 30
    // gets its top at 70.
    frame.setTop(frame.bottom() - height);
    cell.setFrame(frame);
}

void KLTimelineUnionCell::beginEditing()
{
    // Only the flag changes here; the active member takes the editing alpha when construct next
    // runs.
    mIsEditing = true;
}

void KLTimelineUnionCell::endEditing()
{
    mIsEditing = false;
    construct();
}

void KLTimelineUnionCell::activateAnnotationCell(KLMovieTimelineCell *cell, bool activate)
{
    // Deactivating clears whichever cell was active and ignores the argument.
    mActiveCell = activate ? cell : nullptr;
    construct();
}

void KLTimelineUnionCell::showMoreOptions()
{
    if (mCells.size() < 3)
        return;
    // A second press on the knob closes the open window instead of opening another.
    if (mStackWindow) {
        closeMoreOptions();
        return;
    }
    QList<std::shared_ptr<QFStackElement>> elements;
    for (const auto &[order, cell] : mCells) {
        auto element = std::make_shared<QFTimelineStackElement>(cell);
        element->setIsSelected(cell->isSelected());
        elements.append(element);
    }
    const QPointF anchor(frame().center().x() - kKnobSize / 2, frame().top() - kStackWindowGap);
    // Here the window folded away last time is finally destroyed, even if its animation is still
    // running.
    mClosingWindow.reset();
    mStackWindow = std::make_unique<QFStackWindowController>();
    mStackWindow->setDelegate(this);
    mStackWindow->setLocation(platform::ScreenSpace::pointFromQt(mGlobalMapper ? mGlobalMapper(anchor) : anchor));
    mStackWindow->showElements(elements);
}

void KLTimelineUnionCell::closeMoreOptions()
{
    if (!mStackWindow)
        return;
    // The window folds away with an animation, so it is kept until the next one opens.
    mClosingWindow = std::move(mStackWindow);
    mClosingWindow->close();
}

void KLTimelineUnionCell::didSelectStackElement(const std::shared_ptr<QFStackElement> &element)
{
    auto *entry = dynamic_cast<QFTimelineStackElement *>(element.get());
    // The member may have left the union while the window was open, so its pointer is only
    // compared with the current members before anything is called on it.
    KLMovieTimelineCell *member = entry && containsCell(entry->representedObject()) ? entry->representedObject() : nullptr;
    if (member)
        member->setIsHidden(false);
    activateAnnotationCell(member, true);
    // The window reports the choice to this delegate, so it is kept alive in mClosingWindow rather
    // than destroyed in the middle of its own call.
    if (mStackWindow)
        mClosingWindow = std::move(mStackWindow);
    if (member && mSelectionHandler)
        mSelectionHandler(*member);
}

QRectF KLTimelineUnionCell::knobRect() const
{
    const QSizeF size = KLInterfaceImages::imageNamed(kKnobImage).size();
    return { QPointF(frame().center().x(), frame().top() - size.height()), size };
}

bool KLTimelineUnionCell::knobContains(const QPointF &point) const
{
    return isContentShown() && knobRect().contains(point);
}

void KLTimelineUnionCell::draw(QPainter &painter, const QRectF &)
{
    if (!isContentShown())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorderColour, 1));
    painter.setBrush(Qt::NoBrush);
    // The 1 wide pen is centred on the path, so an inset of half a unit keeps the stroke inside
    // the frame.
    painter.drawRoundedRect(frame().adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    const QRectF knob = knobRect();
    painter.drawImage(knob, KLInterfaceImages::imageNamed(kKnobImage).bitmap(painter.device()->devicePixelRatioF()));
    painter.restore();
}
