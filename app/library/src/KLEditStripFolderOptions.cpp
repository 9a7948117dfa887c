/*
 * Builds the strip's collection pop-up with its two arrows and keeps them in step with the
 * thumbnail browser. Choosing a menu item asks the browser to load that collection, and once the
 * browser reports its input collection as loaded, the menu is rebuilt. Every load and every change
 * of the active document revalidates the arrows through KLDocumentNavigation, and a click on an
 * arrow activates the document in the neighbouring row of the browser's model. The collectionKey
 * property ties a menu item to its collection, and mPreviouslySelectedCollection remembers the
 * item whose title the pop-up shows.
 */
#include "app/library/KLEditStripFolderOptions.h"

#include "KLLibraryDefaultsKeys.h"
#include "KLLibraryStrings.h"

#include "app/library/KLCollectionMenuEntries.h"
#include "app/library/KLDocumentNavigation.h"
#include "app/library/KLThumbnailListModel.h"
#include "app/library/KLThumbnailViewController.h"
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"

#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLCollection.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/ui/KLInterfaceImages.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

const char kIndentationProperty[] = "indentation";
const char kImageProperty[] = "imageName";
const char kAlternateImageProperty[] = "alternateImageName";

// The button's picture, and the alternate one while it is held down.
void setButtonImages(QToolButton *button, const QString &image, const QString &alternate)
{
    // The names are kept on the button because the handlers in navigationButton look them up at
    // each press and release, so the pictures can change without new connections.
    button->setProperty(kImageProperty, image);
    button->setProperty(kAlternateImageProperty, alternate);
    // A button that is held down while its state changes gets the alternate picture at once, not
    // only at the next press.
    button->setIcon(KLInterfaceImages::iconNamed(button->isDown() ? alternate : image));
}

// A button of the strip's arrows, named by its tool tip.
QToolButton *navigationButton(QWidget *parent, const char *nameKey)
{
    auto *button = new QToolButton(parent);
    button->setToolTip(libraryText(nameKey));
    button->setAccessibleName(button->toolTip());
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    QObject::connect(button, &QToolButton::pressed, button, [button] {
        button->setIcon(KLInterfaceImages::iconNamed(button->property(kAlternateImageProperty).toString()));
    });
    QObject::connect(button, &QToolButton::released, button, [button] {
        button->setIcon(KLInterfaceImages::iconNamed(button->property(kImageProperty).toString()));
    });
    return button;
}

// The widest the collection pop-up's title gets, in pixels.
constexpr int kCollectionTitleMaximumWidth = 160;

void markAsInput(QAction *item, bool input)
{
    // The input collection is told apart by its icon and an indentation of 0; the others have no
    // icon and an indentation of 1.
    item->setIcon(input ? KLInterfaceImages::iconNamed(QStringLiteral("Symbol")) : QIcon());
    item->setProperty(kIndentationProperty, input ? 0 : 1);
}

} // namespace

