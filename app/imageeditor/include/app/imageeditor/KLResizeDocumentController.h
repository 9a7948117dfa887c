#pragma once

#include <QDialog>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class KLImageDocument;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

// The size sheet of an image document, shown window-modal on a window: a
// sizing mode (0 proportional width and height, linked by the document's
// aspect ratio; 1 a percentage; 2 any width and height), the fields of each
// mode, and the resize button. Width and height may reach eight times the
// original picture's size, the percentage what keeps both within it; each
// field takes whole numbers from 1 and refuses other keystrokes, and an
// empty field disables the button. Confirming a size below one point shows
// "Resize_Error_Title"; confirming the document's own size changes nothing
// and calls nothing; another size goes to resizeWithNewSize(), which each
// sheet does its own way.
class KLResizeDocumentController
{
public:
    enum SizingMode : int { kProportional = 0,
                            kPercentage = 1,
                            kCustom = 2 };

    explicit KLResizeDocumentController(std::shared_ptr<KLImageDocument> document);
    virtual ~KLResizeDocumentController();
    KLResizeDocumentController(const KLResizeDocumentController &) = delete;
    KLResizeDocumentController &operator=(const KLResizeDocumentController &) = delete;

    // Shows the sheet on the window (none: a window of its own); the handler
    // gets the new size once the document took it.
    void displayResizeDocumentSheetForWindow(QWidget *window, std::function<void(QSizeF)> completionHandler);
    void doInitialSettings();
    // The pop-up's mode (its item tag).
    void selectImageDimensions(int tag);
    // The confirm button.
    void resizeDocument();
    void cancel();

    // --- The fields in another window (the export dialog's options) ----------------------------
    // Moves the mode pop-up and the fields into the view's layout, showing the
    // document's size; they stay the controller's.
    void displayResizeOptionsForView(QWidget *view);
    void hideDimensionsView(bool hide);
    bool isDimensionViewDisplayed() const;
    // The size the fields give now; empty when a field is.
    QSizeF chosenSize() const;
    // Whether the fields give a size of at least one point other than the document's.
    bool didUserUpdateSize() const;

    // The sheet's size for the controls' texts: the mode's fields rounded
    // half away from zero (the custom fields as typed), the percentage's
    // whole part of the document's size; the zero size for another mode.
    static QSizeF newSizeForMode(int mode, const QString &width, const QString &height, const QString &percentage,
                                 const QSizeF &documentSize);

    // --- The sheet's controls (interface file names) -----------------------------------------
    QDialog *resizeDocumentWindow() const { return mResizeDocumentWindow; }
    QComboBox *imageDimensionsPopUp() const { return mImageDimensionsPopUp; }
    QLineEdit *percentageTextField() const { return mPercentageTextField; }
    QLineEdit *constrainProportionsWidthTextField() const { return mConstrainProportionsWidthTextField; }
    QLineEdit *constrainProportionsHeightTextField() const { return mConstrainProportionsHeightTextField; }
    QLineEdit *customWidthTextField() const { return mCustomWidthTextField; }
    QLineEdit *customHeightTextField() const { return mCustomHeightTextField; }
    QPushButton *resizeButton() const { return mResizeButton; }
    bool isLinkImageShown() const;

protected:
    // The sheet's name, as the interface file was called.
    virtual QString nibName() const = 0;
    virtual QString descriptionText() const = 0;
    // The confirmed size differs from the document's: resize, then finishWithSize().
    virtual void resizeWithNewSize(const QSizeF &size) = 0;
    // Hands the size to the completion handler once and forgets it.
    void finishWithSize(const QSizeF &size);
    std::shared_ptr<KLImageDocument> inputDocument() const { return mInputDocument; }

private:
    void loadInterface();
    QLineEdit *addDimensionField(QWidget &parent);
    void controlTextDidChange(QLineEdit *field);
    void validateResizeButtonForTextfield(const QLineEdit *field);
    void setFieldMaxima(QLineEdit *width, QLineEdit *height, const QSizeF &original);
    void showDocumentSize(QLineEdit *width, QLineEdit *height, const QSizeF &size);
    QSizeF documentSize() const;
    QSizeF refreshedOriginalSize() const;
    int mode() const;

    // Owned here; the window it begins on may delete it first.
    QPointer<QDialog> mResizeDocumentWindow;
    QStackedWidget *mTabView = nullptr;
    QComboBox *mImageDimensionsPopUp = nullptr;
    QLineEdit *mPercentageTextField = nullptr;
    QLineEdit *mConstrainProportionsWidthTextField = nullptr;
    QLineEdit *mConstrainProportionsHeightTextField = nullptr;
    QLineEdit *mCustomWidthTextField = nullptr;
    QLineEdit *mCustomHeightTextField = nullptr;
    double mAspectRatio = 0.0;
    QPushButton *mResizeButton = nullptr;
    QLabel *mLinkImage = nullptr;
    QGroupBox *mDimensionsView = nullptr;
    // The fields while another window's view holds them.
    QPointer<QGroupBox> mMovedDimensionsView;
    QLabel *mDescriptionTextField = nullptr;
    std::function<void(QSizeF)> mCompletionHandler;
    std::shared_ptr<KLImageDocument> mInputDocument;
};
