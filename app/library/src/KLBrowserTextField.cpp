#include "app/library/KLBrowserTextField.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTextDocument>

#include <algorithm>
#include <climits>

KLBrowserTextField::KLBrowserTextField(QWidget *parent) : QPlainTextEdit(parent)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kFontSize);
    setFont(font);
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    QTextOption centred = document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(centred);
    document()->setDocumentMargin(1);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QPlainTextEdit::textChanged, this, &KLBrowserTextField::textViewDidChangeSelection);
}

int KLBrowserTextField::grownHeight(int textHeight, int restingHeight)
{
    return std::clamp(textHeight, restingHeight, kMaximumGrowth * restingHeight);
}

void KLBrowserTextField::setRestingFrame(const QRect &frame)
{
    mRestingFrame = frame;
    textViewDidChangeSelection();
}

bool KLBrowserTextField::isModified() const
{
    return document()->isModified();
}

QString KLBrowserTextField::name() const
{
    QString line = toPlainText();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

void KLBrowserTextField::textViewDidChangeSelection()
{
    if (mRestingFrame.isNull())
        return;
    const int margins = 2 * int(document()->documentMargin());
    const QRect text = QFontMetrics(font()).boundingRect(QRect(0, 0, mRestingFrame.width() - margins, INT_MAX),
                                                         Qt::AlignHCenter | Qt::TextWordWrap, toPlainText());
    const int height = grownHeight(text.height() + margins, mRestingFrame.height());
    const int growth = height - mRestingFrame.height();
    setGeometry(mRestingFrame.x(), mRestingFrame.y() - growth, mRestingFrame.width(), height);
}
