#pragma once

#include <QPlainTextEdit>
#include <QRect>

// The name under a thumbnail while it is renamed in place: the text centred
// and wrapped at words in the system font of size 11. It rests in the
// frame the grid gives it and, while a longer name wraps, grows upwards up
// to three times its resting height, framed on a grey of its own. The
// grid's delegate ends the rename on Return and takes the name.
class KLBrowserTextField : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr qreal kFontSize = 11;
    static constexpr int kMaximumGrowth = 3;

    explicit KLBrowserTextField(QWidget *parent = nullptr);

    // The height for text of the given height: never below the resting
    // height, never above three times it.
    static int grownHeight(int textHeight, int restingHeight);

    QRect restingFrame() const { return mRestingFrame; }
    void setRestingFrame(const QRect &frame);
    QString text() const { return toPlainText(); }
    bool isModified() const;
    // The name typed so far, as one line.
    QString name() const;

private:
    // The field grows upwards with its text.
    void textViewDidChangeSelection();

    QRect mRestingFrame;
};
