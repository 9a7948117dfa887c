/*
 * Keeps a push button's title, images, type and state, and turns mouse, key, shortcut and
 * accessibility presses into one action. Setters of what is drawn store the value and call
 * changed(), which asks for a redraw and emits appearanceChanged; measuring and drawing are left
 * to mCell, which reads the button back. A mouse click runs from mouseDown to mouseUp with
 * mTracking set, while the other presses go through performClick. Both ways end in endClick.
 */
#include "platform/ui/Button.h"

#include "platform/ui/ButtonCell.h"
#include "platform/ui/SystemColors.h"

#include <QKeyEvent>
#include <QShortcut>

#include <cmath>

namespace platform {

namespace {

AttributedString plainTitle(const QString &title, const QFont &font, TextAlignment alignment)
{
    TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = SystemColors::controlTextColor();
    ParagraphStyle style;
    style.alignment = alignment;
    style.lineBreakMode = LineBreakMode::TruncatingTail;
    attributes.paragraphStyle = style;
    return AttributedString(title, attributes);
}

std::chrono::milliseconds milliseconds(double seconds)
{
    // Rounded, not cut off, so a product that comes out just under 75 for 0.075 seconds still
    // gives 75 and not 74.
    return std::chrono::milliseconds(std::lround(seconds * 1000));
}

} // namespace

Button::Button(QWidget *parent, platform::Clock &clock)
    : Control(parent), mRepeatTicker(clock), mCell(std::make_unique<ButtonCell>())
{
    // Tab reaches it; a click leaves the focus where it was, on a field say.
    setFocusPolicy(Qt::TabFocus);
}

Button::~Button() = default;

void Button::changed()
{
    setNeedsDisplay(true);
    Q_EMIT appearanceChanged();
}

// --- Title and image ---------------------------------------------------------

void Button::setTitle(const QString &title)
{
    mTitle = title;
    // Without an attributed title attributedTitle() builds one from mTitle at each call, so later
    // changes of font or alignment show in it.
    mAttributedTitle.reset();
    changed();
}

AttributedString Button::attributedTitle() const
{
    return mAttributedTitle ? *mAttributedTitle : plainTitle(mTitle, font(), mAlignment);
}

void Button::setAttributedTitle(const AttributedString &title)
{
    // The plain text is kept in step, since setImage and accessibilityLabel read mTitle.
    mTitle = title.string();
    mAttributedTitle = title;
    changed();
}

void Button::setAlternateTitle(const QString &title)
{
    mAlternateTitle = title;
    mAttributedAlternateTitle.reset();
    changed();
}

AttributedString Button::attributedAlternateTitle() const
{
    return mAttributedAlternateTitle ? *mAttributedAlternateTitle : plainTitle(mAlternateTitle, font(), mAlignment);
}

void Button::setAttributedAlternateTitle(const AttributedString &title)
{
    mAlternateTitle = title.string();
    mAttributedAlternateTitle = title;
    changed();
}

void Button::setImage(const Image &image)
{
    mImage = image;
    // A first image turns NoImage into a position that shows it: ImageLeft beside a title,
    // ImageOnly without one. Clearing the image leaves the position as it is.
    if (!image.isNull() && mImagePosition == ImagePosition::NoImage)
        mImagePosition = mTitle.isEmpty() ? ImagePosition::ImageOnly : ImagePosition::ImageLeft;
    changed();
}

void Button::setAlternateImage(const Image &image)
{
    mAlternateImage = image;
    changed();
}

void Button::setImagePosition(ImagePosition position)
{
    mImagePosition = position;
    changed();
}

void Button::setAlignment(TextAlignment alignment)
{
    mAlignment = alignment;
    changed();
}

// --- Kind and state -----------------------------------------------------------

void Button::setButtonType(Type type)
{
    mType = type;
    changed();
}

void Button::setBordered(bool bordered)
{
    mBordered = bordered;
    changed();
}

void Button::setState(int state)
{
    if (state == mState)
        return;
    mState = state;
    changed();
}

void Button::setHighlighted(bool highlighted)
{
    // Leaving early on no change keeps a drag, which calls this at every move, from redrawing and
    // emitting each time.
    if (highlighted == mHighlighted)
        return;
    mHighlighted = highlighted;
    changed();
}

// Tells the cell whether the alternate image and title apply: while pressed for MomentaryChange,
// while on for Toggle.
bool Button::showsAlternate() const
{
    switch (mType) {
    case Type::MomentaryChange:
        return mHighlighted;
    case Type::Toggle:
        return mState == kOnState;
    default:
        return false;
    }
}

bool Button::togglesState() const
{
    switch (mType) {
    case Type::PushOnPushOff:
    case Type::Toggle:
    case Type::Switch:
    case Type::Radio:
    case Type::OnOff:
        return true;
    default:
        return false;
    }
}

void Button::advanceState()
{
    if (!togglesState())
        return;
    // A radio button clicked while on stays on. The other types flip, and a state that is neither
    // on nor off goes to on.
    if (mType == Type::Radio)
        setState(kOnState);
    else
        setState(mState == kOnState ? kOffState : kOnState);
}

// --- Clicks ---------------------------------------------------------------------

void Button::setPeriodicDelay(double delay, double interval)
{
    mPeriodicDelay = delay;
    mPeriodicInterval = interval;
}

void Button::mouseDown(const Event &event)
{
    if (!isEnabled() || event.isContextClick()) {
        Control::mouseDown(event);
        return;
    }
    // mTracking marks the press as the button's own; without it mouseDragged and mouseUp pass
    // their events to Control.
    mTracking = true;
    setHighlighted(true);
    if (mContinuous)
        mRepeatTicker.start(milliseconds(mPeriodicDelay), [this] { repeat(); });
}

void Button::mouseDragged(const Event &event)
{
    if (!mTracking) {
        Control::mouseDragged(event);
        return;
    }
    // Dragging out lifts the highlight and dragging back restores it; repeat() sends nothing while
    // it is off.
    setHighlighted(bounds().contains(event.locationInView(*this)));
}

void Button::mouseUp(const Event &event)
{
    if (!mTracking) {
        Control::mouseUp(event);
        return;
    }
    mTracking = false;
    mRepeatTicker.stop();
    // The release point decides: outside the bounds the release brings neither a state change nor
    // an action.
    const bool inside = bounds().contains(event.locationInView(*this));
    setHighlighted(false);
    if (inside)
        endClick(event);
}

void Button::repeat()
{
    if (!mTracking) {
        mRepeatTicker.stop();
        return;
    }
    if (mHighlighted) {
        mActionEvent = Event::mouseEvent(EventType::Periodic, {}, 0, 0.0, window(), 0, 0.0);
        // The action may delete the button, so no member may be touched after sendAction until
        // this pointer has been checked.
        const QPointer<Button> alive(this);
        sendAction(action(), target());
        if (!alive)
            return;
    }
    // The action may have ended the tracking.
    if (mTracking)
        mRepeatTicker.start(milliseconds(mPeriodicInterval), [this] { repeat(); });
    else
        mRepeatTicker.stop();
}

void Button::endClick(const Event &event)
{
    // The state changes first, so that the action's receiver reads the new one.
    advanceState();
    mActionEvent = event;
    sendAction(action(), target());
}

void Button::performClick()
{
    if (!isEnabled())
        return;
    setHighlighted(true);
    setHighlighted(false);
    endClick(Event::mouseEvent(EventType::LeftMouseUp, {}, 0, 0.0, window()));
}

void Button::keyPressEvent(QKeyEvent *event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter arrives with KeypadModifier set, so that one is masked out; a press with
    // another modifier goes on to Control.
    if (!press || (event->modifiers() & ~Qt::KeypadModifier) || !isEnabled()) {
        Control::keyPressEvent(event);
        return;
    }
    event->accept();
    performClick();
}

void Button::setKeyEquivalent(const QKeySequence &key)
{
    mKeyEquivalent = key;
    delete mShortcut;
    if (key.isEmpty())
        return;
    mShortcut = new QShortcut(key, this);
    mShortcut->setContext(Qt::WindowShortcut);
    connect(mShortcut, &QShortcut::activated, this, [this] { performClick(); });
}

// --- Cell and size ----------------------------------------------------------------

void Button::setCell(std::unique_ptr<ButtonCell> cell)
{
    // mCell is not left null, as cellSize and drawWithFrame are called on it unchecked.
    mCell = cell ? std::move(cell) : std::make_unique<ButtonCell>();
    changed();
}

QSizeF Button::intrinsicContentSize() const
{
    return mCell->cellSize(*this);
}

void Button::sizeToFit()
{
    const QRectF current = frame();
    setFrame(QRectF(QPointF(current.x(), current.y()), intrinsicContentSize()));
}

void Button::drawRect(const QRectF &)
{
    mCell->drawWithFrame(bounds(), *this);
}

// --- Accessibility -------------------------------------------------------------------

QAccessible::Role Button::accessibilityRole() const
{
    switch (mType) {
    case Type::Switch:
        return QAccessible::CheckBox;
    case Type::Radio:
        return QAccessible::RadioButton;
    default:
        return QAccessible::Button;
    }
}

QString Button::accessibilityLabel() const
{
    // An accessible name wins, then the title, then the tool tip that Control falls back on.
    if (!accessibleName().isEmpty() || mTitle.isEmpty())
        return Control::accessibilityLabel();
    return mTitle;
}

QVariant Button::accessibilityValue() const
{
    // AccessibleControl takes a bool to mean checkable, so only these two types give one.
    if (mType == Type::Switch || mType == Type::Radio)
        return mState == kOnState;
    return {};
}

bool Button::accessibilityPerformPress()
{
    if (!isEnabled())
        return false;
    performClick();
    return true;
}

} // namespace platform
