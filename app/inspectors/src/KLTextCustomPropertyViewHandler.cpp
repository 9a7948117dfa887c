/*
 * Edits text font, size, style, alignment and colour for an owner that holds the values. User
 * actions become updateTextProperty calls on the delegate, and updateViewWithPropeties carries a
 * property map back into the controls. The owner can ask for the full view or for one with just
 * the colour picker, so the font and style controls may not exist. Setting controls from code must
 * not look like a user edit, which decides the signals used and where they are blocked.
 */
#include "app/inspectors/KLTextCustomPropertyViewHandler.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLPropertyValues.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/values/KLValue.h"

#include "platform/graphics/FontNames.h"
#include "platform/graphics/FontTraits.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace {

// One toggle in the style row. The tag is a single bit of the stored style mask and also the
// button's id in the group, so tags must stay distinct powers of two.
struct StyleCell
{
    int tag;
    const char *title;
    const char *toolTip;
};

constexpr StyleCell kStyleCells[] = {
    { 1, "U", "Underline" },
    { 2, "S", "Strikethrough" },
    { 4, "○", "White outline" },
    { 8, "●", "Black outline" },
    { 16, "◐", "Shadow" },
};
// These repeat tags from the table above, and chooseStyle switches on them, so a tag changed in
// one place must be changed in the other.
constexpr int kWhiteOutline = 4;
constexpr int kBlackOutline = 8;
constexpr int kShadowStyle = 16;

constexpr int kControlsHeight = 150;
constexpr int kColorLabelHeight = 26;

// The text colours the picker offers.
QList<platform::Color> textColors()
{
    const auto rgb = &KLCustomColorWellController::paletteColor;
    return { rgb(255, 255, 255), rgb(0, 0, 0), rgb(28, 178, 254), rgb(255, 0, 132),
             rgb(255, 102, 0), rgb(255, 204, 51), rgb(51, 153, 0), rgb(218, 30, 5) };
}

} // namespace

KLTextCustomPropertyViewHandler::KLTextCustomPropertyViewHandler(KLTextCustomPropertyhandlerDelegate *delegate)
    : mDelegate(delegate), mColorController(this, textColors())
{
}

KLTextCustomPropertyViewHandler::~KLTextCustomPropertyViewHandler() = default;

// Joins each text key to the owner's dictionary name with a dot, giving paths of the form
// prefix.key.
QStringList KLTextCustomPropertyViewHandler::bindableKeyPathsForPrefix(const QString &prefix)
{
    QStringList paths;
    for (const QString &key : { kFontNameKey, kTextStyleKey, kTextColorKey, kFontSizeKey, kFontWeight, kFontAlignmentKey,
                                kTextShadowColorKey, kTextShadowHorizontalOffsetKey, kTextShadowVerticalOffsetKey,
                                kTextShadowOpacityKey, kTextShadowBlurkey, kTextStrikeColorKey, kTextStrokeColorKey,
                                kTextUnderLineColorKey })
        paths.append(prefix + u'.' + key);
    return paths;
}

const QList<int> &KLTextCustomPropertyViewHandler::fontSizes()
{
    static const QList<int> sizes { 9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288 };
    return sizes;
}

QStringList KLTextCustomPropertyViewHandler::typeFacesForFontFamily(const QString &family)
{
    return family.isEmpty() ? QStringList() : QFontDatabase::styles(family);
}

// Maps each face name of the family to its trait mask. The mask is what gets stored as the font
// weight, while the face name is what the pop-up shows. The font is built just to read its traits.
QMap<QString, quint64> KLTextCustomPropertyViewHandler::traitsForFontFamily(const QString &family)
{
    QMap<QString, quint64> traits;
    for (const QString &face : typeFacesForFontFamily(family))
        traits.insert(face, platform::fontTraitMask(QFontDatabase::font(family, face, 12)));
    return traits;
}

