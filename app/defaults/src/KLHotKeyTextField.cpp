/*
 * Shows a hot key as centred, read-only text with a small button at the right edge, whose clicks
 * go on to hotKeyButtonTapped. The button's look and its accessible name follow the mode, and the
 * field asks its layout for a new size when its text, font or style changes.
 */
#include "app/defaults/KLHotKeyTextField.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"

#include <QEvent>
#include <QIcon>
#include <QToolButton>

namespace {

constexpr int kButtonWidth = 20;
constexpr int kMinimumWidth = 92;
// The text's room on either side, and the field's least height (a row's).
constexpr int kTextMargin = 6;
constexpr int kHeight = 19;
// The widest name a hot key can have: every modifier and a long key.
const QString kWidestHotKey = QStringLiteral("Shift+Super+Alt+Ctrl+F12");

QIcon buttonIcon(const QString &mode)
{
    // A mode other than kEditingMode gets the delete icon.
    const QString name = mode == KLHotKeyTextField::kEditingMode ? QStringLiteral("Revert_Hotkeys_update")
                                                                 : QStringLiteral("Delete_hotkeys_Preferences");
    return preferenceIcon(name);
}

} // namespace

KLHotKeyTextField::KLHotKeyTextField(QWidget *parent)
    : QLineEdit(parent), mButton(new QToolButton(this))
{
    // A grey of 69/255 with corners of radius 7; the text never runs under the button.
    setStyleSheet(QStringLiteral("QLineEdit { background: rgb(69, 69, 69); color: white; border: none;"
                                 " border-radius: 7px; padding-right: %1px; }")
                      .arg(kButtonWidth));
    setAlignment(Qt::AlignCenter);
    setReadOnly(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With a fixed size policy the width comes from sizeHint(), which depends on the text, so a
    // layout has to be told to ask again.
    connect(this, &QLineEdit::textChanged, this, &QWidget::updateGeometry);
    mButton->setAutoRaise(true);
    mButton->setCursor(Qt::ArrowCursor);
    // A click on the button leaves the keyboard focus where it is.
    mButton->setFocusPolicy(Qt::NoFocus);
    mButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    setButtonMode(kNonEditingMode);
    connect(mButton, &QToolButton::clicked, this, &KLHotKeyTextField::hotKeyButtonTapped);
}

void KLHotKeyTextField::setButtonMode(const QString &mode)
{
    // The object name is where the mode is kept: buttonMode() reads it back, so giving the button
    // another name would change the mode reported.
    mButton->setObjectName(mode);
    mButton->setIcon(buttonIcon(mode));
    mButton->setAccessibleName(localizedPreferenceString(mode == kEditingMode ? QStringLiteral("HotKeyDone")
                                                                              : QStringLiteral("HotKeyChange")));
}

QString KLHotKeyTextField::buttonMode() const
{
    return mButton->objectName();
}

QSize KLHotKeyTextField::sizeHint() const
{
    // Measures the longer of the widest name and the present text. At 150 pixels of text the width
    // is 150 + 12 + 20 = 182; at 50 it would be 82, so the minimum of 92 holds.
    const int text = std::max(fontMetrics().horizontalAdvance(kWidestHotKey), fontMetrics().horizontalAdvance(this->text()));
    return { std::max(kMinimumWidth, text + 2 * kTextMargin + kButtonWidth), std::max(kHeight, fontMetrics().height() + 4) };
}

QSize KLHotKeyTextField::minimumSizeHint() const
{
    return sizeHint();
}

void KLHotKeyTextField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
}

void KLHotKeyTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // In a field 200 wide the button starts at 180 and fills the full height, over the room that
    // the style sheet's right padding keeps free.
    mButton->setGeometry(width() - kButtonWidth, 0, kButtonWidth, height());
}
