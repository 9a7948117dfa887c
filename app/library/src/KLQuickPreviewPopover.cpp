/*
 * Shows a picture, a name and, for movies, a note in a frameless floating window that leaves the
 * keyboard focus where it is. Content is set first with setDocument, then showBeside places the
 * window by the item and shows it; reset drops the document key and picture and hides it.
 */
#include "app/library/KLQuickPreviewPopover.h"

#include "platform/foundation/Bundle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kLargestSide = 640;

} // namespace

KLQuickPreviewPopover::KLQuickPreviewPopover(QWidget *parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), mPicture(new QLabel(this)), mName(new QLabel(this)), mNote(new QLabel(this))
{
    setObjectName(QStringLiteral("KLQuickPreviewPopover"));
    // Together with the no-focus window flag this keeps the active window active while the preview
    // appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::StyledPanel);
    // The selector matches the object name set above; changing only one of them loses the
    // background and border.
    setStyleSheet(QStringLiteral("#KLQuickPreviewPopover { background: #2b2b2b; border: 1px solid #555; } "
                                 "QLabel { color: white; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    mPicture->setAlignment(Qt::AlignCenter);
    mName->setAlignment(Qt::AlignCenter);
    // A document's name may come from outside (a file, a hand-over): shown
    // as it is, never as markup.
    mName->setTextFormat(Qt::PlainText);
    mNote->setAlignment(Qt::AlignCenter);
    mNote->setWordWrap(true);
    layout->addWidget(mPicture);
    layout->addWidget(mName);
    layout->addWidget(mNote);
}

void KLQuickPreviewPopover::setDocument(const QString &documentKey, const QString &name, const QImage &picture,
                                        bool isMovie)
{
    mDocumentKey = documentKey;
    // Only larger pictures are scaled, so small ones are not blurred by enlarging. A 1280 by 720
    // picture becomes 640 by 360.
    const QImage shown = picture.width() > kLargestSide || picture.height() > kLargestSide
        ? picture.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : picture;
    mPicture->setPixmap(QPixmap::fromImage(shown));
    mName->setText(name);
    mNote->setVisible(isMovie);
    if (isMovie)
        mNote->setText(platform::Bundle::mainBundle().localizedString(QStringLiteral("QuickPreview_Movie"), {},
                                                                      QStringLiteral("Library")));
    adjustSize();
}

void KLQuickPreviewPopover::reset()
{
    mDocumentKey.clear();
    mPicture->clear();
    hide();
}

// Expects itemRect in global screen coordinates, since both the screen lookup and move on a
// top-level window use them.
void KLQuickPreviewPopover::showBeside(const QRect &itemRect)
{
    adjustSize();
    const QScreen *screen = QGuiApplication::screenAt(itemRect.center());
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 4096, 4096);
    QPoint origin(itemRect.center().x() - width() / 2, itemRect.bottom() + 6);
    // Goes above the item when there is no room below. With an item from 900 to 999, a height of
    // 300 and a screen bottom of 1079, 1005 + 300 is too far, so y becomes 900 - 300 - 6 = 594.
    if (origin.y() + height() > available.bottom())
        origin.setY(itemRect.top() - height() - 6);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the popover is wider than the screen.
    origin.setX(std::clamp(origin.x(), available.left(), std::max(available.left(), available.right() - width())));
    // Applied last, so a popover that fits neither above nor below keeps its top edge on the
    // screen.
    origin.setY(std::max(origin.y(), available.top()));
    move(origin);
    show();
    raise();
}