// Built on the first call and returned again afterwards. The font box is 84 high and the style box
// 66, which together make the 150 of kControlsHeight where the colour picker begins.
QWidget *KLTextCustomPropertyViewHandler::textPropertyView()
{
    if (mTextPropertyView)
        return mTextPropertyView;
    mTextPropertyView = new QWidget;
    mTextPropertyView->setObjectName(QStringLiteral("TextCustomPropertiesView"));
    makeFontControls(mTextPropertyView)->move(0, 0);
    makeStyleControls(mTextPropertyView)->move(0, 84);
    QWidget *picker = mColorController.getColorPickerView();
    picker->setParent(mTextPropertyView);
    picker->move(16, kControlsHeight);
    mTextPropertyView->setFixedSize(KLPropertyOutlineView::kWidth, kControlsHeight + picker->height() + 4);
    return mTextPropertyView;
}

// The colour-only view creates no font, style or alignment controls, so code that may run with
// this view checks those pointers first.
QWidget *KLTextCustomPropertyViewHandler::textColorPropertiesView()
{
    if (mTextColorPropertiesView)
        return mTextColorPropertiesView;
    mTextColorPropertiesView = new QWidget;
    auto *label = new QLabel(KLInspectorStrings::localized(QStringLiteral("Text Color")), mTextColorPropertiesView);
    label->setGeometry(16, 6, 120, 18);
    QWidget *picker = mColorController.getColorPickerView();
    picker->setParent(mTextColorPropertiesView);
    picker->move(16, kColorLabelHeight);
    mTextColorPropertiesView->setFixedSize(KLPropertyOutlineView::kWidth, kColorLabelHeight + picker->height() + 4);
    return mTextColorPropertiesView;
}

QWidget *KLTextCustomPropertyViewHandler::makeFontControls(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(KLPropertyOutlineView::kWidth, 84);
    mFontPopUp = new QComboBox(box);
    mFontPopUp->setObjectName(QStringLiteral("fontFamily"));
    mFontPopUp->setGeometry(16, 2, 190, 22);
    mFontPopUp->addItems(QFontDatabase::families());
    QObject::connect(mFontPopUp, &QComboBox::activated, box, [this](int index) { changeFont(mFontPopUp->itemText(index)); });

    mFontWeightPopUp = new QComboBox(box);
    mFontWeightPopUp->setObjectName(QStringLiteral("fontWeight"));
    mFontWeightPopUp->setGeometry(16, 28, 120, 22);
    QObject::connect(mFontWeightPopUp, &QComboBox::activated, box,
                     [this](int index) { changeFontWeight(mFontWeightPopUp->itemText(index)); });
    // This fills the weight pop-up, so it must come after that pop-up is created. An empty font
    // list gives an empty family and so no faces.
    updateFontSizeMenuForFont(mFontPopUp->count() > 0 ? mFontPopUp->itemText(0) : QString());

    mFontSizePopUp = new QComboBox(box);
    mFontSizePopUp->setObjectName(QStringLiteral("fontSize"));
    mFontSizePopUp->setGeometry(140, 28, 66, 22);
    for (int size : fontSizes())
        mFontSizePopUp->addItem(QString::number(size));
    QObject::connect(mFontSizePopUp, &QComboBox::activated, box,
                     [this](int index) { changeFontSizeUsingStepper(mFontSizePopUp->itemText(index)); });

    mFontSizeSlider = new QSlider(Qt::Horizontal, box);
    mFontSizeSlider->setObjectName(QStringLiteral("fontSizeSlider"));
    // The range is set before the signal is connected. Setting it can move the slider up to its
    // minimum, which would otherwise be sent to the delegate as a size edit.
    mFontSizeSlider->setRange(kSmallestFontSize, kLargestFontSize);
    mFontSizeSlider->setGeometry(16, 56, 140, 20);
    QObject::connect(mFontSizeSlider, &QSlider::valueChanged, box, [this](int size) { changeFontSize(size); });

    mFontSizeField = new QLineEdit(box);
    mFontSizeField->setObjectName(QStringLiteral("fontSizeField"));
    // The validator accepts a wider range than the slider. The slider's limits are applied when
    // editing finishes, in changeFontSizeUsingTextField.
    mFontSizeField->setValidator(new QIntValidator(0, 99999, mFontSizeField));
    mFontSizeField->setGeometry(162, 55, 44, 22);
    QObject::connect(mFontSizeField, &QLineEdit::editingFinished, box, [this] { changeFontSizeUsingTextField(); });
    return box;
}

