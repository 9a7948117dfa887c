/*
 * Builds the widgets of the built-in web browser and keeps their look in step with its state.
 * There are two separate widget trees, the tool strip and the browser view, which the owner can
 * place in different windows. Buttons send named actions to the owner, while the address field
 * reports through the callbacks onSubmit, onReloadStop and onSearchEngineChosen. Loading state and
 * window activity are remembered together, because the picture on the reload button depends on
 * both.
 */
#include "app/webcapture/KLWebBrowserInterface.h"

#include "KLWebCaptureStrings.h"

#include "app/ui/KLDrawCustomButtonCell.h"
#include "app/ui/KLRoundCorneredView.h"
#include "app/webcapture/KLBrowserAddress.h"
#include "app/webcapture/KLCustomWebView.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/ui/KLDrawCustomButton.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLProgressTextField.h"
#include "shared/values/KLValue.h"

#include "platform/ui/Button.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

constexpr int kButtonSize = 28;

QColor grey(qreal white)
{
    return QColor::fromRgbF(white, white, white, 1.0);
}

// The action is a name that the owner resolves, and the tip is a key for the localized strings. No
// picture is set here; setActiveImages gives the button one.
platform::Button *imageButton(QWidget *parent, platform::Responder &owner, const QString &action, const QString &tip)
{
    auto *button = new platform::Button(parent);
    button->setBordered(false);
    button->setImagePosition(platform::Button::ImagePosition::ImageOnly);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setTarget(&owner);
    button->setAction(action);
    button->setToolTip(localizedWebCaptureString(tip));
    return button;
}

// A drawn button with its title in the colours of the enabled and the
// disabled state.
KLDrawCustomButton *titledButton(QWidget *parent, platform::Responder &owner, const QString &action,
                                 const QString &title, const QColor &background, const QColor &text)
{
    auto *button = new KLDrawCustomButton({}, parent);
    auto cell = std::make_unique<KLDrawCustomButtonCell>();
    cell->setEnabledStateTextColor(text);
    // The colour is set on the cell before the button takes it over, as the local pointer is empty
    // after the move.
    cell->setDisabledStateTextColor(grey(0.375));
    button->setCell(std::move(cell));
    button->setBgColor(background);
    button->setAlignment(platform::TextAlignment::Center);
    button->setTitle(title);
    button->setTarget(&owner);
    button->setAction(action);
    button->setFixedSize(72, 24);
    return button;
}

QIcon pictureOf(const QString &name)
{
    return KLInterfaceImages::iconNamed(name);
}

} // namespace

KLWebBrowserInterface::KLWebBrowserInterface(platform::Responder &owner, std::unique_ptr<KLCustomWebView> webView,
                                             const QString &unavailableReason)
{
    // Both trees have to stand before the pictures are set, because setActiveImages reaches into
    // the buttons and the address field's actions without checking them.
    buildToolStrip(owner);
    buildBrowserView(owner, std::move(webView), unavailableReason);
    setActiveImages(true);
    setReloadStopState(kReloadState);
}

KLWebBrowserInterface::~KLWebBrowserInterface()
{
    // Whichever window holds them now, they go with the browser.
    delete mCustomView;
    // The child widgets go with it, the web view among them, as buildBrowserView made it a child.
    delete mBrowserView;
}

