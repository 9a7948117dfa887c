#pragma once

#include <QLineEdit>

class QToolButton;

// The text field of one hot key in the Shortcut Keys table: a dark rounded box
// showing the hot key, with a small button at its right end that starts a
// recording or reverts one. The button's object name tells its mode:
// "NonEditingMode" (the field shows its stored hot key) or "EditingMode" (a
// recording runs). Every hot-key field carries tag 300, the tag by which the
// window hands it the hot-key field editor. It is as wide as a combination of
// every modifier needs in its current font (and as its own text needs), so a
// hot key's name is never cut, whatever font the desktop gives it.
class KLHotKeyTextField : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kHotKeyFieldTag = 300;
    inline static const QString kNonEditingMode = QStringLiteral("NonEditingMode");
    inline static const QString kEditingMode = QStringLiteral("EditingMode");

    explicit KLHotKeyTextField(QWidget *parent = nullptr);

    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

    QToolButton *button() const { return mButton; }
    // Shows the button in one of the two modes.
    void setButtonMode(const QString &mode);
    QString buttonMode() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The button was pressed; the pane decides what it means.
    void hotKeyButtonTapped();
    // A recording session in the field has ended.
    void editingEnded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QToolButton *mButton;
    int mTag = kHotKeyFieldTag;
};
