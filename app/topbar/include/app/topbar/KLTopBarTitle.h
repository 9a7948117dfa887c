#pragma once

#include <QLabel>

// The title under a top-bar control. Its slot is only as wide as the
// control's, so a title too long for it is cut short with an ellipsis and
// keeps a gap on either side: neighbouring titles never run together.
class KLTopBarTitle : public QLabel
{
public:
    static constexpr int kGap = 2;

    explicit KLTopBarTitle(const QString &text, QWidget *parent = nullptr);

    // The text as drawn in the title's width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