void KLWebBrowserInterface::buildToolStrip(platform::Responder &owner)
{
    mCustomView = new QWidget;
    mCustomView->setObjectName(QStringLiteral("WebBrowserToolStrip"));
    // A child widget does not paint its palette's window colour by itself; without this the strip
    // would show its parent's background.
    mCustomView->setAutoFillBackground(true);
    QPalette palette = mCustomView->palette();
    palette.setColor(QPalette::Window, KLValue::appWindowColor());
    // The page title reads light on the dark strip.
    palette.setColor(QPalette::WindowText, QColor::fromRgbF(0.6640625, 0.671875, 0.68359375, 1.0));
    mCustomView->setPalette(palette);
    auto *strip = new QHBoxLayout(mCustomView);
    strip->setContentsMargins(10, 6, 10, 6);
    strip->setSpacing(6);
    mPrevButton = imageButton(mCustomView, owner, QStringLiteral("goBack:"), QStringLiteral("BACK_TOOLTIP"));
    mNextButton = imageButton(mCustomView, owner, QStringLiteral("goForward:"), QStringLiteral("FORWARD_TOOLTIP"));
    strip->addWidget(mPrevButton);
    strip->addWidget(mNextButton);
    buildSearchField();
    // The address field and the page title share the free width 3 to 1, above their minimum widths
    // of 220 and 60: out of 400 pixels they get 300 and 100.
    strip->addWidget(mSearchFiled, 3);
    mUrlText = new QLabel(mCustomView);
    mUrlText->setObjectName(QStringLiteral("WebPageTitle"));
    mUrlText->setMinimumWidth(60);
    // The title comes from the page, so it is shown as plain text; a label left to detect the
    // format could draw tags in it as rich text.
    mUrlText->setTextFormat(Qt::PlainText);
    strip->addWidget(mUrlText, 1);
    mDOMCaptureButton = imageButton(mCustomView, owner, QStringLiteral("handleDOMObjectCapture:"), QStringLiteral("DOM_CAPTURE_TOOLTIP"));
    mSelectionCaptureButton = imageButton(mCustomView, owner, QStringLiteral("handleSelectionCapture:"),
                                          QStringLiteral("AREA_CAPTURE_TOOLTIP"));
    mWebPageCaptureButton = imageButton(mCustomView, owner, QStringLiteral("handleWebPageCapture:"),
                                        QStringLiteral("PAGE_CAPTURE_TOOLTIP"));
    mExportWebPaePDFButton = imageButton(mCustomView, owner, QStringLiteral("exportWebPageAsPDF:"), QStringLiteral("PDF_EXPORT_TOOLTIP"));
    // Named for the tour, which points at them.
    mDOMCaptureButton->setObjectName(QStringLiteral("WebDOMCaptureButton"));
    mSelectionCaptureButton->setObjectName(QStringLiteral("WebAreaCaptureButton"));
    mWebPageCaptureButton->setObjectName(QStringLiteral("WebPageCaptureButton"));
    mExportWebPaePDFButton->setObjectName(QStringLiteral("WebPDFButton"));
    // The order of captureButtons is the order on the strip.
    for (platform::Button *button : captureButtons())
        strip->addWidget(button);
    strip->addSpacing(8);
    mDoneButton = titledButton(mCustomView, owner, QStringLiteral("done:"), localizedWebCaptureString(QStringLiteral("Exit")),
                               grey(0.23828125), grey(0.6509803921568628));
    mDoneButton->setObjectName(QStringLiteral("WebExitButton"));
    QFont exitFont = mDoneButton->font();
    exitFont.setPointSize(13);
    mDoneButton->setFont(exitFont);
    strip->addWidget(mDoneButton);
}

