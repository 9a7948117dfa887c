#pragma once

#include "platform/ui/Responder.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class QDialog;
class QTableWidget;

namespace platform {
class Button;
class Label;
} // namespace platform

// The error window of publishing: a title, a body text and a table of error
// details that a disclosure button shows and hides. Shown as a sheet on the
// main window, or run modal by the error list of subclasses.
class KLPublishErrorDisplayController : public platform::Responder
{
public:
    KLPublishErrorDisplayController();
    ~KLPublishErrorDisplayController() override;

    QDialog *errorDetailsWindow() const { return mErrorDetailsWindow; }
    QTableWidget *errorDetailsTableView() const { return mErrorDetailsTableView; }
    platform::Button *tableDisclosureButton() const { return mTableDisclosureButton; }
    // One dictionary per row.
    void setErrorDetailsArray(const QList<QVariantMap> &errors);
    const QList<QVariantMap> &errorDetailsArray() const { return mErrorDetailsArray; }
    int numberOfRowsInTableView() const { return int(mErrorDetailsArray.size()); }

    // Shows the details (every odd call), growing the window downwards by the
    // table's height + 20 points, or hides them again (every even call).
    void displayErrorDetailsTableView();
    bool showsDetails() const { return mShowsDetails; }
    // The title in black in the 12-point system font; the body in the
    // 11-point one.
    void customizeErrorTitlestring(const QString &title);
    void customizeErrorBodyString(const QString &body);
    // Ends the window's sheet on the main window.
    virtual void OK();

protected:
    // Fills the table from the error entries.
    virtual void reloadData();

    static constexpr int kDetailsHeight = 140;

private:
    QPointer<QDialog> mErrorDetailsWindow;
    QPointer<QTableWidget> mErrorDetailsTableView;
    QPointer<platform::Button> mTableDisclosureButton;
    QPointer<platform::Label> mTitleTextView;
    QPointer<platform::Label> mBodyTextView;
    QList<QVariantMap> mErrorDetailsArray;
    bool mShowsDetails = false;
};