QWidget *KLTextCustomPropertyViewHandler::makeStyleControls(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(KLPropertyOutlineView::kWidth, 66);
    mAlignment = new KLTypeMatrix({ { 0, QStringLiteral("⇤"), KLInspectorStrings::localized(QStringLiteral("Align left")) },
                                    { 1, QStringLiteral("⇥"), KLInspectorStrings::localized(QStringLiteral("Align right")) },
                                    { 2, QStringLiteral("≡"), KLInspectorStrings::localized(QStringLiteral("Centre")) } },
                                  3, box);
    mAlignment->move(16, 0);
    mAlignment->onChoice = [this](qint64 tag) { changeAlignment(tag); };

    mStyles = new QButtonGroup(box);
    // Several styles can be on at once. The one exception, the two outlines, is handled in
    // chooseStyle.
    mStyles->setExclusive(false);
    int column = 0;
    for (const StyleCell &cell : kStyleCells) {
        auto *button = new QToolButton(box);
        button->setCheckable(true);
        button->setText(QString::fromUtf8(cell.title));
        button->setToolTip(KLInspectorStrings::localized(QString::fromLatin1(cell.toolTip)));
        button->setAccessibleName(button->toolTip());
        button->setObjectName(QStringLiteral("style%1").arg(cell.tag));
        // Cells start at 16, 42, 68, 94 and 120. The last ends at 144, just clear of the label at
        // 150.
        button->setGeometry(16 + column++ * 26, 40, 24, 22);
        mStyles->addButton(button, cell.tag);
    }
    // idClicked follows user clicks and not setChecked, so showing a stored style does not send it
    // back to the delegate.
    QObject::connect(mStyles, &QButtonGroup::idClicked, box, [this](int tag) { chooseStyle(tag); });
    mActiveStyles = new QLabel(box);
    mActiveStyles->setGeometry(150, 42, 70, 18);
    mActiveStyles->hide();
    return box;
}

// Despite its name this leaves the sizes alone: it refills the weight pop-up with the family's
// faces, selects the first, and rebuilds the face-to-mask map. The two must change together,
// because masks are looked up by the face text shown.
void KLTextCustomPropertyViewHandler::updateFontSizeMenuForFont(const QString &family)
{
    mFontWeightPopUp->clear();
    mFontWeightPopUp->addItems(typeFacesForFontFamily(family));
    mFontWeightPopUp->setCurrentIndex(mFontWeightPopUp->count() > 0 ? 0 : -1);
    mActiveFontTypeFaces = traitsForFontFamily(family);
}

void KLTextCustomPropertyViewHandler::updateViewWithPropeties(const QVariantMap &properties)
{
    // The font controls are missing when just the colour view was built, and then the colour alone
    // is updated.
    if (mFontPopUp)
        showFontProperties(properties);
    std::optional<platform::Color> color = KLPropertyValues::colour(properties.value(kTextColorKey));
    // With no usable text colour, the default is both shown and sent to the delegate, so the
    // owner's stored value matches the picker.
    if (!color) {
        color = platform::Color::fromQColor(KLValue::defaultColor());
        mDelegate->updateTextProperty(KLPropertyValues::colourVariant(color), kTextColorKey);
    }
    mColorController.updateSelectedColor(color, kTextColorButton);
}

void KLTextCustomPropertyViewHandler::showFontProperties(const QVariantMap &properties)
{
    QString family;
    if (properties.contains(kFontNameKey)) {
        family = properties.value(kFontNameKey).toString();
        mFontPopUp->setCurrentIndex(mFontPopUp->findText(family));
        // The family is not in the list. The stored name is looked up as an installed font to get
        // its family, and failing that the system font's family is used. The replacement is
        // stored, so loading can change the font name.
        if (mFontPopUp->currentIndex() < 0) {
            const qreal size = KLPropertyValues::number(properties.value(kFontSizeKey));
            const std::optional<QFont> installed = platform::installedFontWithName(family, size);
            family = installed ? installed->family() : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
            mFontPopUp->setCurrentIndex(mFontPopUp->findText(family));
            mDelegate->updateTextProperty(family, kFontNameKey);
        }
    }
    updateFontSizeMenuForFont(family);
    const quint64 weight = quint64(KLPropertyValues::integerNumber(properties.value(kFontWeight)));
    // Finds the face for a stored mask. Faces are visited in name order, so if two share a mask
    // the first by name is chosen. With no match, the first face in the pop-up stays selected.
    for (auto face = mActiveFontTypeFaces.cbegin(); face != mActiveFontTypeFaces.cend(); ++face) {
        if (face.value() == weight) {
            mFontWeightPopUp->setCurrentIndex(mFontWeightPopUp->findText(face.key()));
            break;
        }
    }
    selectCellWithStyle(KLPropertyValues::integerNumber(properties.value(kTextStyleKey)));
    showFontSize(KLPropertyValues::integerNumber(properties.value(kFontSizeKey)));
    updateTextAlignmentUI(-1);
}

