/*
 * Reports the failed uploads to a site in a sheet with a title, a body, a count and a table that a
 * button folds out. The constructor builds the window once and ties its buttons to named actions.
 * The errors come in through setErrorDetailsArray, and initializeErrorDisplayWindowForSite then
 * writes the texts, so the array and mSomePublished have to be set before it for the count and the
 * body to fit. The table is filled only while it is unfolded; mShowsDetails keeps that state.
 */
#include "app/publishing/KLPublishErrorDisplayController.h"

#include "KLPublishingStrings.h"

#include "QFRequest/QFRequestCallback.h"
#include "app/publishing/KLErrorUtility.h"
#include "app/publishing/KLPublishUtility.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include "shared/ui/KLSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace {

constexpr int kWindowWidth = 480;
// The height while the table is folded away. The table lies directly below it, so unfolding is a
// matter of making the window taller.
constexpr int kWindowHeight = 150;
const QString kIconColumn = QStringLiteral("Icon");
const QString kDescriptionColumn = QStringLiteral("Description");

} // namespace

KLPublishErrorDisplayController::KLPublishErrorDisplayController()
{
    // The names have to match those given to setAction below, as the buttons find their handlers
    // by them.
    declareAction(QStringLiteral("displayErrorDetailsTableView:"), [this](QObject *) { displayErrorDetailsTableView(); });
    declareAction(QStringLiteral("OK:"), [this](QObject *) { OK(); });

    // The interface "PublishErrorDisplayWindow".
    mErrorDetailsWindow = new QDialog;
    mErrorDetailsWindow->setFixedSize(kWindowWidth, kWindowHeight);
    auto *content = new platform::View(mErrorDetailsWindow);
    content->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    mTitleTextView = new platform::Label(content);
    mTitleTextView->setGeometry(20, 16, kWindowWidth - 40, 20);
    mBodyTextView = new platform::Label(content);
    mBodyTextView->setGeometry(20, 40, kWindowWidth - 40, 40);
    mTotalNumberOfProblemsString = new platform::Label(content);
    mTotalNumberOfProblemsString->setGeometry(20, 82, kWindowWidth - 40, 18);
    mTableDisclosureButton = new platform::Button(content);
    mTableDisclosureButton->setButtonType(platform::Button::Type::PushOnPushOff);
    mTableDisclosureButton->setTitle(publishingString(QStringLiteral("Details")));
    mTableDisclosureButton->setGeometry(16, kWindowHeight - 44, 90, 28);
    mTableDisclosureButton->setTarget(this);
    mTableDisclosureButton->setAction(QStringLiteral("displayErrorDetailsTableView:"));
    auto *ok = new platform::Button(content);
    ok->setTitle(publishingString(QStringLiteral("OK")));
    ok->setGeometry(kWindowWidth - 96, kWindowHeight - 44, 80, 28);
    ok->setKeyEquivalent(QKeySequence(Qt::Key_Return));
    ok->setTarget(this);
    ok->setAction(QStringLiteral("OK:"));
    // A child of the window and not of the content view, which ends at kWindowHeight. At its place
    // from y = 150 down the table is outside the folded window.
    mErrorDetailsTableView = new QTableWidget(0, 2, mErrorDetailsWindow);
    mErrorDetailsTableView->setGeometry(20, kWindowHeight, kWindowWidth - 40, kDetailsHeight);
    mErrorDetailsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mErrorDetailsTableView->verticalHeader()->hide();
    mErrorDetailsTableView->setWordWrap(true);
    mErrorDetailsTableView->setShowGrid(false);
    mErrorDetailsTableView->setSelectionMode(QAbstractItemView::NoSelection);
    mErrorDetailsTableView->setFocusPolicy(Qt::NoFocus);
    // With word wrap on, a long message takes several lines, and the row has to grow with it to
    // show them.
    mErrorDetailsTableView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    mErrorDetailsTableView->horizontalHeader()->hide();
    // The icon gets 28 of the table's 440 points and the description stretches over the rest.
    mErrorDetailsTableView->setColumnWidth(0, 28);
    mErrorDetailsTableView->horizontalHeader()->setStretchLastSection(true);
    const QString columns[] = { kIconColumn, kDescriptionColumn };
    for (int column = 0; column < 2; ++column) {
        auto *header = new QTableWidgetItem;
        // The column's identifier goes into the item's user data and not into its text.
        header->setData(Qt::UserRole, columns[column]);
        mErrorDetailsTableView->setHorizontalHeaderItem(column, header);
    }
    mErrorDetailsTableView->hide();
}

KLPublishErrorDisplayController::~KLPublishErrorDisplayController()
{
    // Takes the labels, the buttons and the table along, as they are its children in Qt's object
    // tree.
    delete mErrorDetailsWindow;
}

void KLPublishErrorDisplayController::setErrorDetailsArray(const QList<QVariantMap> &errors)
{
    mErrorDetailsArray = errors;
    // While the table is folded the rows are left alone; displayErrorDetailsTableView fills them
    // when it opens. The count of problems is not renewed here.
    if (mShowsDetails)
        reloadData();
}

