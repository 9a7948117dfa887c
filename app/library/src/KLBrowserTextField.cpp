#include "app/library/KLBrowserTextField.h"

#include "KLLibraryStrings.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace {

// The ground of the chosen text: the blue of the keyboard focus.
const QColor kFocusColour(48, 140, 246);

} // namespace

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
    // The frame takes the place of the text's margin.
    document()->setDocumentMargin(0);
    // While a name is typed the field stands out from the grid: a grey
    // ground in a thin frame, white text and caret, the chosen text on the
    // focus colour.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor::fromRgbF(0.2734375f, 0.2734375f, 0.2734375f));
    colours.setColor(QPalette::Text, Qt::white);
    colours.setColor(QPalette::Highlight, kFocusColour);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
    setCursorWidth(2);
    setAccessibleName(libraryText("Rename_Field"));
    connect(this, &QPlainTextEdit::textChanged, this, &KLBrowserTextField::textViewDidChangeSelection);
    // Setting the field up marks its document changed; nothing is typed yet,
    // so the grid may fill it with the name.
    document()->setModified(false);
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
    const int margins = 2 * (int(document()->documentMargin()) + frameWidth());
    const QRect text = QFontMetrics(font()).boundingRect(QRect(0, 0, mRestingFrame.width() - margins, INT_MAX),
                                                         Qt::AlignHCenter | Qt::TextWordWrap, toPlainText());
    const int height = grownHeight(text.height() + margins, mRestingFrame.height());
    const int growth = height - mRestingFrame.height();
    setGeometry(mRestingFrame.x(), mRestingFrame.y() - growth, mRestingFrame.width(), height);
}
