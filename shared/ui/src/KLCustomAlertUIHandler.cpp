#include "shared/ui/KLCustomAlertUIHandler.h"

#include "shared/ui/KLModalRun.h"
#include "shared/ui/KLSheet.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QCloseEvent>
#include <QDialog>

namespace {

constexpr qreal kMargin = 12;
constexpr qreal kButtonHeight = 28;
constexpr qreal kButtonGap = 8;
const QString kButtonAction = QStringLiteral("alertButtonClicked:");

// The window reports closing through its close button.
class AlertDialog final : public QDialog
{
public:
    explicit AlertDialog(std::function<void()> closed) : mClosed(std::move(closed)) {}

    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        mClosed();
    }

private:
    std::function<void()> mClosed;
};

} // namespace

KLCustomAlertUIHandler::KLCustomAlertUIHandler(const QString &title, const QString &message)
    : mTitle(title), mMessage(message)
{
    declareAction(kButtonAction, [this](QObject *sender) {
        if (auto *button = qobject_cast<platform::Button *>(sender))
            didExecuteAlertAction(button->tag());
    });
}

KLCustomAlertUIHandler::~KLCustomAlertUIHandler()
{
    delete mAlertWindow;
}

void KLCustomAlertUIHandler::addButtonWithTitle(const QString &title)
{
    mButtonTitles.append(title);
}

void KLCustomAlertUIHandler::addCancelButtonWithTitle(const QString &title)
{
    mCancelButtonTitle = title;
}

QDialog *KLCustomAlertUIHandler::makeWindow(const QSize &size)
{
    delete mAlertWindow;
    mReported = false;
    auto *window = new AlertDialog([this] { didExecuteAlertAction(kClosedTag); });
    window->setWindowTitle(mTitle);
    window->resize(size);
    mAlertWindow = window;
    mContentView = new platform::View(window);
    mContentView->setGeometry(QRect(QPoint(0, 0), size));
    return window;
}

QRectF KLCustomAlertUIHandler::addButtonWithTitle(const QString &title, QWidget *window, qint64, qint64 identifier,
                                                  const QPointF &position)
{
    QWidget *content = window == mAlertWindow ? mContentView.data() : window;
    auto *button = new platform::Button(content);
    button->setTitle(title);
    button->setTag(identifier);
    button->sizeToFit();
    button->setFrame(
        QRectF(position.x(), position.y(), std::max(80.0, button->intrinsicContentSize().width()), kButtonHeight));
    button->setTarget(this);
    button->setAction(kButtonAction);
    if (identifier == 0)
        button->setKeyEquivalent(QKeySequence(Qt::Key_Return));
    button->show();
    return button->frame();
}

QSizeF KLCustomAlertUIHandler::fillContent(qreal width)
{
    const qreal textWidth = width - 2 * kMargin;
    // The buttons along the bottom, the first added rightmost.
    qreal right = width - kMargin;
    qreal buttonsWidth = 0;
    QList<std::pair<QString, qint64>> buttons;
    for (qsizetype i = 0; i < mButtonTitles.size(); ++i)
        buttons.append({ mButtonTitles[i], qint64(i) });
    if (!mCancelButtonTitle.isEmpty())
        buttons.append({ mCancelButtonTitle, kCancelTag });
    for (const auto &[title, tag] : buttons) {
        const QRectF frame = addButtonWithTitle(title, mAlertWindow, tag, tag, QPointF(0, 0));
        platform::Button *button = buttonAtIndex(tag);
        right -= frame.width();
        button->setFrame(QRectF(right, 0, frame.width(), kButtonHeight));
        right -= kButtonGap;
        buttonsWidth += frame.width() + kButtonGap;
    }
    if (platform::Button *cancel = buttonAtIndex(kCancelTag))
        cancel->setKeyEquivalent(QKeySequence(Qt::Key_Escape));

    auto *message = new platform::Label(mContentView);
    message->setFrame(QRectF(kMargin, 0, textWidth, 10));
    message->setStringValue(mMessage);
    const qreal messageHeight = message->fittingHeight();
    auto *title = new platform::Label(mContentView);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setFrame(QRectF(kMargin, 0, textWidth, 10));
    title->setStringValue(mTitle);
    const qreal titleHeight = title->fittingHeight();
    // Bottom to top: buttons, message, title.
    message->setFrame(QRectF(kMargin, kButtonHeight + 16, textWidth, messageHeight));
    title->setFrame(QRectF(kMargin, kButtonHeight + 16 + messageHeight + 6, textWidth, titleHeight));
    for (platform::View *view : mContentView->subviews())
        view->show();
    return { std::max(textWidth, buttonsWidth), kButtonHeight + 16 + messageHeight + 6 + titleHeight };
}

void KLCustomAlertUIHandler::runModal()
{
    QDialog *window = makeWindow(QSize(400, 120));
    const QSizeF content = fillContent(400);
    const QSize size(int(std::max(400.0, content.width() + 24)), int(content.height() + 40));
    window->resize(size);
    mContentView->setGeometry(QRect(QPoint(0, 0), size));
    // Frames count from the bottom: move everything up by the margin.
    for (platform::View *view : mContentView->subviews())
        view->setFrame(view->frame().translated(0, 20));
    mRun = std::make_unique<KLModalRun>(*window);
    mRun->run();
}

void KLCustomAlertUIHandler::beginSheetModalForWindow(QWidget *parentWindow)
{
    QDialog *window = makeWindow(QSize(400, 140));
    const QSizeF content = fillContent(400);
    const QSize size(400, int(content.height() + 20));
    window->resize(size);
    mContentView->setGeometry(QRect(QPoint(0, 0), size));
    for (platform::View *view : mContentView->subviews())
        view->setFrame(view->frame().translated(0, 10));
    mSheetParent = parentWindow;
    KLSheet::beginSheet(*window, parentWindow, [this](int response) {
        if (mReported)
            return;
        mReported = true;
        didCloseAlert(response);
    });
}

platform::Button *KLCustomAlertUIHandler::buttonAtIndex(qint64 tag) const
{
    if (!mContentView)
        return nullptr;
    platform::Button *found = nullptr;
    for (QObject *child : mContentView->children())
        if (auto *button = qobject_cast<platform::Button *>(child); button && button->tag() == tag)
            found = button;
    return found;
}

QWidget *KLCustomAlertUIHandler::alertWindow() const
{
    return mAlertWindow;
}

void KLCustomAlertUIHandler::stopModal()
{
    if (mRun)
        mRun->end(0);
    else if (mAlertWindow)
        mAlertWindow->hide();
}

void KLCustomAlertUIHandler::endSheet()
{
    if (mSheetParent)
        KLSheet::endSheet(mSheetParent, 0);
}

void KLCustomAlertUIHandler::didExecuteAlertAction(qint64 index)
{
    if (mReported)
        return;
    if (mShouldDismissOnAlertAction) {
        mReported = true;
        if (mSheetParent)
            endSheet();
        else
            stopModal();
    }
    platform::dispatchMain([this, alive = std::weak_ptr<bool>(mAlive), index] {
        if (alive.lock())
            didCloseAlert(index);
    });
}

void KLCustomAlertUIHandler::didCloseAlert(qint64 index)
{
    if (mCompletionHandler)
        mCompletionHandler(index);
}
