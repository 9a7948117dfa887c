#include "app/publishing/KLPublishErrorDisplayController.h"

#include "shared/ui/KLSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SystemColors.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>

namespace {

constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 150;

} // namespace

KLPublishErrorDisplayController::KLPublishErrorDisplayController()
{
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
    mBodyTextView->setGeometry(20, 40, kWindowWidth - 40, 44);
    mTableDisclosureButton = new platform::Button(content);
    mTableDisclosureButton->setButtonType(platform::Button::Type::PushOnPushOff);
    mTableDisclosureButton->setTitle(QStringLiteral("Details"));
    mTableDisclosureButton->setGeometry(16, kWindowHeight - 44, 90, 28);
    mTableDisclosureButton->setTarget(this);
    mTableDisclosureButton->setAction(QStringLiteral("displayErrorDetailsTableView:"));
    auto *ok = new platform::Button(content);
    ok->setTitle(QStringLiteral("OK"));
    ok->setGeometry(kWindowWidth - 96, kWindowHeight - 44, 80, 28);
    ok->setKeyEquivalent(QKeySequence(Qt::Key_Return));
    ok->setTarget(this);
    ok->setAction(QStringLiteral("OK:"));
    mErrorDetailsTableView = new QTableWidget(0, 2, mErrorDetailsWindow);
    mErrorDetailsTableView->setGeometry(20, kWindowHeight, kWindowWidth - 40, kDetailsHeight);
    mErrorDetailsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mErrorDetailsTableView->verticalHeader()->hide();
    mErrorDetailsTableView->setWordWrap(true);
    mErrorDetailsTableView->hide();
}

KLPublishErrorDisplayController::~KLPublishErrorDisplayController()
{
    delete mErrorDetailsWindow;
}

void KLPublishErrorDisplayController::setErrorDetailsArray(const QList<QVariantMap> &errors)
{
    mErrorDetailsArray = errors;
    if (mShowsDetails)
        reloadData();
}

void KLPublishErrorDisplayController::reloadData()
{
    mErrorDetailsTableView->setRowCount(numberOfRowsInTableView());
}

void KLPublishErrorDisplayController::displayErrorDetailsTableView()
{
    mShowsDetails = !mShowsDetails;
    const int grow = kDetailsHeight + 20;
    const QSize size = mErrorDetailsWindow->size();
    mErrorDetailsWindow->setFixedSize(size.width(), size.height() + (mShowsDetails ? grow : -grow));
    mErrorDetailsTableView->setVisible(mShowsDetails);
    if (!mShowsDetails)
        return;
    reloadData();
    mErrorDetailsTableView->setFocus();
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
    if (QWidget *owner = mErrorDetailsWindow->parentWidget())
        KLSheet::endSheet(owner, QDialog::Accepted);
}
