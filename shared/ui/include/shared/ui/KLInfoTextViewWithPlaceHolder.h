#pragma once

#include <QTextEdit>

class KLInfoTextViewDelegate;

// The notes view of the document information panels: rounded, dark, with the
// placeholder "Notes" while it is empty. An editable view shows it whenever
// it is empty; one that cannot be edited only when the delegate says several
// documents are selected, or not the trash, or that the trash may show it.
// isPlaceholderDrawn() tells whether the last drawing showed it.
class KLInfoTextViewWithPlaceHolder : public QTextEdit
{
    Q_OBJECT
public:
    explicit KLInfoTextViewWithPlaceHolder(QWidget *parent = nullptr);

    KLInfoTextViewDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KLInfoTextViewDelegate *delegate) { mDelegate = delegate; }
    bool isPlaceholderDrawn() const { return mPlaceholderDrawn; }

    // Whether the placeholder shows for the view's state.
    bool shouldDrawPlaceholder() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    KLInfoTextViewDelegate *mDelegate = nullptr;
    bool mPlaceholderDrawn = false;
};