// Sets up the address field with the search menu at its front and the reload or stop button at its
// end. The callbacks are looked up when an event arrives, so the owner can set them after
// construction, and an unset one is skipped.
void KLWebBrowserInterface::buildSearchField()
{
    mSearchFiled = new KLProgressTextField(mCustomView);
    mSearchFiled->setObjectName(QStringLiteral("WebAddressField"));
    mSearchFiled->setMinimumWidth(220);
    mSearchMenu = new QMenu(mSearchFiled);
    for (int engine : { KLBrowserAddress::kGoogle, KLBrowserAddress::kYahoo, KLBrowserAddress::kBing }) {
        QAction *item = mSearchMenu->addAction(KLBrowserAddress::searchEngineName(engine));
        item->setCheckable(true);
        // checkSearchEngine finds the item again by this number.
        item->setData(engine);
        // A click switches the item's own check mark by itself; checkSearchEngine is what leaves
        // the mark on a single engine.
        QObject::connect(item, &QAction::triggered, mSearchFiled, [this, engine] {
            if (onSearchEngineChosen)
                onSearchEngineChosen(engine);
        });
    }
    mSearchMenuButton = mSearchFiled->addAction(pictureOf(QStringLiteral("SearchMenu")), QLineEdit::LeadingPosition);
    mSearchMenuButton->setToolTip(localizedWebCaptureString(QStringLiteral("SEARCH_MENU_TOOLTIP")));
    // The menu opens at the field's lower left corner. popup returns at once, so the handler does
    // not wait for a choice.
    QObject::connect(mSearchMenuButton, &QAction::triggered, mSearchFiled,
                     [this] { mSearchMenu->popup(mSearchFiled->mapToGlobal(QPoint(0, mSearchFiled->height()))); });
    mReloadStopButton = mSearchFiled->addAction(pictureOf(QStringLiteral("Refresh")), QLineEdit::TrailingPosition);
    QObject::connect(mReloadStopButton, &QAction::triggered, mSearchFiled, [this] {
        // The state is read at the click, so the owner learns whether the button stood for reload
        // or for stop at that moment.
        if (onReloadStop)
            onReloadStop(mReloadStopState);
    });
    QObject::connect(mSearchFiled, &QLineEdit::returnPressed, mSearchFiled, [this] {
        if (onSubmit)
            onSubmit();
    });
    QFont placeholderFont = mSearchFiled->font();
    placeholderFont.setPointSize(12);
    // The font applies to typed addresses as well as to the placeholder, while the grey below
    // colours the placeholder alone.
    mSearchFiled->setFont(placeholderFont);
    QPalette palette = mSearchFiled->palette();
    palette.setColor(QPalette::PlaceholderText, grey(0.502));
    mSearchFiled->setPalette(palette);
}

