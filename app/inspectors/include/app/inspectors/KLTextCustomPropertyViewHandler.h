#pragma once

#include "app/inspectors/KLCustomColorWellController.h"

#include "platform/graphics/Color.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class KLTypeMatrix;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

// The host of a font and colour block: the panel whose properties
// dictionary holds the text values the block shows and changes.
class KLTextCustomPropertyhandlerDelegate
{
public:
    virtual ~KLTextCustomPropertyhandlerDelegate() = default;
    virtual void updateTextProperty(const QVariant &value, const QString &key) = 0;
    virtual QVariant textPropertyForKey(const QString &key) const = 0;
};

// The text controls every panel with text embeds: font family (the
// installed families, through fontconfig), typeface, size (9 to 288 points,
// by slider, field or pop-up), alignment, text colour and the text styles
// (underline 1, strike-through 2, white outline 4, black outline 8, shadow
// 16). It shows the host's values and hands every change to the host as a
// key and a value; it never writes annotations. Main thread only.
class KLTextCustomPropertyViewHandler : public KLCustomColorWellControllerDelegate
{
public:
    // The colour well of the text colour.
    static constexpr int kTextColorButton = 7;
    static constexpr int kSmallestFontSize = 9;
    static constexpr int kLargestFontSize = 288;

    explicit KLTextCustomPropertyViewHandler(KLTextCustomPropertyhandlerDelegate *delegate);
    ~KLTextCustomPropertyViewHandler() override;

    // The fourteen key paths of the host's text values under the prefix, in
    // the order of the text attributes' own list.
    static QStringList bindableKeyPathsForPrefix(const QString &prefix);
    // The sizes of the size pop-up, in points.
    static const QList<int> &fontSizes();

    // The whole block, made on first use; its parent owns it.
    QWidget *textPropertyView();
    // A block with only the colour well, made on first use.
    QWidget *textColorPropertiesView();

    // Shows a tool's text values; a family that is not installed is shown
    // (and reported to the host) as the family of the font of that name, a
    // missing colour as the default colour.
    void updateViewWithPropeties(const QVariantMap &properties);
    void validatePropertyControls(bool enabled);
    // Turns on the alignment cell of the tag; none for a tag no cell has.
    void updateTextAlignmentUI(qint64 tag);
    void selectCellWithStyle(qint64 style);
    qint64 selectedTextStyle() const;

    // The faces of a family, in the font database's order, with their trait
    // masks; none for a family that is not installed.
    static QStringList typeFacesForFontFamily(const QString &family);
    static QMap<QString, quint64> traitsForFontFamily(const QString &family);

    // --- The controls' actions ------------------------------------------------------------------
    void changeFont(const QString &family);
    void changeFontWeight(const QString &face);
    void changeFontSize(qint64 size);
    void changeFontSizeUsingStepper(const QString &title);
    void changeFontSizeUsingTextField();
    void changeAlignment(qint64 tag);
    // The style cell of the tag has been clicked and shows its new state.
    void chooseStyle(qint64 tag);
    void selectedColor(const platform::Color &color, int buttonType) override;

    QComboBox *fontPopUp() const { return mFontPopUp; }
    QComboBox *fontWeightPopUp() const { return mFontWeightPopUp; }
    QComboBox *fontSizePopUp() const { return mFontSizePopUp; }
    QSlider *fontSizeSlider() const { return mFontSizeSlider; }
    QLineEdit *fontSizeField() const { return mFontSizeField; }
    KLTypeMatrix *alignmentMatrix() const { return mAlignment; }
    QButtonGroup *styleCells() const { return mStyles; }
    QLabel *activeStylesLabel() const { return mActiveStyles; }
    KLCustomColorWellController &colorController() { return mColorController; }

private:
    QWidget *makeFontControls(QWidget *parent);
    QWidget *makeStyleControls(QWidget *parent);
    void showFontProperties(const QVariantMap &properties);
    void updateFontSizeMenuForFont(const QString &family);
    void showFontSize(qint64 size);
    void updateActiveStyles();
    // A decoration line without a colour of its own takes the text colour.
    void adoptTextColor(const QString &key);
    // The decoration colour follows a new text colour unless it has its own.
    void followTextColor(const QString &key, const QVariant &oldTextColor, const QVariant &newTextColor);

    KLTextCustomPropertyhandlerDelegate *mDelegate;
    KLCustomColorWellController mColorController;
    QPointer<QWidget> mTextPropertyView;
    QPointer<QWidget> mTextColorPropertiesView;
    QComboBox *mFontPopUp = nullptr;
    QComboBox *mFontWeightPopUp = nullptr;
    QComboBox *mFontSizePopUp = nullptr;
    QSlider *mFontSizeSlider = nullptr;
    QLineEdit *mFontSizeField = nullptr;
    KLTypeMatrix *mAlignment = nullptr;
    QButtonGroup *mStyles = nullptr;
    QLabel *mActiveStyles = nullptr;
    QMap<QString, quint64> mActiveFontTypeFaces;
};
