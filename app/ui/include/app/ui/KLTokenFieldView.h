#pragma once

#include <QLineEdit>
#include <QStringList>

// The field of a list of words (a document's tags): a rounded dark field in
// which, while it is not being typed in, each comma-separated word is drawn
// as a token of its own; typing edits the plain list.
class KLTokenFieldView : public QLineEdit
{
    Q_OBJECT
public:
    explicit KLTokenFieldView(QWidget *parent = nullptr);

    // The words of the list, without blanks around them and without empty ones.
    QStringList tokens() const;
    // Where each token is drawn in the field.
    QList<QRect> tokenRects() const;

    static QColor fieldColor();
    static QColor tokenColor();

protected:
    void paintEvent(QPaintEvent *event) override;
};
