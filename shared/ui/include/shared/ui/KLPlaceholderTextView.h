#pragma once

#include "platform/graphics/AttributedString.h"

#include <QTextEdit>

// A multi-line text view that shows a grey placeholder while it is empty, in
// its own font, or the 12-point system font when it has none set.
class KLPlaceholderTextView : public QTextEdit
{
    Q_OBJECT
public:
    explicit KLPlaceholderTextView(QWidget *parent = nullptr);

    const platform::AttributedString &placeholderAttributedText() const { return mPlaceholder; }
    void setPlaceholderAttributedText(const platform::AttributedString &text);
    // Styles the text as the placeholder.
    void setPlaceholderText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    platform::AttributedString mPlaceholder;
};
