/*
 * Shows a picture above a wrapped text, centred over another widget that goes on receiving the
 * mouse. That widget becomes the parent, and its events are filtered so that a resize centres the
 * placeholder again.
 */
#include "app/library/KLBrowserPlaceholder.h"

#include "shared/ui/KLInterfaceImages.h"

#include "platform/foundation/Bundle.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 320;

} // namespace

KLBrowserPlaceholder::KLBrowserPlaceholder(QWidget *over) : QWidget(over)
{
    setObjectName(QStringLiteral("KLBrowserPlaceholder"));
    // Clicks and drops reach the grid beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    auto *picture = new QLabel(this);
    picture->setPixmap(
        QPixmap::fromImage(KLInterfaceImages::imageNamed(QStringLiteral("Library_Placeholder")).bitmap(1.0)));
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    mText = new QLabel(platform::Bundle::mainBundle().localizedString(QStringLiteral("Place Holder text for First Launch"),
                                                                      {}, QStringLiteral("Library")),
                       this);
    mText->setObjectName(QStringLiteral("KLBrowserPlaceholderText"));
    mText->setWordWrap(true);
    mText->setAlignment(Qt::AlignCenter);
    // The height of a wrapped text depends on its width; fixing the width gives the size hint,
    // from which centre() works, a definite height.
    mText->setFixedWidth(kTextWidth);
    QPalette colours = mText->palette();
    colours.setColor(QPalette::WindowText, QColor(0xb0, 0xb0, 0xb0));
    mText->setPalette(colours);
    layout->addWidget(mText);
    // A child widget is not told when its parent is resized, hence the filter.
    over->installEventFilter(this);
    centre();
}

QString KLBrowserPlaceholder::text() const
{
    return mText->text();
}

bool KLBrowserPlaceholder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        centre();
    return QWidget::eventFilter(watched, event);
}

void KLBrowserPlaceholder::centre()
{
    const QSize size = sizeHint();
    const QSize area = parentWidget()->size();
    // With a size hint of 320 by 200 in an area of 800 by 600 the corner lands at 240, 200. In an
    // area smaller than the hint the offsets turn negative and the placeholder overhangs both
    // sides alike.
    setGeometry((area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(), size.height());
}
