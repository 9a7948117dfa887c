#pragma once

#include "platform/foundation/ClockTicker.h"
#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class KLDocument;
class KLTokenFieldView;
class QComboBox;
class QCompleter;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

// The key of loadInfo's indices (its collection is under kCollectionKey).
inline const QString kSelectionIndexSet = QStringLiteral("kSelectionIndexSet");
// The usage event of an edit of a document's notes.
inline const QString kCountlyInfoNotesUpdated = QStringLiteral(" Info-Description-Updated");

// The information panel of the main window's side bar: the details of the
// selected documents (name, type, title, tags, notes, the creation date, the
// pixel size, the size on disk, where each was shared to, with a copy button
// for each stored upload link), of which name, type, title, tags and notes
// are edited in place and written to the library. The image and video
// panels add their own rows; KLInfoFactory picks one for a selection.
//
// An edit belongs to the documents it was typed for: the edited flags are
// cleared whenever other documents are shown and after every write, so a
// field is never written over documents the user did not edit it for. A
// write that fails for some documents of a multiple selection tells the
// user which were left unchanged.
class KLBaseInfoController
{
public:
    using Document = std::shared_ptr<KLDocument>;

    virtual ~KLBaseInfoController();
    KLBaseInfoController(const KLBaseInfoController &) = delete;
    KLBaseInfoController &operator=(const KLBaseInfoController &) = delete;

    QWidget *infoView() const { return mInformationView; }
    void addToContainerView(QWidget *container, bool isToolPositionLeft);
    // Shows the documents (none: the empty state) of the collection.
    void loadInformationForDocuments(const QList<Document> &documents, const QString &collectionKey);
    // Writes the pending edits to the shown documents.
    void saveInfo();
    // Renames the document; a refusal is shown and the stored name comes back.
    void editTitleOfDocumentTo(const QString &name, const Document &document);
    // Counts an edit of the notes as a usage event.
    void didChangeDocument();
    // Shows the documents at the indices (kSelectionIndexSet, a list of
    // numbers) of the collection (kCollectionKey) and writes what is pending
    // when that is one document.
    void loadInfo(const QVariantMap &info);
    QRectF layoutFrame() const;
    bool areMultipleItemsSelected() const { return mDocList.size() > 1; }
    bool isTrashSelected() const;
    const QList<Document> &shownDocuments() const { return mPrevDocList; }

    // The fields, for the layouts' tests and the tutorial.
    QLineEdit *nameField() const { return mDocumentName; }
    QComboBox *typePopUp() const { return mDocumentType; }
    QLineEdit *titleField() const { return mDocumentTitle; }
    KLTokenFieldView *tagsField() const { return mDocuemntTags; }
    QPlainTextEdit *notesView() const { return mDocumentDescription; }
    QLabel *dateField() const { return mDateField; }
    QLabel *sizeField() const { return mSizeField; }
    QLabel *fileSizeField() const { return mFileSizeField; }
    QTableWidget *sharedByTable() const { return mDocumentSharedBy; }

    // "999 B", "1.5 MB": units of 1000.
    static QString readableStringForFileSizeInBytes(qint64 bytes);
    static qint64 sizeOnDisk(const Document &document);
    // The library's tags that begin with typed, compared without regard to
    // case and accents, in the library's order.
    static QStringList tagCompletions(const QStringList &allTags, const QString &typed);
    QCompleter *tagCompleter() const { return mTagCompleter; }
    // The tags field's height: 19 with no tokens, else the estimated lines
    // (at most 5 shown) by 14, plus 1. A single token stays on one line the
    // first time when firstLineEditing is set, which is then cleared.
    // cellHeight gives the field's height for its tokens within a height.
    static int tagsFieldHeight(int tokenCount, qreal lineWidth, qreal fieldWidth, bool &firstLineEditing,
                               const std::function<int(int)> &cellHeight);

protected:
    // Tags are offered on clock.
    explicit KLBaseInfoController(platform::Clock &clock);

    // Builds the rows (the panel's own after the shared ones).
    void buildView();
    virtual void addOwnRows(QFormLayout *form) = 0;
    virtual void setInfoForDocument(const Document &document);
    virtual void clearOwnRows() = 0;
    virtual void fillOwnRows(const Document &document) = 0;
    // The text of share code 0.
    virtual QString draggedOutText() const = 0;
    virtual void writeOwnFields() {}
    // A change of the active document's content; the image panel only
    // shows its size again.
    virtual void docContentUpdated() { updateSize(); }
    // After the tags of document were written to the library.
    virtual void didWriteTags(const Document &document) { static_cast<void>(document); }
    // The shown document has been loaded (its size may be known only now).
    virtual void documentDidLoad(const Document &document) { static_cast<void>(document); }
    // Stores the active document's pixel size in its record and, when it is
    // the one shown, shows it with its size on disk.
    void updateSize();
    void showSize(const Document &document, QSizeF size);
    // Runs work on the main thread while the panel lives: now when called
    // there, queued otherwise.
    void onMainThread(std::function<void()> work);
    // Runs work on the main thread later, while the panel lives.
    void onMainThreadLater(std::function<void()> work);
    // Writes one text field to every shown document whose stored value
    // differs; the failures are reported together.
    void writeField(bool &edited, const QString &fieldName, QLineEdit *field,
                    const std::function<QString(const Document &)> &stored,
                    const std::function<int(const Document &)> &write);
    void reportPartialWrite(const QString &fieldName, const QStringList &failedNames) const;
    void clearEditedFlags();
    bool isShowingOneDocument() const { return mPrevDocList.size() == 1; }
    QLabel *addValueRow(QFormLayout *form, const QString &labelKey);
    static QString localized(const QString &key);

    QPointer<QWidget> mInformationView;
    QLineEdit *mDocumentName = nullptr;
    QComboBox *mDocumentType = nullptr;
    QLineEdit *mDocumentTitle = nullptr;
    KLTokenFieldView *mDocuemntTags = nullptr;
    QPlainTextEdit *mDocumentDescription = nullptr;
    QLabel *mDateField = nullptr;
    QLabel *mSizeField = nullptr;
    QLabel *mFileSizeField = nullptr;
    QTableWidget *mDocumentSharedBy = nullptr;
    QVariantList mSharedByInfo;
    QString mCollectionKey;
    QList<Document> mDocList;
    QList<Document> mPrevDocList;
    Document mPreviousActivedocument;
    bool mTitleIsUpdated = false;
    bool mTagsIsUpdated = false;
    bool mDescriptionIsUpdated = false;
    bool mNameIsUpdated = false;
    bool mTypeIsUpdated = false;
    bool mFilling = false;
    bool mTagFirstLineEditing = true;
    // Work queued for the main thread runs only while the panel lives.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);

private:
    void showSharedBy(const Document &document);
    void resizeTagsField();
    void copyUploadURL(qint64 code);
    void writeType();
    void setEditable(bool editable);
    void showMultipleSelection();
    bool shouldChangeInfo(const Document &first) const;
    void documentNameDidChange();
    void observeDocumentEvents();
    void setUpTagCompletion();
    void offerTagCompletions();

    std::vector<platform::ObserverToken> mObservers;
    QCompleter *mTagCompleter = nullptr;
    platform::ClockTicker mTagCompletionTicker;
};