// Shows one size in three controls. The blocker stops the slider from sending the size back as a
// new edit, which matters when it clamps a size beyond its range. A size such as 20 that is not in
// the list leaves the pop-up with no selection, while the field still shows 20.
void KLTextCustomPropertyViewHandler::showFontSize(qint64 size)
{
    const QSignalBlocker blocker(mFontSizeSlider);
    mFontSizeSlider->setValue(int(size));
    mFontSizeField->setText(QString::number(size));
    mFontSizePopUp->setCurrentIndex(mFontSizePopUp->findText(QString::number(size)));
}

void KLTextCustomPropertyViewHandler::validatePropertyControls(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *> { mFontPopUp, mFontSizeField, mFontSizePopUp,
                                                               mFontSizeSlider, mFontWeightPopUp, mAlignment }) {
        if (control)
            control->setEnabled(enabled);
    }
    mColorController.validateColorControls(enabled, kTextColorButton);
    if (mStyles) {
        for (QAbstractButton *cell : mStyles->buttons())
            cell->setEnabled(enabled);
    }
}

void KLTextCustomPropertyViewHandler::updateTextAlignmentUI(qint64 tag)
{
    mAlignment->selectTag(tag);
}

// A cell is on when its bit is in the mask. For style 5, the cells with tags 1 and 4 are checked
// and those with 2, 8 and 16 are not. selectedTextStyle does the reverse.
void KLTextCustomPropertyViewHandler::selectCellWithStyle(qint64 style)
{
    for (QAbstractButton *cell : mStyles->buttons()) {
        const qint64 tag = mStyles->id(cell);
        cell->setChecked((style & tag) == tag);
    }
    updateActiveStyles();
}

qint64 KLTextCustomPropertyViewHandler::selectedTextStyle() const
{
    qint64 style = 0;
    for (QAbstractButton *cell : mStyles->buttons()) {
        if (cell->isChecked())
            style |= mStyles->id(cell);
    }
    return style;
}

// Shows a count such as "(2 active)" and hides the label when no style is on. It must be called
// after each change to the cells, since nothing else refreshes it.
void KLTextCustomPropertyViewHandler::updateActiveStyles()
{
    qsizetype count = 0;
    for (QAbstractButton *cell : mStyles->buttons())
        count += cell->isChecked() ? 1 : 0;
    mActiveStyles->setVisible(count > 0);
    mActiveStyles->setText(QStringLiteral("(%1 %2)").arg(count).arg(KLInspectorStrings::localized(QStringLiteral("active"))));
}

// The old face may not exist in the new family, so the first face is selected and its mask is sent
// as the weight, before the family name. A family without faces sends a mask of 0.
void KLTextCustomPropertyViewHandler::changeFont(const QString &family)
{
    updateFontSizeMenuForFont(family);
    mDelegate->updateTextProperty(mActiveFontTypeFaces.value(mFontWeightPopUp->currentText()), kFontWeight);
    mDelegate->updateTextProperty(family, kFontNameKey);
}

void KLTextCustomPropertyViewHandler::changeFontWeight(const QString &face)
{
    mDelegate->updateTextProperty(mActiveFontTypeFaces.value(face), kFontWeight);
}

void KLTextCustomPropertyViewHandler::changeFontSize(qint64 size)
{
    mDelegate->updateTextProperty(size, kFontSizeKey);
    showFontSize(size);
}

void KLTextCustomPropertyViewHandler::changeFontSizeUsingStepper(const QString &title)
{
    const qint64 size = title.toLongLong();
    mDelegate->updateTextProperty(size, kFontSizeKey);
    showFontSize(size);
}

