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
    // Where each token is drawn in the field: one centred row while they fit
    // its width, else rows from the top.
    QList<QRect> tokenRects() const;
    // The width the tokens would need on one line: the text in the system
    // font of 11 points, 39 per token for its frame and spacing, and 7.
    qreal estimatedLineWidth() const;
    // The height the tokens take in rows of the bounds' width, at most the
    // bounds' height.
    int cellHeightForBounds(const QSize &bounds) const;

    static QColor fieldColor();
    static QColor tokenColor();
    static QColor textColor();
    static QColor placeholderColor();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The tokens in rows of the width, from the top.
    QList<QRect> wrappedTokenRects(int width) const;
    int tokenHeight() const;
};