KLEditStripFolderOptions::KLEditStripFolderOptions(KLThumbnailViewController &browser, QWidget *bar)
    : mBrowser(browser)
{
    // The bar owns this view, and the view owns the buttons and the menu through Qt's parent
    // links, so nothing here is deleted by hand.
    mView = new QWidget(bar);
    auto *layout = new QHBoxLayout(mView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    mCollectionMenuPopUp = new QToolButton(mView);
    mCollectionMenuPopUp->setObjectName(QStringLiteral("KLCollectionMenuPopUp"));
    mCollectionMenuPopUp->setPopupMode(QToolButton::InstantPopup);
    mCollectionMenuPopUp->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mCollectionsMenu = new QMenu(mCollectionMenuPopUp);
    mCollectionMenuPopUp->setMenu(mCollectionsMenu);
    // Connected to the menu and not to its items, so items that reloadCollections adds later are
    // covered too.
    connect(mCollectionsMenu, &QMenu::triggered, this, &KLEditStripFolderOptions::changeCollection);
    layout->addWidget(mCollectionMenuPopUp);
    mPreviousDocument = navigationButton(mView, "Strip_Previous");
    connect(mPreviousDocument, &QToolButton::clicked, this, &KLEditStripFolderOptions::moveToPreviousDocument);
    layout->addWidget(mPreviousDocument);
    mNextDocument = navigationButton(mView, "Strip_Next");
    connect(mNextDocument, &QToolButton::clicked, this, &KLEditStripFolderOptions::moveToNextDocument);
    layout->addWidget(mNextDocument);
    mView->setVisible(false);

    // The browser loads other collections as well, and those leave the menu alone. The arrows are
    // checked after every load, because they depend on whether the loaded collection is the input
    // one.
    connect(&mBrowser, &KLBrowserViewController::collectionLoaded, this, [this](const QString &key) {
        if (key == mBrowser.inputCollectionKey()) {
            reloadCollections();
            setCollectionPopupTooltip(key);
        }
        validateNavigationControls();
    });
    mActiveDocumentObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kActiveDocumentChangedNotification, [this](const platform::Notification &) {
            // Runs directly when the notification comes on this object's thread and is queued to
            // that thread otherwise, as widgets may only be touched there.
            QMetaObject::invokeMethod(
                this, [this] { validateNavigationControls(); }, Qt::AutoConnection);
        });
    validateNavigationControls();
}

void KLEditStripFolderOptions::setShown(bool shown)
{
    mView->setVisible(shown);
}

void KLEditStripFolderOptions::setCollectionPopupTooltip(const QString &collectionKey)
{
    const KLCollection *collection = mBrowser.organizer().collectionsManager().collectionForKey(collectionKey);
    mCollectionMenuPopUp->setToolTip(
        collection ? KLCollectionMenuEntries::displayName(collection->collectionName()) : QString());
}

// A long name is cut short with an ellipsis, so that the search field beside
// the pop-up keeps its room; the tooltip tells the whole name.
void KLEditStripFolderOptions::showCollectionTitle(const QString &title)
{
    mCollectionMenuPopUp->setText(
        mCollectionMenuPopUp->fontMetrics().elidedText(title, Qt::ElideRight, kCollectionTitleMaximumWidth));
}

void KLEditStripFolderOptions::reloadCollections()
{
    // This deletes the old items, so mPreviouslySelectedCollection must be set again before it is
    // next used; selectInputCollectionItem does that at the end.
    mCollectionsMenu->clear();
    const QStringList displayed = KLUserDefaults::objectForKey(kDisplayedSmartCollectionsKey).toStringList();
    for (const KLCollectionMenuEntry &entry :
         KLCollectionMenuEntries::build(mBrowser.organizer().collectionsManager().collectionListForDisplay(), displayed)) {
        QAction *item = mCollectionsMenu->addAction(entry.title);
        if (entry.isHeader()) {
            // A header has a tag but no collectionKey, and since it is disabled it cannot be
            // chosen.
            item->setData(entry.headerTag);
            item->setEnabled(false);
            continue;
        }
        item->setCheckable(true);
        item->setProperty("collectionKey", entry.collectionKey);
        markAsInput(item, entry.collectionKey == mBrowser.inputCollectionKey());
    }
    selectInputCollectionItem();
}

void KLEditStripFolderOptions::selectInputCollectionItem()
{
    const QString input = mBrowser.inputCollectionKey();
    QAction *selected = nullptr;
    for (QAction *item : mCollectionsMenu->actions()) {
        if (item->property("collectionKey").toString() == input)
            selected = item;
    }
    // An empty menu gets one item for the input collection, titled with the bare key if the
    // collection is not found. If the menu has items but none for the input, the title is left
    // empty and no item is remembered.
    if (!selected && mCollectionsMenu->actions().isEmpty()) {
        const KLCollection *collection = mBrowser.organizer().collectionsManager().collectionForKey(input);
        selected = mCollectionsMenu->addAction(
            collection ? KLCollectionMenuEntries::displayName(collection->collectionName()) : input);
        selected->setProperty("collectionKey", input);
        markAsInput(selected, true);
    }
    showCollectionTitle(selected ? selected->text() : QString());
    mPreviouslySelectedCollection = selected;
}

