#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

#include <QKeySequence>
#include <QPointer>
#include <QSizeF>

#include <memory>

class QShortcut;

namespace platform {

class ButtonCell;

// A push button, check box, radio button or image button: a title and an
// image drawn by its cell over an optional bezel, with a state it may
// toggle, and its action sent when a click ends inside it.
//
// A press highlights the button while the pointer stays inside; releasing
// it inside ends the click: a button of a toggling type switches its state
// first, then the action is sent. A continuous button also sends its action
// periodically while it is held (after periodicDelay(), then every
// periodicInterval()), and once more on release; actionEvent() tells the
// receiver which kind of event made the action (a Periodic event or the
// release). Tab gives a button the focus, and Space, Return or Enter then
// click it as a click does. Drawing goes through the cell (ButtonCell): the bezel when the
// button is bordered, then the image and the title.
//
// The repeats follow the button's clock. Main thread only.
class Button : public Control
{
    Q_OBJECT
public:
    // The stored numbers of the kinds of button.
    enum class Type {
        MomentaryLight = 0,
        PushOnPushOff = 1,
        Toggle = 2,
        Switch = 3, // a check box
        Radio = 4,
        MomentaryChange = 5, // shows the alternate title and image while pressed
        OnOff = 6,
        MomentaryPushIn = 7,
    };
    enum class ImagePosition {
        NoImage = 0,
        ImageOnly = 1,
        ImageLeft = 2,
        ImageRight = 3,
        ImageBelow = 4,
        ImageAbove = 5,
        ImageOverlaps = 6,
    };
    static constexpr int kOffState = 0;
    static constexpr int kOnState = 1;
    static constexpr int kMixedState = -1;

    explicit Button(QWidget *parent = nullptr, platform::Clock &clock = platform::Clock::steady());
    ~Button() override;

    // --- Title and image ----------------------------------------------------
    QString title() const { return mTitle; }
    // Also replaces the attributed title by the plain one.
    void setTitle(const QString &title);
    // The title with its attributes: the plain title in the button's font,
    // the control text colour and the button's alignment, unless one was set.
    AttributedString attributedTitle() const;
    void setAttributedTitle(const AttributedString &title);
    QString alternateTitle() const { return mAlternateTitle; }
    void setAlternateTitle(const QString &title);
    AttributedString attributedAlternateTitle() const;
    void setAttributedAlternateTitle(const AttributedString &title);

    Image image() const { return mImage; }
    void setImage(const Image &image);
    Image alternateImage() const { return mAlternateImage; }
    void setAlternateImage(const Image &image);
    ImagePosition imagePosition() const { return mImagePosition; }
    void setImagePosition(ImagePosition position);
    TextAlignment alignment() const { return mAlignment; }
    void setAlignment(TextAlignment alignment);

    // --- Kind and state -----------------------------------------------------
    Type buttonType() const { return mType; }
    void setButtonType(Type type);
    bool isBordered() const { return mBordered; }
    void setBordered(bool bordered);
    int state() const { return mState; }
    virtual void setState(int state);
    bool isHighlighted() const { return mHighlighted; }
    void setHighlighted(bool highlighted);
    // Whether the alternate title and image show now: while pressed for a
    // momentary-change button, while on for a toggle button.
    bool showsAlternate() const;

    // --- Clicks -------------------------------------------------------------
    bool isContinuous() const { return mContinuous; }
    void setContinuous(bool continuous) { mContinuous = continuous; }
    // Seconds before the first repeat and between repeats.
    void setPeriodicDelay(double delay, double interval);
    double periodicDelay() const { return mPeriodicDelay; }
    double periodicInterval() const { return mPeriodicInterval; }
    // The event that made the action being sent: a Periodic event while
    // the button repeats, otherwise the release or key that ended the click.
    const Event &actionEvent() const { return mActionEvent; }
    // A click in code: highlights, switches the state of a toggling button
    // and sends the action.
    void performClick();
    // Clicks the button while its window is active: Return (or Enter) for
    // the default button, Escape for a cancel button. Empty removes it.
    void setKeyEquivalent(const QKeySequence &key);
    QKeySequence keyEquivalent() const { return mKeyEquivalent; }

    // --- Cell and size ------------------------------------------------------
    ButtonCell &cell() const { return *mCell; }
    void setCell(std::unique_ptr<ButtonCell> cell);
    // The size that shows the title and image whole.
    virtual QSizeF intrinsicContentSize() const;
    // Resizes the button to intrinsicContentSize(), keeping its origin.
    void sizeToFit();

    void drawRect(const QRectF &dirtyRect) override;
    void mouseDown(const Event &event) override;
    void mouseDragged(const Event &event) override;
    void mouseUp(const Event &event) override;

    QAccessible::Role accessibilityRole() const override;
    QString accessibilityLabel() const override;
    QVariant accessibilityValue() const override;
    bool accessibilityPerformPress() override;

Q_SIGNALS:
    // The button changed what it shows (title, image, state, highlight).
    void appearanceChanged();

protected:
    // Space, Return and Enter click the button that has the focus.
    void keyPressEvent(QKeyEvent *event) override;
    // The widget's own handler of added and removed actions stays beside
    // the accessor of the action's event.
    using Control::actionEvent;

private:
    bool togglesState() const;
    void advanceState();
    void endClick(const Event &event);
    void repeat();
    void changed();

    QString mTitle;
    std::optional<AttributedString> mAttributedTitle;
    QString mAlternateTitle;
    std::optional<AttributedString> mAttributedAlternateTitle;
    Image mImage;
    Image mAlternateImage;
    ImagePosition mImagePosition = ImagePosition::NoImage;
    TextAlignment mAlignment = TextAlignment::Center;
    Type mType = Type::MomentaryPushIn;
    bool mBordered = true;
    int mState = kOffState;
    bool mHighlighted = false;
    bool mTracking = false;
    bool mContinuous = false;
    double mPeriodicDelay = 0.4;
    double mPeriodicInterval = 0.075;
    platform::ClockTicker mRepeatTicker;
    Event mActionEvent;
    QKeySequence mKeyEquivalent;
    QPointer<QShortcut> mShortcut;
    std::unique_ptr<ButtonCell> mCell;
};

} // namespace platform
