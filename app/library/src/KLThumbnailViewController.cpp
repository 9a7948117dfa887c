/*
 * Builds and runs the thumbnail browser: the top bar with search and sorting, the grid of cells,
 * the bottom bar with the zoom, and the overlay button, preview and menus around them. One view
 * serves two placements, a wrapping grid and a one-row strip, and setPlacement switches between
 * them. The model, the selection and the commands on documents come from the base class; the
 * widgets' signals are led to them, and changes in the model come back to refresh the placeholder,
 * the buttons and the overlay. The cell size follows from the view's size, the placement and the
 * zoom slider, which is where the zoom factor is kept.
 */
#include "app/library/KLThumbnailViewController.h"

#include "KLLibraryStrings.h"

#include "KLThumbnailItemDelegate.h"
#include "app/library/KLBrowserContextMenuChoice.h"
#include "app/library/KLBrowserPlaceholder.h"
#include "app/library/KLBrowserShareMenus.h"
#include "app/library/KLEditStripFolderOptions.h"
#include "app/library/KLOverlayView.h"
#include "app/library/KLQuickPreviewPopover.h"
#include "app/library/KLSearchFieldBackground.h"
#include "app/library/KLThumbnailCollectionView.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailLoader.h"
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"
#include "app/mainwindow/KLThumbnailBrowser.h"
#include "app/menus/KLMenuServices.h"
#include "app/publishing/KLSendToAppList.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/values/KLValue.h"

#include "platform/system/Workspace.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

Q_LOGGING_CATEGORY(lcBrowser, "pixmosa.app.library")

namespace {

// Holds whether deleting from the trash asks first. A missing value means that it does.
const QString kEmptyTrashShowMessageKey = QStringLiteral("EmptyTrashShowMessage");
// How long the preview waits after the grid was scrolled to its document, before it is placed
// beside the cell.
constexpr int kQuickPreviewDelayMs = 320;
// The top bar's margins: at its ends, and above and below its controls.
constexpr int kTopBarMargin = 8;
constexpr int kTopBarSpacing = 6;

// The context object bounds the life of the connection: once it is destroyed, the action no longer
// runs code that uses it.
QAction *addAction(QMenu *menu, const char *key, QObject *context, std::function<void()> run, bool enabled = true)
{
    QAction *action = menu->addAction(libraryText(key));
    QObject::connect(action, &QAction::triggered, context, std::move(run));
    action->setEnabled(enabled);
    return action;
}

} // namespace

KLThumbnailViewController::KLThumbnailViewController(KLOrganizerHandler &organizer, QObject *parent)
    : KLBrowserViewController(organizer, parent)
{
    // Comes first, since the connections below need the label and the buttons it makes.
    buildView();
    connect(this, &KLBrowserViewController::countLineChanged, mFileCount, &QLabel::setText);
    connect(this, &KLBrowserViewController::collectionLoaded, this, [this] {
        // Whether the create-new cell belongs here depends on the type of the collection, so it is
        // decided again after each load.
        updateEmptyCell();
        mSortPopUp->setEnabled(model().documentCount() > 0);
        closeQuickPreview();
        hideOrShowOverlayView();
    });
    // Documents that come or go change the placeholder, the sort pop-up, the
    // empty-trash button and the create-new button.
    const auto documentsChanged = [this] {
        updatePlaceholder();
        mSortPopUp->setEnabled(model().documentCount() > 0);
        updateEmptyTrashButton();
        hideOrShowOverlayView();
    };
    // The model answers a reload with row changes or with a reset, so all three signals are needed
    // to catch it.
    connect(&model(), &QAbstractItemModel::rowsInserted, this, documentsChanged);
    connect(&model(), &QAbstractItemModel::rowsRemoved, this, documentsChanged);
    connect(&model(), &QAbstractItemModel::modelReset, this, documentsChanged);
}

KLThumbnailViewController::~KLThumbnailViewController() = default;

void KLThumbnailViewController::setFolderOptionsMenu(bool show)
{
    // While the folder options are shown, the bar's right end keeps room for the tray button as
    // well.
    mFolderOptions->setShown(show);
    const int trailing = kTopBarMargin + (show ? KLThumbnailBrowser::kTrayButtonSpace : 0);
    mTopBarLayout->setContentsMargins(kTopBarMargin, kTopBarSpacing, trailing, kTopBarSpacing);
}

QWidget *KLThumbnailViewController::view() const
{
    return mView.get();
}

// --- Views ------------------------------------------------------------------------------------------------------

