#pragma once

#include "platform/ui/Responder.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <memory>

class KLModalRun;
class QDialog;

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// An alert window made in code: a title, a message and push buttons in a row
// at the bottom right (the first added rightmost, with Return; the cancel
// button leftmost, tag −1, with Escape), run modal for the whole program or
// as a sheet on a window. The completion handler is told the tag of the
// button that ended it, once: −2 when the window was closed.
class KLCustomAlertUIHandler : public platform::Responder
{
public:
    using CompletionHandler = std::function<void(qint64 index)>;

    static constexpr qint64 kCancelTag = -1;
    static constexpr qint64 kClosedTag = -2;

    KLCustomAlertUIHandler(const QString &title, const QString &message);
    ~KLCustomAlertUIHandler() override;

    void addButtonWithTitle(const QString &title);
    void addCancelButtonWithTitle(const QString &title);
    void setCompletionHandler(CompletionHandler handler) { mCompletionHandler = std::move(handler); }
    // Whether a button click also takes the window down (yes at first).
    bool shouldDismissOnAlertAction() const { return mShouldDismissOnAlertAction; }
    void setShouldDismissOnAlertAction(bool dismiss) { mShouldDismissOnAlertAction = dismiss; }

    // Returns when the run has stopped.
    void runModal();
    // Returns at once.
    void beginSheetModalForWindow(QWidget *window);

    // A push button with the title and tag = identifier in the window's
    // content, at the position (bottom-left corner), 28 points high and at
    // least 80 wide; identifier 0 gets Return. The index is not used.
    QRectF addButtonWithTitle(const QString &title, QWidget *window, qint64 index, qint64 identifier,
                              const QPointF &position);
    // The last button of the content whose tag is the value; null when none.
    platform::Button *buttonAtIndex(qint64 tag) const;

    void stopModal();
    void endSheet();
    QWidget *alertWindow() const;
    // A button ended the alert (or the window was closed: kClosedTag).
    void didExecuteAlertAction(qint64 index);

private:
    // Fills the window's content; its overall size.
    QSizeF fillContent(qreal width);
    QDialog *makeWindow(const QSize &size);
    void didCloseAlert(qint64 index);

    QString mTitle;
    QString mMessage;
    QStringList mButtonTitles;
    QString mCancelButtonTitle;
    CompletionHandler mCompletionHandler;
    bool mShouldDismissOnAlertAction = true;
    bool mReported = false;
    QPointer<QDialog> mAlertWindow;
    QPointer<platform::View> mContentView;
    QPointer<QWidget> mSheetParent;
    std::unique_ptr<KLModalRun> mRun;
    // Calls queued for later do nothing once the handler has gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
