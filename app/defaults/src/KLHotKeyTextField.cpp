#include "app/defaults/KLHotKeyTextField.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"

#include <QIcon>
#include <QToolButton>

namespace {

constexpr int kButtonWidth = 20;

QIcon buttonIcon(const QString &mode)
{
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
    mButton->setAutoRaise(true);
    mButton->setCursor(Qt::ArrowCursor);
    mButton->setFocusPolicy(Qt::NoFocus);
    mButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    setButtonMode(kNonEditingMode);
    connect(mButton, &QToolButton::clicked, this, &KLHotKeyTextField::hotKeyButtonTapped);
}

void KLHotKeyTextField::setButtonMode(const QString &mode)
{
    mButton->setObjectName(mode);
    mButton->setIcon(buttonIcon(mode));
    mButton->setAccessibleName(localizedPreferenceString(mode == kEditingMode ? QStringLiteral("HotKeyDone")
                                                                              : QStringLiteral("HotKeyChange")));
}

QString KLHotKeyTextField::buttonMode() const
{
    return mButton->objectName();
}

void KLHotKeyTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    mButton->setGeometry(width() - kButtonWidth, 0, kButtonWidth, height());
}