void KLTextCustomPropertyViewHandler::changeFontSizeUsingTextField()
{
    const qint64 size = mFontSizeField->text().toLongLong();
    // An out-of-range entry is dropped and the field returns to the slider's value, with nothing
    // sent to the delegate.
    if (size < mFontSizeSlider->minimum() || size > mFontSizeSlider->maximum()) {
        mFontSizeField->setText(QString::number(mFontSizeSlider->value()));
        return;
    }
    mDelegate->updateTextProperty(size, kFontSizeKey);
    showFontSize(size);
}

void KLTextCustomPropertyViewHandler::changeAlignment(qint64 tag)
{
    // Tags other than 1 and 2 count as 0. Choosing the alignment already stored ends here without
    // an update.
    const qint64 alignment = tag == 1 || tag == 2 ? tag : 0;
    if (alignment == KLPropertyValues::integerNumber(mDelegate->textPropertyForKey(kFontAlignmentKey)))
        return;
    mDelegate->updateTextProperty(alignment, kFontAlignmentKey);
    updateTextAlignmentUI(tag);
}

// Sends the properties that go with the style first and the new mask last. The clicked button has
// already toggled by now, so selectedTextStyle includes the click.
void KLTextCustomPropertyViewHandler::chooseStyle(qint64 tag)
{
    switch (tag) {
    case 1:
        adoptTextColor(kTextUnderLineColorKey);
        break;
    case 2:
        adoptTextColor(kTextStrikeColorKey);
        break;
    case kWhiteOutline:
    case kBlackOutline: {
        // Both outlines share one stroke colour, so choosing one turns the other off. If 1 and 8
        // are on and 4 is clicked, the stroke becomes white, 8 is unchecked, and the mask sent is
        // 1 + 4 = 5.
        const bool white = tag == kWhiteOutline;
        mDelegate->updateTextProperty(KLPropertyValues::colourVariant(platform::Color { white ? 1.0 : 0.0, white ? 1.0 : 0.0,
                                                                                        white ? 1.0 : 0.0, 1 }),
                                      kTextStrokeColorKey);
        mStyles->button(white ? kBlackOutline : kWhiteOutline)->setChecked(false);
        break;
    }
    case kShadowStyle:
        for (const QString &key : { kTextShadowColorKey, kTextShadowBlurkey, kTextShadowHorizontalOffsetKey,
                                    kTextShadowVerticalOffsetKey, kTextShadowOpacityKey }) {
            // Shadow values already present are sent through the delegate again, and keys without
            // a value are skipped.
            if (const QVariant shadow = mDelegate->textPropertyForKey(key); shadow.isValid())
                mDelegate->updateTextProperty(shadow, key);
        }
        break;
    default:
        break;
    }
    mDelegate->updateTextProperty(selectedTextStyle(), kTextStyleKey);
    updateActiveStyles();
}

void KLTextCustomPropertyViewHandler::selectedColor(const platform::Color &color, int)
{
    // The old colour must be read before it is overwritten, because the lines below use it to tell
    // whether the underline and strike colours were following the text.
    const QVariant oldTextColor = mDelegate->textPropertyForKey(kTextColorKey);
    const QVariant newTextColor = KLPropertyValues::colourVariant(color);
    mDelegate->updateTextProperty(newTextColor, kTextColorKey);
    followTextColor(kTextUnderLineColorKey, oldTextColor, newTextColor);
    followTextColor(kTextStrikeColorKey, oldTextColor, newTextColor);
}

// Gives a line its first colour when the style is chosen. A colour already set for that key is
// kept.
void KLTextCustomPropertyViewHandler::adoptTextColor(const QString &key)
{
    if (!KLPropertyValues::colour(mDelegate->textPropertyForKey(key)))
        mDelegate->updateTextProperty(mDelegate->textPropertyForKey(kTextColorKey), key);
}

// A line's colour moves with the text if it has none of its own or equals the old text colour.
// With black text, a black underline and a red strike, picking blue turns the underline blue and
// leaves the strike red.
void KLTextCustomPropertyViewHandler::followTextColor(const QString &key, const QVariant &oldTextColor,
                                                      const QVariant &newTextColor)
{
    const std::optional<platform::Color> own = KLPropertyValues::colour(mDelegate->textPropertyForKey(key));
    if (!own || own == KLPropertyValues::colour(oldTextColor))
        mDelegate->updateTextProperty(newTextColor, key);
}