void KLPublishErrorDisplayController::reloadData()
{
    // Fewer rows than before drop the surplus items. The table owns its items and deletes the one
    // that setItem replaces, so repeated calls leave nothing behind.
    mErrorDetailsTableView->setRowCount(numberOfRowsInTableView());
    const QIcon alert = mErrorDetailsTableView->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        mErrorDetailsTableView->setItem(row, 0, new QTableWidgetItem(alert, QString()));
        mErrorDetailsTableView->setItem(row, 1, new QTableWidgetItem(descriptionOfRow(row)));
    }
}

QString KLPublishErrorDisplayController::descriptionOfRow(int row) const
{
    const QVariantMap &entry = mErrorDetailsArray.at(row);
    // An entry without an error gives a default one here, so the row is still made.
    const platform::Error error = entry.value(kErrorDetails).value<platform::Error>();
    QString message = error.localizedDescription();
    // The message depends on the site, which is why initializeErrorDisplayWindowForSite rebuilds
    // visible rows after it has changed mSiteId.
    KLErrorUtility::setUploadErrorMessage(message, error, mSiteId);
    // The item by its name where it has one: its key means nothing to the user.
    const QVariantMap item = entry.value(kRequestInfo).toMap();
    QString name = item.value(kPublishImageName).toString();
    // An item without a name falls back to its key, and one with neither shows the bare message.
    if (name.isEmpty())
        name = item.value(kPublishDocumentKey).toString();
    if (name.isEmpty())
        return message;
    // The three texts are put in by a single call, so a name that itself contains "%2" is not
    // taken for a placeholder.
    return QStringLiteral("“%1” %2 %3").arg(name, publishingString(QStringLiteral("Common string")), message);
}

void KLPublishErrorDisplayController::initializeErrorDisplayWindowForSite(const QString &siteId)
{
    mSiteId = siteId;
    // A site without a known name appears under its identifier.
    const QString site = KLPublishUtility::siteNameForSite(siteId).isEmpty() ? siteId : KLPublishUtility::siteNameForSite(siteId);
    // A site the tables do not know takes captures of any kind.
    QString type = KLPublishUtility::documentTypeSupprotedForSite(siteId);
    if (type.isEmpty())
        type = publishingString(QStringLiteral("imagesorvideos"));
    customizeErrorTitlestring(publishingString(QStringLiteral("Publish error title")).arg(type, site));
    // The body differs between a publish that failed in part and one where nothing went through.
    const QString body = mSomePublished ? QStringLiteral("Publish error body") : QStringLiteral("Publish error body none");
    customizeErrorBodyString(publishingString(body).arg(type, site));
    mTotalNumberOfProblemsString->setStringValue(totalNumberOfProblemsString());
    if (mShowsDetails)
        reloadData();
}

QString KLPublishErrorDisplayController::titleText() const
{
    return mTitleTextView->stringValue();
}

QString KLPublishErrorDisplayController::bodyText() const
{
    return mBodyTextView->stringValue();
}

QString KLPublishErrorDisplayController::totalNumberOfProblemsString() const
{
    // The singular is for exactly one error: 0 and 3 both take "Total problems".
    const QString key = mErrorDetailsArray.size() == 1 ? QStringLiteral("Total problem") : QStringLiteral("Total problems");
    return publishingString(key).arg(mErrorDetailsArray.size());
}

void KLPublishErrorDisplayController::displayErrorDisplaySheetForWindow(QWidget *window)
{
    // A sheet already on the window is ended as rejected first, to make room for this one.
    if (KLSheet::attachedSheet(window))
        KLSheet::endSheet(window, QDialog::Rejected);
    KLSheet::beginSheet(*mErrorDetailsWindow, window);
}

void KLPublishErrorDisplayController::displayErrorDetailsTableView()
{
    mShowsDetails = !mShowsDetails;
    // The table's height plus a margin of 20 points. The new height is reckoned from the current
    // one, so each unfolding must be matched by one folding to come back to 150.
    const int grow = kDetailsHeight + 20;
    const QSize size = mErrorDetailsWindow->size();
    mErrorDetailsWindow->setFixedSize(size.width(), size.height() + (mShowsDetails ? grow : -grow));
    mErrorDetailsTableView->setVisible(mShowsDetails);
    if (!mShowsDetails)
        return;
    // The errors may have changed while the table was folded, so the rows are built anew at each
    // opening.
    reloadData();
}

void KLPublishErrorDisplayController::customizeErrorTitlestring(const QString &title)
{
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    mTitleTextView->setFont(font);
    mTitleTextView->setTextColor(platform::SystemColors::labelColor());
    mTitleTextView->setStringValue(title);
}

void KLPublishErrorDisplayController::customizeErrorBodyString(const QString &body)
{
    QFont font = QApplication::font();
    font.setPointSizeF(11);
    mBodyTextView->setFont(font);
    mBodyTextView->setStringValue(body);
}

void KLPublishErrorDisplayController::OK()
{
    // The window is created without a parent, so one found here was given to it for the sheet.
    // Without it there is no sheet to end and the press does nothing.
    if (QWidget *owner = mErrorDetailsWindow->parentWidget())
        KLSheet::endSheet(owner, QDialog::Accepted);
}