void KLThumbnailViewController::buildView()
{
    // The root widget has to exist first, as the bars and the grid are made as its children. The
    // controller owns it through mView, and the raw pointers to widgets below it are good for as
    // long as it lives.
    mView = std::make_unique<QWidget>();
    mView->setObjectName(QStringLiteral("KLThumbnailBrowser"));
    mView->setAutoFillBackground(true);
    QPalette colours = mView->palette();
    colours.setColor(QPalette::Window, KLValue::layoutSidebarBackgroundColor());
    colours.setColor(QPalette::WindowText, Qt::white);
    mView->setPalette(colours);
    auto *layout = new QVBoxLayout(mView.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());
    mCollectionView = new KLThumbnailCollectionView(mView.get());
    mCollectionView->setAccessibleName(libraryText("Captures_List"));
    // The model goes in before the selection model: setModel gives a view a selection model of its
    // own, which would replace the shared one if the order were turned round.
    mCollectionView->setModel(&model());
    mCollectionView->setSelectionModel(&selectionModel());
    setBrowserView(mCollectionView);
    // The same handler serves both stages of a drop: with perform false it just answers whether
    // the files would be taken, with true it takes them.
    mCollectionView->setFileDropHandler([this](const QDropEvent &event, bool perform) {
        return perform ? performFileDrop(event.mimeData(), event.possibleActions(), event.source())
                       : canAcceptFileDrop(event.mimeData(), event.source());
    });
    layout->addWidget(mCollectionView, 1);
    layout->addWidget(buildBottomBar());
    mQuickPreview = new KLQuickPreviewPopover(mView.get());

    connect(mCollectionView, &KLThumbnailCollectionView::documentDoubleClicked, this,
            &KLThumbnailViewController::didDoubleClick);
    connect(mCollectionView, &KLThumbnailCollectionView::emptyCellClicked, this,
            &KLThumbnailViewController::createBlankDocumentRequested);
    // A child of the grid, so its geometry is in the grid's coordinates. A click on it asks for
    // the same blank document as a click on the create-new cell.
    mOverlayView = new KLOverlayView(mCollectionView);
    connect(mOverlayView, &KLOverlayView::clicked, this, &KLThumbnailViewController::createBlankDocumentRequested);
    connect(mCollectionView, &KLThumbnailCollectionView::contextMenuRequested, this,
            [this](int row, const QPoint &position) {
                // No menu is a valid answer; the right click then does nothing.
                if (QMenu *menu = contextMenuForRow(row))
                    menu->popup(position);
            });
    connect(mCollectionView, &KLThumbnailCollectionView::deleteRequested, this, [this](bool option) {
        // The key press comes straight from the grid, so the rule that greys out the menu item is
        // asked here too.
        if (isCommandEnabled(KLBrowserCommand::Delete))
            deleteItems(option);
    });
    connect(mCollectionView, &KLThumbnailCollectionView::quickPreviewRequested, this,
            &KLThumbnailViewController::showQuickPreview);
    connect(mCollectionView, &KLThumbnailCollectionView::quickPreviewCloseRequested, this,
            &KLThumbnailViewController::closeQuickPreview);
    connect(mCollectionView, &KLThumbnailCollectionView::visibleDocumentsChanged, this,
            &KLThumbnailViewController::visibleDocumentsChanged);
    // The placement comes last, because it touches the zoom controls, the slider and the overlay,
    // and works out the first cell size from them.
    declareGridCommands();
    setPlacement(KLBrowserLayout::Organizer);
}

// Pairs the grid's named actions with what they run and with the test that enables them. The test
// is asked when it is needed rather than stored, so it follows the current selection and
// collection.
void KLThumbnailViewController::declareGridCommands()
{
    const std::tuple<const char *, KLBrowserCommand, std::function<void()>> commands[] = {
        { "cut:", KLBrowserCommand::Cut, [this] { cutItems(); } },
        { "copy:", KLBrowserCommand::Copy, [this] { copyItems(); } },
        { "paste:", KLBrowserCommand::Paste, [this] { pasteItems(); } },
        { "delete:", KLBrowserCommand::Delete, [this] { deleteItems(false); } },
        { "duplicate:", KLBrowserCommand::Duplicate, [this] { duplicateItems(); } },
        { "selectAll:", KLBrowserCommand::SelectAll, [this] { selectAllItems(); } },
        { "invertSelection:", KLBrowserCommand::InvertSelection, [this] { invertSelectionItems(); } },
        { "undo:", KLBrowserCommand::Undo, [this] { performUndo(); } },
        { "redo:", KLBrowserCommand::Redo, [this] { performRedo(); } },
    };
    // Before C++20 a lambda can't capture a structured binding by its name, hence the copy in
    // command = command; the menus below do the same with their tags.
    for (const auto &[action, command, run] : commands)
        mCollectionView->declareCommand(QString::fromLatin1(action), run,
                                        [this, command = command] { return isCommandEnabled(command); });
    // The keyboard's way to what a double-click does.
    mCollectionView->declareCommand(
        QStringLiteral("openDocument:"), [this] { openChosenDocument(); },
        [this] { return !mTrashSelected && !selectedDocumentKeys().isEmpty(); });
}