// Puts the scope bar above the page. A null webView means the engine cannot run here, and a label
// with the reason takes the page's place; the scope bar exists in both cases.
void KLWebBrowserInterface::buildBrowserView(platform::Responder &owner, std::unique_ptr<KLCustomWebView> webView,
                                             const QString &unavailableReason)
{
    mBrowserView = new QWidget;
    mBrowserView->setObjectName(QStringLiteral("WebBrowserView"));
    auto *column = new QVBoxLayout(mBrowserView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildScopeBar(owner);
    column->addWidget(mScopeBar);
    if (webView) {
        // Ownership passes from the unique_ptr to Qt's parent and child tree, so mWebView must not
        // be deleted on its own while it stays in the view.
        mWebView = webView.release();
        mWebView->setParent(mBrowserView);
        column->addWidget(mWebView, 1);
        return;
    }
    auto *reason = new QLabel(formattedWebCaptureString(QStringLiteral("WEB_ENGINE_UNAVAILABLE"),
                                                        { KLAppInfo::appName(), unavailableReason }),
                              mBrowserView);
    reason->setObjectName(QStringLiteral("WebEngineUnavailable"));
    reason->setAlignment(Qt::AlignCenter);
    reason->setWordWrap(true);
    column->addWidget(reason, 1);
}

// Creates the bar with its text and the cancel and snap buttons. mBrowserView has to exist
// already, since it becomes the parent.
void KLWebBrowserInterface::buildScopeBar(platform::Responder &owner)
{
    mScopeBar = new KLRoundCorneredView({}, mBrowserView);
    mScopeBar->setObjectName(QStringLiteral("WebCaptureScopeBar"));
    mScopeBar->setBackgroundColor(KLValue::appWindowColor());
    mScopeBar->setDeactiveBackgroundColor(KLValue::appDeactiveStateColor());
    mScopeBar->setRoundCorners(6, 4);
    // The bar starts closed in two ways, with no height and hidden; both have to be undone before
    // it can be seen.
    mScopeBar->setMaximumHeight(0);
    mScopeBar->hide();
    auto *row = new QHBoxLayout(mScopeBar);
    row->setContentsMargins(12, 5, 12, 5);
    mScopeBarText = new QLabel(mScopeBar);
    row->addWidget(mScopeBarText, 1);
    const QColor titles = QColor::fromRgbF(0.6640625, 0.671875, 0.68359375, 1.0);
    mCancelButton = titledButton(mScopeBar, owner, QStringLiteral("cancelCapture:"), localizedWebCaptureString(QStringLiteral("CANCEL")),
                                 grey(0.2734375), titles);
    mSnapButton = titledButton(mScopeBar, owner, QStringLiteral("capture:"), localizedWebCaptureString(QStringLiteral("Snap_Button_Title")),
                               grey(0.2734375), titles);
    mSnapButton->setDisabledStateBGColor(grey(0.1953125));
    row->addWidget(mCancelButton);
    row->addWidget(mSnapButton);
}

// One list serves both the building of the strip and setCaptureButtonsEnabled, so a button added
// here is placed and switched with the others. Its pictures are named separately in
// setActiveImages.
QList<platform::Button *> KLWebBrowserInterface::captureButtons() const
{
    return { mDOMCaptureButton, mSelectionCaptureButton, mWebPageCaptureButton, mExportWebPaePDFButton };
}

// Keeps the state for the click handler and for setActiveImages, then picks the picture from state
// and window activity: loading in an inactive window gives "Cancel_Normal_Deactive", an idle page
// in an active one gives "Refresh".
void KLWebBrowserInterface::setReloadStopState(int state)
{
    mReloadStopState = state;
    const bool stop = state == kStopState;
    const QString image = stop ? QStringLiteral("Cancel_Normal") : QStringLiteral("Refresh");
    mReloadStopButton->setIcon(pictureOf(mIsActive ? image : image + QStringLiteral("_Deactive")));
    mReloadStopButton->setToolTip(localizedWebCaptureString(stop ? QStringLiteral("STOP_LOADING_TOOLTIP")
                                                                 : QStringLiteral("RELOAD_PAGE_TOOLTIP")));
}

void KLWebBrowserInterface::checkSearchEngine(int engine)
{
    for (QAction *item : mSearchMenu->actions())
        item->setChecked(item->data().toInt() == engine);
}

void KLWebBrowserInterface::setPlaceHolderString(const QString &placeholder)
{
    // A placeholder shows just in an empty field, so the text in it is dropped first.
    mSearchFiled->clear();
    mSearchFiled->setPlaceholderText(placeholder);
}

void KLWebBrowserInterface::setActiveImages(bool active)
{
    // Set before the pictures, because setReloadStopState at the end reads it.
    mIsActive = active;
    const QString suffix = active ? QString() : QStringLiteral("_Deactive");
    const QList<QPair<platform::Button *, QString>> pictures { { mPrevButton, QStringLiteral("Previous") },
                                                               { mNextButton, QStringLiteral("Next") },
                                                               { mDOMCaptureButton, QStringLiteral("DOM") },
                                                               { mSelectionCaptureButton, QStringLiteral("Area") },
                                                               { mWebPageCaptureButton, QStringLiteral("Snap_Image") },
                                                               { mExportWebPaePDFButton, QStringLiteral("PDF") } };
    // The suffix is added to the base name: "Previous" becomes "Previous_Deactive" in an inactive
    // window. A picture is needed under both names.
    for (const auto &[button, name] : pictures)
        button->setImage(KLInterfaceImages::imageNamed(name + suffix));
    mSearchMenuButton->setIcon(pictureOf(QStringLiteral("SearchMenu") + suffix));
    // The state is passed back unchanged; the call is made to draw the button again for the new
    // activity.
    setReloadStopState(mReloadStopState);
}

// Covers the four capture and export buttons; back and forward are switched through
// setNavigationEnabled.
void KLWebBrowserInterface::setCaptureButtonsEnabled(bool enabled)
{
    for (platform::Button *button : captureButtons())
        button->setEnabled(enabled);
}

void KLWebBrowserInterface::setNavigationEnabled(bool back, bool forward)
{
    mPrevButton->setEnabled(back);
    mNextButton->setEnabled(forward);
}

void KLWebBrowserInterface::setScopeBarText(const QString &text)
{
    // Changes the text alone; a closed scope bar stays closed.
    mScopeBarText->setText(text);
}