void KLEditStripFolderOptions::changeCollection(QAction *item)
{
    const QString key = item->property("collectionKey").toString();
    if (key.isEmpty())
        return;
    const QString input = mBrowser.inputCollectionKey();
    // The item chosen before loses its check and its mark, unless it is the input collection,
    // which keeps its icon whatever is chosen.
    if (mPreviouslySelectedCollection && mPreviouslySelectedCollection->property("collectionKey") != input) {
        mPreviouslySelectedCollection->setChecked(false);
        markAsInput(mPreviouslySelectedCollection, false);
    }
    // Qt has already toggled the checkable item by the time this runs, so its state is set
    // outright: checked for another collection, unchecked for the input one, which its icon marks.
    item->setChecked(key != input);
    showCollectionTitle(item->text());
    mPreviouslySelectedCollection = item;
    // From here on only the copied key is used, not the item: should the load report the input
    // collection at once, reloadCollections will have deleted the item.
    mBrowser.loadSelectedCollection(key);
    setCollectionPopupTooltip(key);
}

void KLEditStripFolderOptions::validateNavigationControls()
{
    const QString &input = mBrowser.inputCollectionKey();
    // The arrows work only while the browser shows its input collection. Two empty keys would be
    // equal, so an empty input is ruled out first.
    const bool showsInput = !input.isEmpty() && input == mBrowser.datasourceCollectionKey();
    const qint64 index = activeDocumentIndex();
    const qint64 count = mBrowser.model().documentCount();
    mPreviousDocument->setEnabled(KLDocumentNavigation::isPreviousEnabled(showsInput, index, count));
    mNextDocument->setEnabled(KLDocumentNavigation::isNextEnabled(showsInput, index, count));
    // Comes after setEnabled, because the pictures are picked by isEnabled.
    setImagesForButtons();
}

void KLEditStripFolderOptions::setImagesForButtons()
{
    // A disabled arrow has one picture for both states, so a press would not change how it looks.
    if (mPreviousDocument->isEnabled())
        setButtonImages(mPreviousDocument, QStringLiteral("Previous_Normal"), QStringLiteral("Previous_Pressed"));
    else
        setButtonImages(mPreviousDocument, QStringLiteral("Previous_Inactive"), QStringLiteral("Previous_Inactive"));
    if (mNextDocument->isEnabled())
        setButtonImages(mNextDocument, QStringLiteral("Next_Normal"), QStringLiteral("Next_Pressed"));
    else
        setButtonImages(mNextDocument, QStringLiteral("Next_Inactive"), QStringLiteral("Next_Inactive"));
}

qint64 KLEditStripFolderOptions::activeDocumentIndex() const
{
    const KLEngine::Document active = KLEngine::sharedEngine().activeDocument();
    // -1 stands for no active document; KLDocumentNavigation then refuses the step back and leads
    // the step forward to row 0.
    return active ? mBrowser.model().rowOfDocument(active->documentKey()) : -1;
}

void KLEditStripFolderOptions::moveToPreviousDocument()
{
    // Row and count are read anew at the click, so the step does not rest on what was true when
    // the arrows were last validated.
    activateDocumentAt(KLDocumentNavigation::previousIndex(activeDocumentIndex(), mBrowser.model().documentCount()));
}

void KLEditStripFolderOptions::moveToNextDocument()
{
    activateDocumentAt(KLDocumentNavigation::nextIndex(activeDocumentIndex(), mBrowser.model().documentCount()));
}

void KLEditStripFolderOptions::activateDocumentAt(qint64 index)
{
    // The index is -1 when the model has no rows.
    if (index < 0 || !KLDocumentActiveAction::canExecute())
        return;
    const QString key = mBrowser.model().documentKeyAt(int(index));
    // A document that canEditDocument refuses is left alone without a message, and the active
    // document stays as it was.
    if (const KLOrganizerHandler::Document document = mBrowser.organizer().documentForKey(key);
        KLEditLayoutActivateAtcion::canEditDocument(document))
        KLDocumentActiveAction::executeActivateDocument(document);
}