QWidget *KLThumbnailViewController::buildTopBar()
{
    auto *bar = new QWidget(mView.get());
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(kTopBarMargin, kTopBarSpacing, kTopBarMargin, kTopBarSpacing);
    mTopBarLayout = layout;
    mFolderOptions = std::make_unique<KLEditStripFolderOptions>(*this, bar);
    layout->addWidget(mFolderOptions->view());

    auto *options = new QToolButton(bar);
    options->setText(QStringLiteral("⌕"));
    options->setAccessibleName(libraryText("Search_Options"));
    options->setPopupMode(QToolButton::InstantPopup);
    auto *optionsMenu = new QMenu(options);
    auto *optionGroup = new QActionGroup(optionsMenu);
    const std::pair<int, const char *> optionItems[] = { { 0, "Search_All" }, { 1, "Search_Name" }, { 2, "Search_Title" }, { 3, "Search_URL" }, { 4, "Search_Notes" }, { 5, "Search_Tag" } };
    // The items exclude one another through the action group, and the first one starts checked.
    // Choosing another passes on the text already typed along with the tag. The field is made
    // further down, which is fine because it is read on the click and not here.
    for (const auto &[tag, key] : optionItems) {
        QAction *action = optionsMenu->addAction(libraryText(key));
        action->setCheckable(true);
        action->setChecked(tag == 0);
        optionGroup->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, tag = tag] { setSearchMenuOptionTag(tag, mSearchField->text()); });
    }
    options->setMenu(optionsMenu);
    layout->addWidget(options);

    layout->addWidget(buildSearchField(bar), 1);

    mSortPopUp = new QToolButton(bar);
    mSortPopUp->setText(libraryText("Sort_By"));
    mSortPopUp->setPopupMode(QToolButton::InstantPopup);
    buildSortMenu();
    mSortPopUp->setMenu(mSortMenu);
    layout->addWidget(mSortPopUp);

    mEmptyTrashButton = new QToolButton(bar);
    mEmptyTrashButton->setObjectName(QStringLiteral("KLEmptyTrashButton"));
    mEmptyTrashButton->setText(libraryText("Menu_EmptyTrash"));
    // Hidden until doTrashRelatedChanges finds that the trash is shown.
    mEmptyTrashButton->hide();
    connect(mEmptyTrashButton, &QToolButton::clicked, this,
            [this] { confirmTrashDeletion([this] { emptyTrash(); }); });
    layout->addWidget(mEmptyTrashButton);
    return bar;
}

QWidget *KLThumbnailViewController::buildSearchField(QWidget *bar)
{
    auto *background = new KLBrowserSearchFieldView(bar);
    background->setFixedHeight(32);
    auto *layout = new QHBoxLayout(background);
    layout->setContentsMargins(12, 5, 12, 4);
    mSearchField = new QLineEdit(background);
    mSearchField->setObjectName(QStringLiteral("KLSearchField"));
    mSearchField->setPlaceholderText(libraryText("Search"));
    mSearchField->setAccessibleName(libraryText("Search"));
    mSearchField->setClearButtonEnabled(true);
    mSearchField->setFrame(false);
    QPalette colours = mSearchField->palette();
    // A transparent base lets the background widget around the field show through.
    colours.setColor(QPalette::Base, Qt::transparent);
    colours.setColor(QPalette::Text, Qt::white);
    mSearchField->setPalette(colours);
    // Typing drives the search, which is why code that empties the field for other reasons blocks
    // the field's signals first.
    connect(mSearchField, &QLineEdit::textChanged, this, &KLThumbnailViewController::searchDocument);
    layout->addWidget(mSearchField);
    background->followFocusOf(mSearchField);
    return background;
}

// Fields and orders share one menu without action groups. Each action carries its tag as data, and
// the orders are marked with a property, which is how updateSortChecks tells the two kinds apart.
void KLThumbnailViewController::buildSortMenu()
{
    mSortMenu = new QMenu(mSortPopUp);
    const std::pair<qint64, const char *> fields[] = { { 0, "Sort_Date" }, { 1, "Sort_Name" } };
    for (const auto &[tag, key] : fields) {
        QAction *action = mSortMenu->addAction(libraryText(key));
        action->setCheckable(true);
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag = tag] { sortByField(tag); });
    }
    mSortMenu->addSeparator();
    const std::pair<qint64, const char *> orders[] = { { kSortOrderAscending, "Sort_Ascending" },
                                                       { 26, "Sort_Descending" } };
    for (const auto &[tag, key] : orders) {
        QAction *action = mSortMenu->addAction(libraryText(key));
        action->setCheckable(true);
        action->setData(tag);
        action->setProperty("order", true);
        connect(action, &QAction::triggered, this, [this, tag = tag] { sortByOrder(tag); });
    }
    // A click toggles a checkable action by itself, even when it was the current choice. Setting
    // the checks from the stored criteria before the menu is shown puts that right.
    connect(mSortMenu, &QMenu::aboutToShow, this, &KLThumbnailViewController::updateSortChecks);
}

void KLThumbnailViewController::updateSortChecks()
{
    const QVariantMap criteria = organizer().collectionsManager().sortCriteriaInfo();
    for (QAction *action : mSortMenu->actions()) {
        const QString key = action->property("order").toBool() ? kSortOrderKey : kSortFieldKey;
        // A separator has no data, which reads as 0 and would match the tag of the date field, so
        // separators are left out. Criteria without a stored field read as 0 too and check the
        // date.
        action->setChecked(!action->isSeparator() && action->data().toLongLong() == criteria.value(key).toLongLong());
    }
}

