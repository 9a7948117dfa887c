#pragma once

#include <QColor>
#include <QLineEdit>
#include <functional>

class KLTextLineFieldDelegate;

// A field without a panel or focus ring, with a line along its bottom edge in
// `baseLineColor` when one is set; selected text shows black on grey. Every
// press tells the delegate and then sends the field's action, after the
// platform has placed the cursor; Return sends the action too.
class KLTextLineField : public QLineEdit
{
    Q_OBJECT
public:
    using Action = std::function<void(KLTextLineField &sender)>;

    explicit KLTextLineField(QWidget *parent = nullptr);

    QColor baseLineColor() const { return mBaseLineColor; }
    void setBaseLineColor(const QColor &color);
    KLTextLineFieldDelegate *textFieldDelegate() const { return mDelegate; }
    // Not owned.
    void setTextFieldDelegate(KLTextLineFieldDelegate *delegate) { mDelegate = delegate; }
    void setAction(Action action) { mAction = std::move(action); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void sendAction();

    QColor mBaseLineColor;
    KLTextLineFieldDelegate *mDelegate = nullptr;
    Action mAction;
};
