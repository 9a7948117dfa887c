#pragma once

#include <QWidget>

class QLabel;

// The invitation over the empty thumbnail grid of a first start: a picture
// and the text of "Place Holder text for First Launch", centred over the
// view it is shown over, and following that view's size.
class KLBrowserPlaceholder : public QWidget
{
    Q_OBJECT

public:
    explicit KLBrowserPlaceholder(QWidget *over);

    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centre();

    QLabel *mText = nullptr;
};