QWidget *KLThumbnailViewController::buildBottomBar()
{
    auto *bar = new QWidget(mView.get());
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 2, 8, 4);
    mFileCount = new QLabel(bar);
    mFileCount->setObjectName(QStringLiteral("KLFileCount"));
    mFileCount->setAlignment(Qt::AlignCenter);
    QFont small = mFileCount->font();
    small.setPointSizeF(9);
    mFileCount->setFont(small);
    layout->addWidget(mFileCount, 1);

    // The slider and its two buttons sit in a widget of their own, so that a placement can hide
    // them together while the count line stays.
    mZoomControls = new QWidget(bar);
    auto *zoomLayout = new QHBoxLayout(mZoomControls);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    const auto zoomButton = [this](int tag, const char *tip, const QString &glyph) {
        auto *button = new QToolButton(mZoomControls);
        button->setText(glyph);
        button->setToolTip(libraryText(tip));
        button->setAccessibleName(button->toolTip());
        button->setAutoRaise(true);
        // A button doesn't set the size itself. It goes through setZoomFactor, so the slider moves
        // along with it.
        connect(button, &QToolButton::clicked, this,
                [this, tag] { setZoomFactor(KLThumbnailLayout::zoomFactorForButtonTag(tag)); });
        return button;
    };
    zoomLayout->addWidget(zoomButton(0, "Zoom_Small", QStringLiteral("▫")));
    mZoomSlider = new QSlider(Qt::Horizontal, mZoomControls);
    mZoomSlider->setRange(0, 100);
    // Set before the signal is connected below, so that this first value doesn't set off a size
    // calculation while the views are still being built.
    mZoomSlider->setValue(30);
    mZoomSlider->setFixedWidth(120);
    mZoomSlider->setAccessibleName(libraryText("Zoom_Slider"));
    connect(mZoomSlider, &QSlider::valueChanged, this, [this](int value) { setZoomFactor(value / 100.0); });
    zoomLayout->addWidget(mZoomSlider);
    zoomLayout->addWidget(zoomButton(1, "Zoom_Large", QStringLiteral("◻")));
    layout->addWidget(mZoomControls);
    return bar;
}

// --- Placement and zoom -----------------------------------------------------------------------------------------

