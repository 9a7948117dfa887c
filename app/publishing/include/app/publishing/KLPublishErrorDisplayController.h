#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Responder.h"

#include <QList>
#include <QPointer>
#include <QTableWidget>
#include <QVariantMap>

class QDialog;
class QWidget;

namespace platform {
class Label;
} // namespace platform

// The error window of publishing: a title, a body text, the count of
// problems and a table of error details that a disclosure button shows and
// hides. Shown as a sheet on the main window, or run modal by the error list
// of subclasses.
//
// For a publish, the entries are the failures of the items of one upload
// ({kErrorDetails: the error, kRequestInfo: the item}); each row names the
// item and says why, in the site's own words.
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
    // Whether other items of the publish reached the site (so by default),
    // which the explanation says; set before initializeErrorDisplayWindowForSite().
    void setSomePublished(bool somePublished) { mSomePublished = somePublished; }
    // The headline, the explanation and the count for the site's failures.
    void initializeErrorDisplayWindowForSite(const QString &siteId);
    // Shows the window as the sheet of window, in place of a sheet it has.
    void displayErrorDisplaySheetForWindow(QWidget *window);
    const QString &siteId() const { return mSiteId; }
    QString titleText() const;
    QString bodyText() const;
    QString totalNumberOfProblemsString() const;
    // The value of a publish failure's cell: the "Description" column's text.
    QString descriptionOfRow(int row) const;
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
    QPointer<platform::Label> mTotalNumberOfProblemsString;
    QString mSiteId;
    QList<QVariantMap> mErrorDetailsArray;
    bool mShowsDetails = false;
    bool mSomePublished = true;
};