void KLThumbnailViewController::setPlacement(KLBrowserLayout layout)
{
    // Stored first, since the cell size and the create-new cell worked out further down both read
    // it. The strip is a single row that scrolls sideways, the other placement wraps and scrolls
    // down.
    mLayout = layout;
    const bool strip = layout == KLBrowserLayout::Edit;
    // In the strip a double-click makes the document the active one instead of asking for it to be
    // opened; openDocumentLater reads this switch.
    setEnableActiveDocumentChange(strip);
    mCollectionView->setFlow(QListView::LeftToRight);
    mCollectionView->setWrapping(!strip);
    mCollectionView->setVerticalScrollBarPolicy(strip ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    mCollectionView->setHorizontalScrollBarPolicy(strip ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    mZoomControls->setVisible(!strip);
    // The slider keeps its position through a change of placement. At 30 the zoom value is 30 in
    // the organizer and 1.0 in the strip, and back in the organizer it is 30 again.
    mZoomValue = KLThumbnailLayout::zoomValueForFactor(zoomFactor(), layout);
    updateItemSize();
    updateEmptyCell();
}

void KLThumbnailViewController::setEmptyDocumentCreationEnabled(bool enabled)
{
    mEmptyDocumentCreation = enabled;
    updateEmptyCell();
}

void KLThumbnailViewController::setZoomFactor(double factor)
{
    // Rounded, not cut off: 0.29 * 100 is slightly less than 29 in a double, and cutting it to 28
    // would move the slider away from the value it has just reported. Factors outside 0 to 1 end
    // at the slider's limits, so 1.4 gives 100.
    const int value = static_cast<int>(std::lround(std::clamp(factor, 0.0, 1.0) * 100));
    // A factor of 0.456 with the slider at 30 moves it to 46. Its signal calls this method with
    // 0.46, the values agree, and that inner call sets the size. The outer one has nothing left to
    // do.
    if (mZoomSlider->value() != value) {
        mZoomSlider->setValue(value); // comes back here through valueChanged
        return;
    }
    mZoomValue = KLThumbnailLayout::zoomValueForFactor(value / 100.0, mLayout);
    updateItemSize();
}

double KLThumbnailViewController::zoomFactor() const
{
    return mZoomSlider->value() / 100.0;
}

// setPlacement sets the same visibility, so whichever of the two is called last decides.
void KLThumbnailViewController::setHiddenZoomControls(bool hidden)
{
    mZoomControls->setHidden(hidden);
}

// Called again whenever the visible documents change, so an unchanged size returns early instead
// of laying out the grid anew. Sizes are cut to whole pixels before they are compared.
void KLThumbnailViewController::updateItemSize()
{
    const QSize area = mView->size();
    const QSizeF size = KLThumbnailLayout::itemSize(mLayout, QSizeF(area), mZoomValue);
    const QSize item(static_cast<int>(size.width()), static_cast<int>(size.height()));
    if (item == mCollectionView->itemSize())
        return;
    const QSize picture = KLThumbnailItemDelegate::pictureBoxOf(QRectF(QPointF(), QSizeF(item))).size().toSize();
    // Set before the cells grow, so that pictures asked for during the new layout already have the
    // right size. The picture box is scaled by the screen's pixel ratio and rounded up to one of
    // the loader's sizes: a box of 100 by 80 at ratio 2 needs 200 and takes the first size that is
    // not smaller.
    model().setThumbnailPixelSize(KLThumbnailLoader::pixelSizeFor(picture, mCollectionView->devicePixelRatioF()));
    mCollectionView->setItemSize(item);
}

KLThumbnailLayout::EmptyCellFacts KLThumbnailViewController::emptyCellFacts() const
{
    const QString key = datasourceCollectionKey();
    KLThumbnailLayout::EmptyCellFacts facts;
    facts.creationEnabled = mEmptyDocumentCreation;
    facts.layout = mLayout;
    facts.collectionType = organizer().collectionTypeForKey(key);
    // An empty key means no collection. Without the check it would count as the default collection
    // whenever that key is empty too.
    facts.isDefaultImageCollection = !key.isEmpty() && key == organizer().collectionsManager().defaultCollectionKey();
    facts.isVideoLibraryCollection
        = !key.isEmpty() && key == organizer().collectionsManager().defaultVideoCollectionKey();
    return facts;
}

void KLThumbnailViewController::updateEmptyCell()
{
    const KLThumbnailLayout::EmptyCellFacts facts = emptyCellFacts();
    // Both rules must agree. A user collection passes both, the default image collection needs the
    // library type for the second, and the video library fails it.
    model().setShowsEmptyCell(KLThumbnailLayout::hasEmptyDocumentPosition(facts)
                              && KLThumbnailLayout::showsEmptyDocumentCell(facts));
    hideOrShowOverlayView();
}

void KLThumbnailViewController::visibleDocumentsChanged()
{
    // Cells that scrolled out of view no longer need their pictures, so their pending decodes are
    // cancelled and make way for the visible ones. If such a cell comes back, reading its picture
    // asks for it again.
    thumbnailLoader().retainOnly(mCollectionView->visibleDocumentKeys());
    // A resized view also changes which documents are visible, and the cell size depends on the
    // view's size.
    updateItemSize();
    hideOrShowOverlayView();
}

void KLThumbnailViewController::setBrowserShown(bool shown)
{
    mBrowserShown = shown;
    hideOrShowOverlayView();
}

// The row count already includes the create-new cell, which the first condition makes sure of. The
// overlay is wanted when the cells with their spacing are wider than the viewport.
bool KLThumbnailViewController::shouldEnableOverlayView() const
{
    return model().showsEmptyCell()
        && KLThumbnailLayout::shouldEnableOverlayView(emptyCellFacts(), model().rowCount(),
                                                      mCollectionView->itemSize().width(),
                                                      mCollectionView->viewport()->width());
}

// A partly visible cell counts as visible. The last document is at documents - 1, not at the last
// row, which the create-new cell may hold. An empty collection gives false.
bool KLThumbnailViewController::isLastDocumentVisible() const
{
    const int documents = model().documentCount();
    return documents > 0
        && mCollectionView->visualRect(model().index(documents - 1)).intersects(mCollectionView->viewport()->rect());
}

// The button stands at the strip's right end, one item wide, while the cell
// it stands for is out of view. The cells end where it begins, so that it
// covers none of them and the last one scrolls into view whole.
void KLThumbnailViewController::hideOrShowOverlayView()
{
    const bool shown = mLayout == KLBrowserLayout::Edit && mBrowserShown && shouldEnableOverlayView()
        && !isLastDocumentVisible();
    const int width = shown ? std::min(mCollectionView->width(), mCollectionView->gridSize().width()) : 0;
    // Set before the viewport's geometry is read, because the button is placed by where the
    // viewport ends. A width of 0 gives the room back to the cells when the button is hidden.
    mCollectionView->setTrailingSpace(width);
    if (shown) {
        const QRect area = mCollectionView->viewport()->geometry();
        // QRect::right() is the last pixel inside, so a viewport 800 wide that starts at 0 has its
        // right at 799 and the button starts at 800.
        mOverlayView->setGeometry(area.right() + 1, area.top(), width, area.height());
        mOverlayView->raise();
    }
    mOverlayView->setVisible(shown);
}

// --- Collections ------------------------------------------------------------------------------------------------

void KLThumbnailViewController::loadInputCollection(const QString &collectionKey)
{
    KLBrowserViewController::loadInputCollection(collectionKey);
    // After the base class has loaded the collection: the trash state decides whether names can be
    // edited, and the search text of the previous collection is cleared.
    doTrashRelatedChanges(collectionKey);
}

void KLThumbnailViewController::loadSelectedCollection(const QString &collectionKey)
{
    KLBrowserViewController::loadSelectedCollection(collectionKey);
    doTrashRelatedChanges(collectionKey);
}

void KLThumbnailViewController::unload()
{
    closeQuickPreview();
    mOverlayView->hide();
    if (!isSearching())
        return;
    // Emptying the field would otherwise report a text change and start a search for nothing; the
    // search is ended explicitly by cancelSearch instead.
    const QSignalBlocker quiet(mSearchField);
    mSearchField->clear();
    cancelSearch();
}

void KLThumbnailViewController::doTrashRelatedChanges(const QString &collectionKey)
{
    // A collection counts as trash if it is the trash itself or lies directly in it. Just one
    // level is looked at.
    const QString parent = organizer().parentCollectionKeyForCollectionKey(collectionKey);
    mTrashSelected = organizer().collectionTypeForKey(collectionKey) == kTrashCollectionType
        || (!parent.isEmpty() && organizer().collectionTypeForKey(parent) == kTrashCollectionType);
    // In the trash, names can't be edited; the model then leaves out the editable flag and refuses
    // setData.
    model().setEditable(!mTrashSelected);
    updateEmptyTrashButton();
    // The collection has just been loaded, and a reported text change would send an empty search
    // after it.
    const QSignalBlocker quiet(mSearchField);
    mSearchField->clear();
    mSearchField->clearFocus();
}

void KLThumbnailViewController::updateEmptyTrashButton()
{
    mEmptyTrashButton->setVisible(mTrashSelected);
    // The button can be shown and still be disabled: an empty trash has nothing to delete.
    mEmptyTrashButton->setEnabled(mTrashSelected && organizer().collectionsManager().areDocumentsInTrash());
}

void KLThumbnailViewController::showPlaceholder(bool show)
{
    // The wish is remembered apart from the display, so that the placeholder goes when the first
    // document arrives and returns when the last one leaves, without a new call.
    mPlaceholderWanted = show;
    updatePlaceholder();
}

void KLThumbnailViewController::updatePlaceholder()
{
    const bool shown = mPlaceholderWanted && model().documentCount() == 0;
    if (shown && !mPlaceholder) {
        mPlaceholder = new KLBrowserPlaceholder(mCollectionView);
        mPlaceholder->show();
        mPlaceholder->raise();
    } else if (!shown && mPlaceholder) {
        delete mPlaceholder;
        // Cleared because the pointer is also the sign that a placeholder exists; the next call
        // tests it.
        mPlaceholder = nullptr;
    }
}

// --- Opening and scrolling --------------------------------------------------------------------------------------

void KLThumbnailViewController::didDoubleClick(int row)
{
    // The create-new cell asked for its blank document on the first click.
    const QString key = model().documentKeyAt(row);
    if (!key.isEmpty())
        openDocumentLater(key);
}

void KLThumbnailViewController::openChosenDocument()
{
    // With several documents selected, the first one is opened.
    const QStringList selected = selectedDocumentKeys();
    if (!selected.isEmpty())
        openDocumentLater(selected.first());
}

void KLThumbnailViewController::openDocumentLater(const QString &key)
{
    if (!KLActionItemValidator::actionItemValidator()->shouldValidateActionItems())
        return;
    // After the events of the click or key that asked for it.
    QMetaObject::invokeMethod(
        this,
        [this, key] {
            // The collection a document is opened from becomes the input collection. Search
            // results are no such collection, so during a search the input collection stays as it
            // was.
            if (!isSearching()) {
                adoptDatasourceAsInputCollection();
                mFolderOptions->reloadCollections();
            }
            // The document is looked up by its key now, not when the click came, since the
            // collection may have changed in between. Outside the strip a document in the trash
            // isn't opened.
            if (enableActiveDocumentChange()) {
                if (const KLOrganizerHandler::Document document = model().document(key);
                    KLEditLayoutActivateAtcion::canEditDocument(document))
                    KLDocumentActiveAction::executeActivateDocument(document);
            } else if (!mTrashSelected) {
                Q_EMIT documentOpenRequested(key);
            }
        },
        Qt::QueuedConnection);
}

// Returns whether the grid really moved, which it tells by comparing the scroll bars before and
// after. A row that was already in view gives false, as does a negative row, which is what
// rowOfDocument returns for a document that isn't listed.
bool KLThumbnailViewController::scrollToRow(int row)
{
    if (row < 0)
        return false;
    const auto position = [this] {
        return QPoint(mCollectionView->horizontalScrollBar()->value(), mCollectionView->verticalScrollBar()->value());
    };
    const QPoint before = position();
    mCollectionView->scrollTo(model().index(row));
    return position() != before;
}

bool KLThumbnailViewController::scrollIndexToVisible()
{
    const QStringList selected = selectedDocumentKeys();
    return !selected.isEmpty() && scrollToRow(model().rowOfDocument(selected.first()));
}

// Follows the last selected document, where scrollIndexToVisible follows the first.
void KLThumbnailViewController::scrollToSelectedDocument()
{
    const QStringList selected = selectedDocumentKeys();
    if (!selected.isEmpty())
        scrollToRow(model().rowOfDocument(selected.last()));
}

// --- Quick preview ----------------------------------------------------------------------------------------------

void KLThumbnailViewController::showQuickPreview()
{
    const QStringList selected = selectedDocumentKeys();
    const KLOrganizerHandler::Document document
        = selected.isEmpty() ? nullptr : organizer().documentForKey(selected.first());
    // Makes the command a toggle: asking again for the document already shown closes the preview,
    // and so does an empty selection.
    if (!document || document->documentKey() == mQuickPreview->documentKey()) {
        closeQuickPreview();
        return;
    }
    // Scrolled first, because the preview is placed by the position of the cell, and the result
    // decides whether that has to wait.
    const bool scrolled = scrollToRow(model().rowOfDocument(document->documentKey()));
    QImage picture = document->thumbnailWithPixelSize(640);
    if (picture.isNull())
        picture = KLDocument::notAvailableImage();
    mQuickPreview->setDocument(document->documentKey(), document->documentName(), picture,
                               document->documentMediaType() != 0);
    const QString key = document->documentKey();
    const auto place = [this, key] {
        // This may run after the delay. By then the document may have left the list or the preview
        // may show another one, so both are checked and the row is looked up again.
        const int row = model().rowOfDocument(key);
        if (row < 0 || mQuickPreview->documentKey() != key)
            return;
        const QRect item = mCollectionView->visualRect(model().index(row));
        // visualRect is in the viewport's coordinates, while the preview is placed in those of the
        // screen.
        mQuickPreview->showBeside(QRect(mCollectionView->viewport()->mapToGlobal(item.topLeft()), item.size()));
    };
    // Without scrolling the cell is already at its place, and the preview appears at once.
    if (scrolled)
        QTimer::singleShot(kQuickPreviewDelayMs, this, place);
    else
        place();
}

void KLThumbnailViewController::closeQuickPreview()
{
    mQuickPreview->reset();
    mCollectionView->resetSpaceKeyCount();
}

// --- Context menus ----------------------------------------------------------------------------------------------

QMenu *KLThumbnailViewController::contextMenuForRow(int row)
{
    // Gathers what is known about the click and leaves the choice of menu to
    // KLBrowserContextMenuChoice. The menu returned belongs to this controller and is deleted at
    // the next call that builds one, so callers just pop it up. No menu gives null.
    KLBrowserRightClick click;
    click.allowed = true;
    // With 5 documents the create-new cell is row 5 and counts as background, like a click beside
    // the cells.
    click.onItem = row >= 0 && row < model().documentCount();
    click.trashShown = mTrashSelected;
    click.documentCount = model().documentCount();
    click.layout = mLayout;
    for (const KLOrganizerHandler::Document &document : organizer().documentsForKeys(selectedDocumentKeys()))
        click.selectedMediaTypes.append(document->documentMediaType());
    click.sendToOffered = KLMenuServices::shouldShowSendToMenuItem(false, click.selectedMediaTypes,
                                                                   KLVideoSendToAppList::sendToAppList()->count());
    const KLBrowserMenuChoice choice = KLBrowserContextMenuChoice::choose(click);
    if (choice.menu == KLBrowserContextMenu::None)
        return nullptr;
    // The previous menu is kept until now, so its actions stay valid after it has closed.
    delete mContextMenu;
    mContextMenu = new QMenu(mView.get());
    mContextMenu->setObjectName(QStringLiteral("KLBrowserContextMenu"));
    mContextMenu->setProperty("menuKind", static_cast<int>(choice.menu));
    switch (choice.menu) {
    case KLBrowserContextMenu::Trash:
        addTrashActions(mContextMenu);
        break;
    case KLBrowserContextMenu::Background:
    case KLBrowserContextMenu::BackgroundEmpty:
        addAction(
            mContextMenu, "Menu_SelectAll", this, [this] { selectAllItems(); },
            isCommandEnabled(KLBrowserCommand::SelectAll));
        break;
    case KLBrowserContextMenu::Video:
    case KLBrowserContextMenu::VideoWithoutSendTo:
    case KLBrowserContextMenu::VideoOrganizer:
    case KLBrowserContextMenu::VideoOrganizerWithoutSendTo:
        addItemActions(mContextMenu, true);
        break;
    default:
        addItemActions(mContextMenu, false);
        break;
    }
    // Sharing needs documents to act on in normal use, so the trash and background menus go
    // without these items.
    if (choice.menu != KLBrowserContextMenu::Trash && choice.menu != KLBrowserContextMenu::Background
        && choice.menu != KLBrowserContextMenu::BackgroundEmpty) {
        // The kinds without Send To still get the share menus, just without that entry.
        const bool sendTo = choice.menu != KLBrowserContextMenu::GenericSelectionWithoutSendTo
            && choice.menu != KLBrowserContextMenu::VideoWithoutSendTo
            && choice.menu != KLBrowserContextMenu::VideoOrganizerWithoutSendTo;
        (new KLBrowserShareMenus(*mContextMenu, selectedDocumentKeys()))->addItems(sendTo, choice.showsSaveToLocation);
    }
    return mContextMenu;
}

void KLThumbnailViewController::addItemActions(QMenu *menu, bool video)
{
    // Opening and adding clips act on the selection as it was when the menu was built. The other
    // actions read the selection when they run.
    const QStringList selected = selectedDocumentKeys();
    addAction(menu, "Menu_Open", this, [this, selected] {
        if (!selected.isEmpty())
            Q_EMIT documentOpenRequested(selected.first());
    });
    addAction(menu, "Menu_QuickPreview", this, [this] { showQuickPreview(); });
    addAction(
        menu, "Menu_Rename", this,
        [this] {
            // Enabled for a single selected document whose name may be edited. The count is
            // checked again when the action runs, since the selection may have changed since then.
            const QModelIndexList rows = selectionModel().selectedIndexes();
            if (rows.size() == 1)
                mCollectionView->edit(rows.first());
        },
        selected.size() == 1 && isEditable());
    menu->addSeparator();
    addAction(
        menu, "Menu_Cut", this, [this] { cutItems(); }, isCommandEnabled(KLBrowserCommand::Cut));
    addAction(
        menu, "Menu_Copy", this, [this] { copyItems(); }, isCommandEnabled(KLBrowserCommand::Copy));
    addAction(
        menu, "Menu_Delete", this, [this] { deleteItems(false); }, isCommandEnabled(KLBrowserCommand::Delete));
    addAction(
        menu, "Menu_MoveToTrash", this, [this] { deleteItems(true); }, !selected.isEmpty());
    menu->addSeparator();
    addAction(menu, "Menu_Reveal", this, [this] { revealSelectedInFileManager(); });
    if (video) {
        menu->addSeparator();
        const std::pair<int, const char *> clips[]
            = { { 112, "Menu_AddClipBefore" }, { 113, "Menu_AddClipAfter" }, { 114, "Menu_AddClipToEnd" } };
        // The code is passed on unchanged with the selected keys; what it means is up to the
        // receiver of the signal.
        for (const auto &[code, key] : clips)
            addAction(menu, key, this, [this, selected, code = code] { Q_EMIT addClipsRequested(selected, code); });
    }
}

void KLThumbnailViewController::addTrashActions(QMenu *menu)
{
    // Restoring runs at once, as nothing is lost by it. The two deletions go through
    // confirmTrashDeletion.
    const bool hasSelection = !selectedDocumentKeys().isEmpty();
    addAction(
        menu, "Menu_Restore", this, [this] { restoreSelectedFromTrash(); }, hasSelection);
    addAction(
        menu, "Menu_DeleteForGood", this, [this] { confirmTrashDeletion([this] { deleteSelectedFromTrash(); }); },
        hasSelection);
    addAction(
        menu, "Menu_EmptyTrash", this, [this] { confirmTrashDeletion([this] { emptyTrash(); }); },
        isCommandEnabled(KLBrowserCommand::EmptyTrash));
}

// Runs the action at once if the question was switched off, otherwise after the user agrees. The
// call blocks while the box is open, and on Cancel the action doesn't run.
void KLThumbnailViewController::confirmTrashDeletion(const std::function<void()> &action)
{
    const QVariant show = KLUserDefaults::objectForKey(kEmptyTrashShowMessageKey);
    // Just a stored false skips the question. A value that was never stored is invalid and doesn't
    // count as one.
    if (show.isValid() && !show.toBool()) {
        action();
        return;
    }
    QMessageBox box(QMessageBox::Warning, QString(), libraryText("Trash_Confirm"), QMessageBox::Ok | QMessageBox::Cancel,
                    mView->window());
    box.setWindowModality(Qt::WindowModal);
    auto *suppress = new QCheckBox(libraryText("Do_Not_Ask"), &box);
    box.setCheckBox(suppress);
    if (box.exec() != QMessageBox::Ok)
        return;
    // Read after Ok, so ticking the box and then cancelling changes nothing. The check box belongs
    // to the message box, which is still alive here.
    if (suppress->isChecked())
        KLUserDefaults::setBool(false, kEmptyTrashShowMessageKey);
    action();
}

void KLThumbnailViewController::revealSelectedInFileManager()
{
    const QStringList selected = selectedDocumentKeys();
    if (selected.isEmpty())
        return;
    // Opens the folder that holds the first selected document, not the document: for /a/b/Shot.x
    // that is /a/b. If it fails, a warning is logged and the user isn't told.
    if (const KLOrganizerHandler::Document document = organizer().documentForKey(selected.first()))
        if (const platform::Error error = platform::Workspace::shared().openURL(
                QUrl::fromLocalFile(QFileInfo(document->documentPath()).absolutePath())))
            qCWarning(lcBrowser) << "cannot show the document's folder:" << error.localizedDescription();
}
