// The sections of the controls both programs draw and of the main
// application's progress views: pages and stacks, the custom menu,
// scrollers, sliders, styled text fields and the time picker, tables and
// tabs, pop-ups and steppers, progress, the count-down and layer cells. With
// PIXMOSA_GALLERY_OPEN set, the menu, a stack and the progress sheet open by
// themselves shortly after the page shows.

#include "GallerySection.h"

#include "app/ui/KLColorView.h"
#include "app/ui/KLCustomProgressIndicator.h"
#include "app/ui/KLCustomTextField.h"
#include "app/ui/KLInDeterminateCircularProgress.h"
#include "app/ui/KLProgressIndicator.h"
#include "app/ui/KLProgressUIController.h"
#include "app/ui/KLTokenFieldView.h"
#include "app/ui/QFAnimationImageView.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/BrowserCell.h"
#include "platform/ui/LayerView.h"
#include "platform/ui/ScreenSpace.h"
#include "platform/ui/Slider.h"
#include "shared/database/KLDatabaseBuildTask.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseError.h"
#include "shared/ui/CustomMatrix.h"
#include "shared/ui/KLBorderedMatrix.h"
#include "shared/ui/KLCell.h"
#include "shared/ui/KLColorTextField.h"
#include "shared/ui/KLColorTitlePopupButtonCell.h"
#include "shared/ui/KLCustomCell.h"
#include "shared/ui/KLCustomScrollView.h"
#include "shared/ui/KLCustomScroller.h"
#include "shared/ui/KLCustomStepper.h"
#include "shared/ui/KLCustomStepperDelegate.h"
#include "shared/ui/KLCustomTableHeaderView.h"
#include "shared/ui/KLCustomTimePickerView.h"
#include "shared/ui/KLCustomTypeTextField.h"
#include "shared/ui/KLCustomisedScroller.h"
#include "shared/ui/KLCustomizedTableCellView.h"
#include "shared/ui/KLCustomizedTableRowView.h"
#include "shared/ui/KLFillSliderCell.h"
#include "shared/ui/KLFixedSizeScroller.h"
#include "shared/ui/KLHorizontalCustomScroller.h"
#include "shared/ui/KLInfoTextViewWithPlaceHolder.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLOverlayScroller.h"
#include "shared/ui/KLPageContainerView.h"
#include "shared/ui/KLPlaceholderTextView.h"
#include "shared/ui/KLPopUpButton.h"
#include "shared/ui/KLProgressTextField.h"
#include "shared/ui/KLRoundCornerFilledTextField.h"
#include "shared/ui/KLScrollView.h"
#include "shared/ui/KLSlider.h"
#include "shared/ui/KLSliderCell.h"
#include "shared/ui/KLSliderView.h"
#include "shared/ui/KLStringDrawing.h"
#include "shared/ui/KLTabViewControl.h"
#include "shared/ui/KLTabViewControlDelegate.h"
#include "shared/ui/KLTextFieldCellBoundOffset.h"
#include "shared/ui/KLTextFieldCellOffsetText.h"
#include "shared/ui/KLTextLineField.h"
#include "shared/ui/KLTextPropertiesScroller.h"
#include "shared/ui/KLTextView.h"
#include "shared/ui/KLTickSliderCell.h"
#include "shared/ui/KLVerticalCustomScroller.h"
#include "shared/ui/QFCountDownTimerView.h"
#include "shared/ui/QFMenu.h"
#include "shared/ui/QFPageViewController.h"
#include "shared/ui/QFPageViewControllerDataSource.h"
#include "shared/ui/QFStackElement.h"
#include "shared/ui/QFStackWindowController.h"
#include "shared/ui/QFStackWindowControllerDelegate.h"
#include "shared/values/KLValue.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// --- Helpers -------------------------------------------------------------------

// A dark plate for the controls drawn for the dark interface.
KLColorView *darkPlate(const QColor &colour = QColor(0x2b, 0x2b, 0x2b))
{
    // The plate has no parent yet; the layout it is added to, or the page's form, takes it over.
    // Other controls then sit on it as its child widgets.
    auto *view = new KLColorView;
    view->setFillColor(colour);
    return view;
}

// Wrapping lets a long caption, such as one with several class names, break over lines instead of
// widening the label column of the form.
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// A section of rows: a caption and the widget it names.
class PageBuilder
{
public:
    // The outer layout is installed on the page and takes the form as a child layout, so a widget
    // added to the form becomes a child of the page at once. makePagesSection relies on this when
    // it asks its view for its parent.
    PageBuilder() : mPage(new QWidget), mLayout(new QFormLayout)
    {
        auto *outer = new QVBoxLayout(mPage);
        outer->setContentsMargins(0, 4, 0, 12);
        outer->addLayout(mLayout);
        // The stretch below the form takes the spare height, so the rows stay at the top of a tall
        // page.
        outer->addStretch(1);
        mLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mLayout->setHorizontalSpacing(16);
        mLayout->setVerticalSpacing(12);
    }
    // Ownership of the widget passes to the page here. A widget that needs a helper object must
    // have that helper tied to itself or to its row, since the builder keeps no list.
    void add(const QString &name, QWidget *widget) { mLayout->addRow(caption(name), widget); }
    // Widgets in a row on a dark plate.
    void addOnPlate(const QString &name, const QList<QWidget *> &widgets, int height = 40)
    {
        auto *plate = darkPlate();
        // The height is a minimum. With the default of 40 and margins of 6 above and below, 28 are
        // left for the controls, enough for those 24 high; taller ones pass their own height.
        plate->setMinimumHeight(height);
        // Fixed in the vertical direction, so that the form does not stretch the plate when the
        // page has height to spare.
        plate->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(plate);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(14);
        for (QWidget *widget : widgets)
            row->addWidget(widget);
        // Without the stretch the row would share its spare width among the widgets and the gaps
        // between them; with it they stay together at the left.
        row->addStretch();
        add(name, plate);
    }
    // The page is a plain pointer without an owner. It outlives the builder, which goes at the end
    // of each section function, and the caller has to put it into a window or a layout.
    QWidget *page() const { return mPage; }

private:
    QWidget *mPage;
    QFormLayout *mLayout;
};

// Hands back the same pointer with its own type, so a widget can be made, sized and put into a
// list in a single expression. The size is fixed both ways: layouts neither stretch nor shrink it.
template<typename Widget>
Widget *sized(Widget *widget, int width, int height)
{
    widget->setFixedSize(width, height);
    return widget;
}

// --- Pages and stacks -------------------------------------------------------------

class ColourPage : public platform::View
{
public:
    ColourPage(QColor colour, QString title) : mColour(colour), mTitle(std::move(title)) {}
    // The rectangle to repaint is ignored and the whole bounds are filled, so the title is centred
    // on the page and not on the part being redrawn.
    void drawRect(const QRectF &) override
    {
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        context->setFillColor(mColour);
        context->fillRect(bounds());
        platform::TextAttributes attributes;
        attributes.font = KLStringDrawing::systemFontOfSize(22);
        attributes.foregroundColor = QColor(Qt::white);
        attributes.paragraphStyle = platform::ParagraphStyle { platform::TextAlignment::Center, {} };
        KLStringDrawing::drawCentredInRect(platform::AttributedString(mTitle, attributes), bounds());
    }

private:
    QColor mColour;
    QString mTitle;
};

// Supplies three pages that are built up front and handed out as the same objects on each request.
// The pages start without a parent; whether one has gained a parent by the end decides who deletes
// it.
class GalleryPages : public QObject, public QFPageViewControllerDataSource
{
public:
    GalleryPages()
    {
        // The number of colours and the loop's limit of 3 belong together. The titles count from
        // one: index 0 is "Page 1" and index 2 is "Page 3".
        const QColor colours[] = { QColor(0x1c, 0x5e, 0x8c), QColor(0x7a, 0x3b, 0x8c), QColor(0x2e, 0x7d, 0x4f) };
        for (int i = 0; i < 3; ++i)
            mPages.append(new ColourPage(colours[i], QStringLiteral("Page %1").arg(i + 1)));
    }
    ~GalleryPages() override
    {
        // A page with a parent widget is deleted by that parent, so deleting it here too would
        // free it twice. Pages without a parent have no other owner and go here.
        for (platform::View *page : mPages)
            if (!page->parentWidget())
                delete page;
    }
    qint64 numberOfPages() override { return mPages.size(); }
    // The index must lie between 0 and numberOfPages() - 1, here 0 to 2, because QList::at does no
    // range handling of its own.
    platform::View *activePage(qint64 index) override { return mPages.at(index); }
    bool shouldShowPageButtons() override { return true; }
    bool shouldShowPageNavigationControls() override { return true; }
    double showPageButtonAtY() override { return 14; }
    bool autoNavigationSupport() override { return true; }
    // In seconds. The caption in makePagesSection speaks of a step every 4 s, so the two have to
    // change together.
    double autoNavigationDuration() override { return 4.0; }

private:
    QList<platform::View *> mPages;
};

// A numbered disc for the stack. The elements are made through shared pointers in
// StackOpener::open, a fresh set for each opening.
class NumberElement : public QFStackElement
{
public:
    NumberElement(int number, QColor colour) : mNumber(number), mColour(colour) {}
    void drawInRect(const QRectF &rect) override
    {
        platform::GraphicsContext *context = platform::GraphicsContext::current();
        context->setFillColor(mColour);
        // One unit is taken off each side, so the smoothed edge of the disc stays inside the
        // rectangle: 30 by 30 gives a disc of 28 by 28. The number below is centred in the full
        // rectangle, which has the same centre.
        context->fillPath(platform::BezierPath::withOvalInRect(rect.adjusted(1, 1, -1, -1)));
        platform::TextAttributes attributes;
        attributes.font = KLStringDrawing::systemFontOfSize(11);
        attributes.foregroundColor = QColor(Qt::white);
        attributes.paragraphStyle = platform::ParagraphStyle { platform::TextAlignment::Center, {} };
        KLStringDrawing::drawCentredInRect(platform::AttributedString(QString::number(mNumber), attributes), rect);
    }
    bool isSelected() const override { return mSelected; }
    void setIsSelected(bool selected) override { mSelected = selected; }

private:
    int mNumber;
    QColor mColour;
    bool mSelected = false;
};

// Ties a button to a stack: a click opens it and the delegate call writes the outcome into the
// label. The button and the label are borrowed; makePagesSection puts both of them and the opener
// itself under one row, so they share its lifetime.
class StackOpener : public QObject, public QFStackWindowControllerDelegate
{
public:
    StackOpener(QPushButton *button, QLabel *result, int count) : mButton(button), mResult(result), mCount(count)
    {
        connect(button, &QPushButton::clicked, this, [this] { open(); });
    }
    void open()
    {
        // The controller is a member because it has to live on after open() returns, while the
        // user chooses. Opening again replaces it: the new controller is made first, then the
        // assignment destroys the former one.
        mStack = std::make_unique<QFStackWindowController>();
        // Set before the elements are shown, so that a choice or a closing has somewhere to report
        // to from the start.
        mStack->setDelegate(this);
        // The middle of the button's top edge, in Qt's global coordinates: for a button 120 wide
        // this is the point (60, 0) mapped to the screen. ScreenSpace then converts it to the
        // coordinates the platform classes use.
        const QPoint corner = mButton->mapToGlobal(QPoint(mButton->width() / 2, 0));
        mStack->setLocation(platform::ScreenSpace::pointFromQt(QPointF(corner)));
        QList<std::shared_ptr<QFStackElement>> elements;
        // Each element moves the hue on by 47 degrees, so neighbours differ clearly. The remainder
        // keeps the hue within the 0 to 359 that fromHsv accepts: the fifth has 188, while the
        // ninth would have 376 and gets 16.
        for (int i = 0; i < mCount; ++i)
            elements.append(std::make_shared<NumberElement>(i + 1, QColor::fromHsv((i * 47) % 360, 170, 200)));
        mStack->showElements(elements);
    }
    // A null element means that the stack was closed without a choice, so the pointer has to be
    // tested before any use of it.
    void didSelectStackElement(const std::shared_ptr<QFStackElement> &element) override
    {
        mResult->setText(element ? QStringLiteral("Chosen") : QStringLiteral("Closed without a choice"));
    }

private:
    QPushButton *mButton;
    QLabel *mResult;
    int mCount;
    // Empty until the first open(); afterwards it holds the latest controller until the next
    // opening or the end of the opener.
    std::unique_ptr<QFStackWindowController> mStack;
};

} // namespace

QWidget *makePagesSection()
{
    PageBuilder page;
    // Neither the pages nor the controller has a parent object. Both are freed by the connection
    // to the page's end further down.
    auto *pages = new GalleryPages;
    auto *controller = new QFPageViewController(420, 220);
    // The size is given twice, here to the controller and below to the view, so that the form
    // cannot resize the view. Change both together.
    controller->setDataSource(pages);
    controller->setAnimatePages(true);
    KLPageContainerView *view = controller->pageView();
    view->setFixedSize(420, 220);
    page.add(QStringLiteral("QFPageViewController: dots, arrows, sliding, a step every 4 s"), view);
    controller->startNavigation();
    // The controller goes with the page that holds its view, while the view is whole.
    QObject::connect(view->parentWidget(), &QObject::destroyed, [controller, pages] {
        // The controller goes before the pages, since it was given them as its data source.
        delete controller;
        delete pages;
    });

    for (int count : { 5, 9 }) {
        // The number is in the button's text because both rows carry the same caption.
        auto *button = new QPushButton(QStringLiteral("Open a stack of %1").arg(count));
        auto *result = new QLabel;
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(button);
        layout->addWidget(result);
        layout->addStretch();
        auto *opener = new StackOpener(button, result, count);
        // As a child of the row the opener is deleted with it, which also ends its click
        // connection and cancels the timer below.
        opener->setParent(row);
        page.add(QStringLiteral("QFStackWindowController"), row);
        // Just the stack of nine opens by itself. Its delay of 700 ms counts from the building of
        // this section; the menu waits 300 ms and the progress sheet 500 ms in theirs.
        if (qEnvironmentVariableIsSet("PIXMOSA_GALLERY_OPEN") && count == 9)
            // After the progress sheet, which would take the key window
            // from the stack and fold it.
            QTimer::singleShot(700, opener, [opener] { opener->open(); });
    }
    return page.page();
}

// --- The custom menu ---------------------------------------------------------------

QWidget *makeMenuSection()
{
    PageBuilder page;
    auto *plate = darkPlate(QColor(0x3c, 0x3c, 0x3c));
    // The height of 230 is used again in the point handed to showForView, where 230 - 184 gives
    // 46. A change of the plate's height has to reach that point as well.
    plate->setFixedSize(420, 230);
    // The menu is given no parent here, so it would outlive the section without the connection to
    // the plate's end below.
    auto *menu = new QFMenu;
    auto *button = new QPushButton(QStringLiteral("Microphone"), plate);
    button->move(20, 190);
    auto *chosen = new QLabel(QStringLiteral("Built-in Microphone"), plate);
    chosen->setStyleSheet(QStringLiteral("color: white"));
    chosen->move(150, 196);
    chosen->resize(240, 20);
    // Shared by the button and the timer. The pointers are copied into the lambda and stay valid
    // because both uses name the plate as their context: no call is made once the plate has gone.
    auto show = [menu, plate, chosen] {
        // Makes the button a toggle: a click while the menu is shown closes it and adds no items.
        if (menu->isMenuShown()) {
            menu->close();
            return;
        }
        // The items are added at each opening, so the mark is worked out from the label as it
        // stands at that moment.
        for (const char *title : { "Built-in Microphone", "USB Audio Interface", "Headset", "None" }) {
            const auto item = menu->addItemWithTitle(QString::fromLatin1(title));
            // The title is what identifies an item: the one equal to the label's text gets state
            // 1, the others 0. At the first opening that is "Built-in Microphone". Two items with
            // the same title would both be marked.
            item->setState(chosen->text() == item->title() ? 1 : 0);
            // Only the label is captured; the chosen item arrives as the argument. Writing its
            // title into the label is also what moves the mark at the next opening.
            item->setAction([chosen](QFMenuItem &choice) { chosen->setText(choice.title()); });
        }
        // Above the button there is no room below: the panel opens upwards.
        menu->showForView(plate, QPointF(20, 230 - 184));
    };
    QObject::connect(button, &QPushButton::clicked, plate, show);
    // The plate is the lifetime of the whole demonstration: the button and the label are its
    // children, and the menu is deleted when the plate goes.
    QObject::connect(plate, &QObject::destroyed, [menu] { delete menu; });
    page.add(QStringLiteral("QFMenu over its view"), plate);
    // The delay lets the page be shown first. The plate as context drops the call if the page is
    // closed before then.
    if (qEnvironmentVariableIsSet("PIXMOSA_GALLERY_OPEN"))
        QTimer::singleShot(300, plate, show);
    return page.page();
}

namespace {

// --- Scrollers ------------------------------------------------------------------------

QWidget *contentGrid()
{
    // Makes a new grid of 30 by 6 labels, "Cell 0.0" to "Cell 29.5", on each call. A scroll area
    // owns the widget it is given, so one grid cannot serve two areas.
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    for (int row = 0; row < 30; ++row)
        for (int column = 0; column < 6; ++column)
            grid->addWidget(new QLabel(QStringLiteral("Cell %1.%2").arg(row).arg(column)), row, column);
    return content;
}

// The bars are template parameters because a vertical and a horizontal scroller of different
// classes can be paired, as KLTextPropertiesScroller and KLCustomScroller are. Both have to derive
// from QScrollBar.
template<typename Vertical, typename Horizontal>
QScrollArea *scrolled(QScrollArea *area, Vertical *vertical, Horizontal *horizontal)
{
    // The area takes ownership of the bar and deletes the one it had, so each call needs two new
    // bars.
    area->setVerticalScrollBar(vertical);
    area->setHorizontalScrollBar(horizontal);
    // Both bars are kept visible whatever the size of the content or the style's own rule, since
    // they are what the section is there to show.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setWidget(contentGrid());
    // Fixed at 150 high. With the plate's margins of 6 above and below that makes 162, which is
    // why the plates of this section are given 170.
    return sized(area, 220, 150);
}

} // namespace

QWidget *makeScrollerSection()
{
    PageBuilder page;
    page.addOnPlate(QStringLiteral("Picture scrollers in a KLCustomScrollView"),
                    { scrolled(new KLCustomScrollView, new KLVerticalCustomScroller, new KLHorizontalCustomScroller) },
                    170);
    page.addOnPlate(QStringLiteral("KLOverlayScroller, KLCustomisedScroller"),
                    { scrolled(new KLCustomScrollView, new KLOverlayScroller(Qt::Vertical),
                               new KLOverlayScroller(Qt::Horizontal)),
                      scrolled(new KLCustomScrollView, new KLCustomisedScroller(Qt::Vertical),
                               new KLCustomisedScroller(Qt::Horizontal)) },
                    170);
    page.addOnPlate(QStringLiteral("KLFixedSizeScroller, KLTextPropertiesScroller, KLCustomScroller"),
                    { scrolled(new QScrollArea, new KLFixedSizeScroller(Qt::Vertical),
                               new KLFixedSizeScroller(Qt::Horizontal)),
                      scrolled(new QScrollArea, new KLTextPropertiesScroller(Qt::Vertical),
                               new KLCustomScroller(Qt::Horizontal)) },
                    170);
    // This one keeps its own scroll bars and goes without scrolled(): the focus ring is the thing
    // to look at.
    auto *rounded = new KLScrollView;
    rounded->setWidget(contentGrid());
    page.add(QStringLiteral("KLScrollView (rounded focus ring)"), sized(rounded, 260, 120));
    return page.page();
}

namespace {

// --- Sliders --------------------------------------------------------------------------

platform::Slider *flatSlider(std::unique_ptr<platform::SliderCell> cell, double value, bool enabled = true,
                             int ticks = 0)
{
    // The cell is handed over first, so that the value, the tick marks and the enabled state set
    // afterwards reach a slider that already has its final cell. Ownership of the cell moves to
    // the slider.
    auto *slider = new platform::Slider;
    slider->setCell(std::move(cell));
    slider->setDoubleValue(value);
    // A count of 0, the default, stands for a slider without tick marks.
    slider->setNumberOfTickMarks(ticks);
    slider->setEnabled(enabled);
    return sized(slider, 160, 22);
}

std::unique_ptr<KLFillSliderCell> fillCell(bool rounded)
{
    // Returned with its own type, whose colour and corner setters are used here; it converts to
    // the base cell pointer when it is passed to flatSlider. Each slider needs a cell of its own,
    // as the pointer is moved.
    auto cell = std::make_unique<KLFillSliderCell>();
    cell->setFillColor(KLValue::sliderFillColor());
    cell->setRemainingColor(KLValue::sliderRemainingColor());
    cell->setIsRoundedcorner(rounded);
    return cell;
}

} // namespace

QWidget *makeSliderSection()
{
    PageBuilder page;
    page.addOnPlate(QStringLiteral("KLSliderCell: 0.3, 0.7, disabled"),
                    { flatSlider(std::make_unique<KLSliderCell>(), 0.3), flatSlider(std::make_unique<KLSliderCell>(), 0.7),
                      flatSlider(std::make_unique<KLSliderCell>(), 0.5, false) });
    page.addOnPlate(QStringLiteral("KLTickSliderCell with tick marks"),
                    { flatSlider(std::make_unique<KLTickSliderCell>(), 0.5, true, 5) });
    page.addOnPlate(QStringLiteral("KLFillSliderCell: rounded, square, disabled"),
                    { flatSlider(fillCell(true), 0.4), flatSlider(fillCell(false), 0.6),
                      flatSlider(fillCell(true), 0.5, false) });
    auto *zoom = new KLSlider;
    zoom->setImageRemaining(KLInterfaceImages::imageNamed(QStringLiteral("GalleryZoomRemaining")),
                            KLInterfaceImages::imageNamed(QStringLiteral("GalleryZoomCompleted")), {});
    // The same picture stands for the remaining and the completed part here, so the inactive look
    // does not set the two parts apart by picture.
    zoom->setDeactiveImageRemaining(KLInterfaceImages::imageNamed(QStringLiteral("GalleryZoomRemaining")),
                                    KLInterfaceImages::imageNamed(QStringLiteral("GalleryZoomRemaining")), {});
    zoom->setDoubleValue(0.45);
    page.addOnPlate(QStringLiteral("KLSlider (pictures)"), { sized(zoom, 180, 24) });
    // The two widths have to add up to the width of the view: 150 + 90 = 240, a completed part of
    // 62.5 per cent.
    auto *bar = new KLSliderView;
    bar->resize(240, 10);
    bar->setCompletionRect(QRectF(0, 0, 150, 0));
    bar->setRemainingRect(QRectF(0, 0, 90, 0));
    bar->setFixedSize(240, 10);
    page.addOnPlate(QStringLiteral("KLSliderView (patterns)"), { bar });
    return page.page();
}

namespace {

// --- Text fields and the time picker -------------------------------------------------

template<typename Field>
Field *field(const QString &text, int width = 170)
{
    // Works for classes that have setText and setFixedSize. The height is the same for all fields,
    // so those in one row line up, and only the width varies.
    auto *edit = new Field;
    edit->setText(text);
    edit->setFixedSize(width, 24);
    return edit;
}

// Light text for the fields on the dark plates.
template<typename Field>
Field *lightText(Field *edit, const QColor &colour = Qt::white)
{
    // The palette is copied, changed in one role and set back, so the field keeps its other
    // colours. Classes with a text colour setter of their own, such as KLCustomTypeTextField, are
    // coloured through that setter instead.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
    return edit;
}

// Gives the picker, held by value, a QObject around it. Made a child of the picker's own widget,
// the holder is deleted together with that widget, so the picker needs no owner elsewhere.
class PickerHolder : public QObject
{
public:
    KLCustomTimePickerView picker;
};

} // namespace

QWidget *makeFieldSection()
{
    PageBuilder page;
    auto *filled = lightText(field<KLRoundCornerFilledTextField>(QStringLiteral("Editable")));
    auto *locked = lightText(field<KLRoundCornerFilledTextField>(QStringLiteral("Not editable")), QColor(0xaa, 0xaa, 0xaa));
    locked->setEditable(false);
    page.addOnPlate(QStringLiteral("KLRoundCornerFilledTextField"), { filled, locked });

    auto *typed = field<KLCustomTypeTextField>(QStringLiteral("Rounded, bordered"));
    typed->setIsRounded(true);
    typed->setCornerRadius(6);
    typed->setBgColor(QColor(0x46, 0x46, 0x46));
    typed->setBorderColor(KLValue::defaultColor());
    typed->setShowBorder(true);
    typed->setTextColor(Qt::white);
    auto *colour = field<KLColorTextField>(QStringLiteral("#1CB2FE"), 90);
    colour->setIsRounded(true);
    colour->setCornerRadius(4);
    colour->setBgColor(QColor(0x46, 0x46, 0x46));
    colour->setTextColor(Qt::white);
    page.addOnPlate(QStringLiteral("KLCustomTypeTextField, KLColorTextField"), { typed, colour });

    auto *line = lightText(field<KLTextLineField>(QStringLiteral("Name of the capture")));
    line->setBaseLineColor(QColor(0x8c, 0x8c, 0x8c));
    auto *progress = lightText(field<KLProgressTextField>(QStringLiteral("https://www.quenfield.example"), 240));
    // Setting a text leaves the cursor at its end, and a text too long for the field would be
    // shown from there. At position 0 the beginning of the address is visible.
    progress->setCursorPosition(0);
    // A fraction, not a percentage: 0.45 is the 45 % of the caption.
    progress->setProgress(0.45);
    page.addOnPlate(QStringLiteral("KLTextLineField, KLProgressTextField at 45 %"), { line, progress });
    // The lambda is called on the spot. It gathers two fields into a single widget, which is what
    // a row of the form takes, without leaving the helper names in the function.
    page.add(QStringLiteral("KLTextFieldCellBoundOffset, KLTextFieldCellOffsetText"), [] {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(field<KLTextFieldCellBoundOffset>(QStringLiteral("3 points in")));
        layout->addWidget(field<KLTextFieldCellOffsetText>(QStringLiteral("A point higher")));
        layout->addStretch();
        return row;
    }());
    auto *drawnOnly = new KLCustomTextField;
    // The attributes are filled in by position: the font and the text colour come first, the rest
    // stays empty. A change in the order or number of the structure's fields has to be followed
    // here.
    drawnOnly->setAttributedStringValue(platform::AttributedString(
        QStringLiteral("Only its text, no field"),
        platform::TextAttributes { KLStringDrawing::systemFontOfSize(13), QColor(Qt::white), {}, {}, {}, {}, {}, {}, {}, {}, {} }));
    page.addOnPlate(QStringLiteral("KLCustomTextField"), { sized(drawnOnly, 200, 20) });

    auto *tags = new KLTokenFieldView;
    tags->setText(QStringLiteral("sea, boats, harbour"));
    auto *noTags = new KLTokenFieldView;
    noTags->setPlaceholderText(QStringLiteral("Tags"));
    // Capturing by reference is sound because the lambda runs at once, while the local pointers
    // still exist. The row then becomes the parent of both fields.
    page.add(QStringLiteral("KLTokenFieldView with tags and empty"), [&] {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sized(tags, 220, 24));
        layout->addWidget(sized(noTags, 220, 24));
        layout->addStretch();
        return row;
    }());

    auto *placeholder = new KLPlaceholderTextView;
    placeholder->setPlaceholderText(QStringLiteral("Describe what the capture shows"));
    auto *notes = new KLInfoTextViewWithPlaceHolder;
    page.add(QStringLiteral("KLPlaceholderTextView, KLInfoTextViewWithPlaceHolder"), [&] {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sized(placeholder, 220, 60));
        layout->addWidget(sized(notes, 220, 60));
        layout->addStretch();
        return row;
    }());

    auto *holder = new PickerHolder;
    // 75.5 seconds is 1 minute and 15.5 seconds, so minutes, seconds and a fraction are all in
    // use.
    holder->picker.setTime(75.5);
    QWidget *pickerView = holder->picker.customPickerView();
    // Possible only after customPickerView() has supplied the widget. From here on the widget owns
    // the holder and, through it, the picker.
    holder->setParent(pickerView);
    auto *disabledHolder = new PickerHolder;
    // 3723.4 seconds is 3600 + 120 + 3.4: 1 hour, 2 minutes and 3.4 seconds, so the disabled
    // picker has an hour to show as well.
    disabledHolder->picker.setTime(3723.4);
    disabledHolder->picker.setEnabled(false);
    QWidget *disabledView = disabledHolder->picker.customPickerView();
    disabledHolder->setParent(disabledView);
    page.addOnPlate(QStringLiteral("KLCustomTimePickerView: 75.5 s, disabled"), { pickerView, disabledView });

    // A delay of 0 runs this on return to the event loop, when the caller has had the chance to
    // place the page in its window. Inside the lambda "window" is the page itself;
    // window->window() is the top-level window around it, and its focus widget may be null.
    QTimer::singleShot(0, page.page(), [window = page.page()] {
        KLTextView::fieldEditor().attachToWindow(window);
        // Nothing is being edited until the user clicks a field.
        if (QWidget *focus = window->window()->focusWidget())
            focus->clearFocus();
    });
    return page.page();
}

namespace {

// --- Tables, matrices and the tab control ------------------------------------------------

class AgreeingTabs : public KLTabViewControlDelegate
{
public:
    // The question is answered through a callback and not by a return value. Here the answer is
    // yes, given before the call returns, so no change of tab is held up.
    void willSelectSegment(int, std::function<void(bool)> answer) override { answer(true); }
    void didSelectSegment(int) override {}
};

} // namespace

QWidget *makeTableSection()
{
    PageBuilder page;
    // Static, so that it outlives each tab control that keeps a pointer to it, however often the
    // section is made. It has no state, so sharing one between controls does no harm.
    static AgreeingTabs agreeing;
    auto *tabs = sized(new KLTabViewControl, 240, 24);
    tabs->setDelegate(&agreeing);
    auto *inactive = sized(new KLTabViewControl, 240, 24);
    inactive->setSelectedSegment(1);
    inactive->setDeactiveAppearance(true);
    page.addOnPlate(QStringLiteral("KLTabViewControl, active and inactive"), { tabs, inactive });

    auto *table = new QTableView;
    // The table is named as the parent because setModel does not take ownership; the model thus
    // goes with the table.
    auto *model = new QStandardItemModel(4, 2, table);
    for (int row = 0; row < 4; ++row) {
        model->setItem(row, 0, new QStandardItem(QStringLiteral("Account %1").arg(row + 1)));
        // Odd row indexes get FTP, even ones SFTP: accounts 1 and 3 show SFTP, accounts 2 and 4
        // FTP.
        model->setItem(row, 1, new QStandardItem(row % 2 ? QStringLiteral("FTP") : QStringLiteral("SFTP")));
    }
    table->setModel(model);
    auto *header = new KLCustomTableHeaderView(Qt::Horizontal, table);
    header->setHeaderCell(0, std::make_shared<KLCustomTableHeaderCell>(QStringLiteral("Account"), QPointF(8, 4)));
    // 208 is 200 + 8: the section width set below plus the inset of 8 used for the first title.
    // The three numbers belong together.
    header->setHeaderCell(1, std::make_shared<KLCustomTableHeaderCell>(QStringLiteral("Site"), QPointF(208, 4)));
    table->setHorizontalHeader(header);
    header->setMinimumSectionSize(200);
    // The view does not own its delegates, so the table is passed as the parent. Only the first
    // column uses this cell; the second keeps the table's usual delegate.
    table->setItemDelegateForColumn(0, new KLCustomCell(table));
    table->verticalHeader()->hide();
    page.add(QStringLiteral("KLCustomTableHeaderCell, KLCustomCell"), sized(table, 420, 150));

    QList<QWidget *> cells;
    // The states run from 0 to 3 in this loop and the next, so the two plates can be compared
    // state by state.
    for (qint64 state : { 0, 1, 2, 3 }) {
        auto *cell = sized(new KLCustomizedTableCellView, 60, 24);
        cell->setState(state);
        cells.append(cell);
    }
    page.addOnPlate(QStringLiteral("KLCustomizedTableCellView states 0 to 3"), cells);
    QList<QWidget *> rows;
    for (qint64 state : { 0, 1, 2, 3 }) {
        auto *row = sized(new KLCustomizedTableRowView, 60, 24);
        row->setState(state);
        rows.append(row);
    }
    page.addOnPlate(QStringLiteral("KLCustomizedTableRowView states 0 to 3"), rows);

    auto *bordered = new KLBorderedMatrix;
    QList<QWidget *> matrixCells;
    for (const char *title : { "Arrow", "Line", "Shape", "Text" }) {
        auto *label = new QLabel(QString::fromLatin1(title));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white"));
        matrixCells.append(label);
    }
    // The matrix takes a list of rows, each a list of cells. Here it is one row of four.
    bordered->setCells({ matrixCells });
    bordered->setCellSize(QSizeF(60, 28));
    // Four cells of 60 and three gaps of 2 make 246, the width the matrix is fixed to below.
    bordered->setIntercellSpacing(QSizeF(2, 0));
    auto *browser = new CustomMatrix;
    QList<QList<QWidget *>> browserRows;
    for (const auto &[title, leaf] : { std::pair { "Library", false }, std::pair { "Capture 1", true },
                                       std::pair { "Collections", false } }) {
        // One cell to a row, so the matrix is a single column. The leaf flag tells an end item,
        // "Capture 1", from the two that stand for branches.
        auto *cell = new platform::BrowserCell(QString::fromLatin1(title));
        cell->setLeaf(leaf);
        browserRows.append({ cell });
    }
    browser->setCells(browserRows);
    // Three rows of 20 take 60 of the 62 the matrix is given below.
    browser->setCellSize(QSizeF(140, 20));
    browser->setCellBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    // The plate's height follows from the taller matrix: 62 and margins of 6 above and below make
    // 74.
    page.addOnPlate(QStringLiteral("KLBorderedMatrix, CustomMatrix"),
                    { sized(bordered, 246, 28), sized(browser, 140, 62) }, 74);
    return page.page();
}

namespace {

// --- Pop-ups and steppers ---------------------------------------------------------------

class StepperLabel : public QLabel, public KLCustomStepperDelegate
{
public:
    StepperLabel() { setStyleSheet(QStringLiteral("color: white")); }
    // Called by the stepper with its value. The label is thus both the display and the delegate,
    // and nothing else has to carry the number across.
    void setFieldValue(qint64 value) override { setText(QString::number(value)); }
};

} // namespace

QWidget *makePopUpSection()
{
    PageBuilder page;
    // Builds the three looks from two flags. The clicked state is set on the cell directly, so
    // that look can be seen without a mouse button held down.
    auto popUp = [](bool enabled, bool clicked) {
        auto *button = new KLPopUpButton;
        button->addItems({ QStringLiteral("PNG"), QStringLiteral("JPEG"), QStringLiteral("TIFF") });
        button->setEnabled(enabled);
        if (clicked)
            button->cell().setButtonState(KLPopUpButtonCell::ClickedState);
        return sized(button, 130, 22);
    };
    page.addOnPlate(QStringLiteral("KLPopUpButton: normal, clicked, disabled"),
                    { popUp(true, false), popUp(true, true), popUp(false, false) });
    auto *coloured = new KLColorTitlePopupButtonCell;
    coloured->addItems({ QStringLiteral("Left"), QStringLiteral("Centre") });
    page.add(QStringLiteral("KLColorTitlePopupButtonCell"), sized(coloured, 150, 26));

    auto *value = new StepperLabel;
    // Written by hand, because the label becomes the delegate only after the stepper has its
    // value. It has to match the setCurrentValue(3) below.
    value->setText(QStringLiteral("3"));
    auto *stepper = new KLCustomStepper;
    // The limits come before the value, so that 3 is set within a range of 1 to 20 that already
    // holds.
    stepper->setMinValue(1);
    stepper->setMaxValue(20);
    stepper->setCurrentValue(3);
    stepper->setDelegate(value);
    // Freezes the size the stepper has by itself, which the row's layout could otherwise change.
    stepper->setFixedSize(stepper->size());
    // The stepper keeps a plain pointer to the label. The label can be destroyed first, as both
    // hang on the same plate, so the pointer is cleared then. With the stepper as context, the
    // connection ends if the stepper goes first.
    QObject::connect(value, &QObject::destroyed, stepper, [stepper] { stepper->setDelegate(nullptr); });
    page.addOnPlate(QStringLiteral("KLCustomStepper, 1 to 20"), { value, stepper });
    return page.page();
}

namespace {

// --- Progress, the count-down and layer cells ----------------------------------------------

// A package of document folders for the build demonstration; the error of
// the first that could not be made. The summaries are written plainly: a
// demonstration needs no flush to disk, and a flush for each of them takes
// seconds.
platform::Error makeLibrary(const QString &package, int documents)
{
    // The empty summary is turned into bytes once and the same bytes are written for each
    // document. If that fails, nothing has been created yet.
    const platform::Result<QByteArray> summary
        = platform::PropertyList::write(QVariantMap {}, platform::PropertyList::Format::Xml);
    if (!summary)
        return summary.error();
    for (int i = 0; i < documents; ++i) {
        const QString bundle = package + QStringLiteral("/Images/Capture %1.pixmosa").arg(i);
        // No separate call makes the package or its Images folder, so this one has to create
        // missing parents too. An error that tests true ends the run; the folders made before it
        // stay in place.
        if (const platform::Error error = platform::FileUtilities::createDirectory(bundle))
            return error;
        QFile file(bundle + QStringLiteral("/Summary.plist"));
        // A short write counts as a failure as well: write() returns the number of bytes taken, or
        // -1, and just the full size passes. The file is closed when it goes out of scope in each
        // round.
        if (!file.open(QIODevice::WriteOnly) || file.write(*summary) != summary->size())
            return platform::Error::make(platform::kFileErrorDomain, platform::FileUtilities::WriteError,
                                         file.errorString());
    }
    // An empty error stands for success and tests false, as the caller's check expects.
    return {};
}

// Sets both the number of folders made and the number in the button's text. The folders are
// "Capture 0" to "Capture 1499", all made while the section is being built, so a larger value
// delays the page.
constexpr int kLibrarySize = 1500;

} // namespace

QWidget *makeProgressSection()
{
    PageBuilder page;
    auto *spinner = sized(new KLProgressIndicator, 20, 20);
    spinner->startAnimation();
    auto *bar = sized(new KLCustomProgressIndicator, 200, 8);
    // On a scale of 0 to 100, unlike the fraction that KLProgressTextField takes.
    bar->setDoubleValue(35);
    auto *spinning = sized(new KLInDeterminateCircularProgress, 28, 28);
    // A child of the circular progress view and deleted with it; setProgressImageView below tells
    // that view which picture to animate.
    auto *picture = new platform::ImageView(spinning);
    picture->setImage(KLInterfaceImages::imageNamed(QStringLiteral("GallerySpinner")));
    // Centred: 2 on each side and 24 for the picture make the 28 of the view around it.
    picture->setGeometry(2, 2, 24, 24);
    spinning->setProgressImageView(picture);
    spinning->startAnimation();
    auto *sequence = sized(new QFAnimationImageView, 24, 24);
    sequence->setImageNames({ QStringLiteral("GalleryFrame0"), QStringLiteral("GalleryFrame1"),
                              QStringLiteral("GalleryFrame2"), QStringLiteral("GalleryFrame3") });
    sequence->startAnimating();
    page.addOnPlate(QStringLiteral("KLProgressIndicator, KLCustomProgressIndicator 35 %, "
                                   "KLInDeterminateCircularProgress, QFAnimationImageView"),
                    { spinner, bar, spinning, sequence });

    auto *countDown = new QFCountDownTimerView;
    countDown->setFixedSize(420, 70);
    countDown->resize(420, 70);
    // Three steps before the camera, as the caption says.
    countDown->setMaxValue(3);
    countDown->setNormalColor(QColor(0x8c, 0x8c, 0x8c));
    countDown->setHighlightColor(Qt::white);
    countDown->setBackgroundColor(QColor(0x1e, 0x1e, 0x1e));
    countDown->setImage(QStringLiteral("GalleryCamera"), 0);
    countDown->setHighlightedImage(QStringLiteral("GalleryCameraLit"), 0);
    // Called after the count, the colours and the pictures have been set and before the first
    // start, so the view is set up with its final values.
    countDown->setupTimerView();
    // A function that starts itself again. It holds only a weak pointer to itself, since a strong
    // one would be a cycle that keeps it in memory for good; the strong pointer is held by the
    // connection to the view's end below.
    auto restart = std::make_shared<std::function<void()>>();
    *restart = [countDown, weak = std::weak_ptr(restart)] {
        // The count-down reports its end through this block. The next round is started from a
        // timer one second later, so the camera stays visible for a moment and the rounds do not
        // nest in each other's calls.
        countDown->startCountDownAnimationWithCompletionBlock([weak] {
            if (const auto again = weak.lock())
                QTimer::singleShot(1000, [again] { (*again)(); });
        });
    };
    (*restart)();
    QObject::connect(countDown, &QObject::destroyed, [restart] { *restart = {}; });
    page.add(QStringLiteral("QFCountDownTimerView 3, 2, 1, camera"), countDown);

    auto *layers = new platform::LayerView;
    layers->setFixedSize(420, 60);
    layers->resize(420, 60);
    // Shared, because the timer's lambda needs the cells after this function has returned. Its
    // copy then keeps them alive for as long as the connection exists.
    auto cells = std::make_shared<std::vector<std::unique_ptr<KLCell>>>();
    for (int i = 0; i < 3; ++i) {
        // The left edges are 14, 124 and 234. A cell is 96 wide, so 14 is left between two of
        // them, and the last ends at 330 of the 420 available.
        cells->push_back(KLCell::initWithRect(QRectF(14 + i * 110, 14, 96, 32)));
        cells->back()->cellLayer()->setBackgroundColor(QColor::fromHsv(200 + i * 40, 150, 190));
        layers->rootLayer().addSublayer(cells->back()->cellLayer());
    }
    auto *move = new QTimer(layers);
    // The step is kept in the lambda itself, hence "mutable". An odd step puts the cell at 4 and
    // an even one at 14, so the first tick moves it and the second brings it back.
    QObject::connect(move, &QTimer::timeout, layers, [layers, cells, step = 0]() mutable {
        ++step;
        KLCell &moving = *cells->at(1);
        // 124 is the left edge the loop gave the cell with index 1, 14 + 110. It has to follow a
        // change of that spacing, or the cell would jump sideways at the first tick.
        moving.setFrame(QRectF(124, step % 2 ? 4 : 14, 96, 32));
        // Called after each change of a frame, just as it is once after the set-up below, so that
        // the view takes up the new layer geometry.
        layers->updateLayers();
    });
    move->start(1200);
    layers->updateLayers();
    page.add(QStringLiteral("KLCell layers in a layer view, the middle one moving"), layers);

    auto *build = new QPushButton(QStringLiteral("Build a library of %1 captures…").arg(kLibrarySize));
    auto *outcome = new QLabel;
    auto *row = new QWidget;
    // The captures are made once, beforehand; each build makes its database
    // afresh.
    auto *folder = new QTemporaryDir;
    const QString package = folder->path() + QStringLiteral("/Gallery.libPixmosa");
    // Made before the early return below, so the temporary folder is removed with the row whether
    // or not the library could be made. Deleting the QTemporaryDir removes its contents too.
    QObject::connect(row, &QObject::destroyed, [folder] { delete folder; });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(build);
    layout->addWidget(outcome, 1);
    page.add(QStringLiteral("The progress sheet over the library build (cancel stops it)"), row);
    // Without a library the button is disabled and left unconnected, and the label gives the
    // reason. The rest of the section is shown as usual.
    if (const platform::Error error = makeLibrary(package, kLibrarySize)) {
        build->setEnabled(false);
        outcome->setText(QStringLiteral("No library to build: ") + error.localizedDescription());
        return page.page();
    }
    // The package path is copied, as the local string has gone by the time the button is clicked.
    auto run = [row, outcome, package] {
        // Takes away the database of an earlier run. Besides forcing a full build, this makes the
        // check for a left-over file below speak of the present run alone.
        QDir(KLDatabaseBuilder::databaseFolderPath(package)).removeRecursively();
        KLDatabaseBuilder builder;
        // The window is looked up at the click and not when the section is made, because the row
        // may not be in its final window by then.
        KLDatabaseBuildTask task(KLProgressUIController::sheetsForWindow(row->window()));
        // Returns when the build has finished, failed or been cancelled; the builder and the task
        // are locals and must last until then.
        const platform::Error error = task.buildDatabaseAtPath(package, builder, {});
        // Looked up after the build has returned, to show whether a cancelled build cleaned up
        // behind itself.
        const bool left = QFileInfo::exists(KLDatabaseBuilder::databaseFilePath(package));
        // Cancelling arrives as an error too, so it is tested first; otherwise the label would
        // show the general text of that error.
        if (error.code() == KLDatabaseError::CancelledError)
            outcome->setText(left ? QStringLiteral("Cancelled, but a database was left") : QStringLiteral("Cancelled: no database was left"));
        else
            outcome->setText(error ? error.localizedDescription() : QStringLiteral("Built"));
    };
    QObject::connect(build, &QPushButton::clicked, row, run);
    if (qEnvironmentVariableIsSet("PIXMOSA_GALLERY_OPEN")) {
        // The sheet opens at the top of the window: the row is scrolled
        // there first, as a user would have it.
        QTimer::singleShot(500, row, [row, run] {
            // Climbs from the row to the nearest scroll area around it. If there is none, the loop
            // ends without scrolling and the build runs all the same.
            for (QWidget *outer = row->parentWidget(); outer; outer = outer->parentWidget()) {
                if (auto *area = qobject_cast<QScrollArea *>(outer)) {
                    // The row's top edge in the coordinates of the scrolled content is the scroll
                    // value that brings it to the top: a row 900 down gives 900. The scroll bar
                    // limits a value beyond its maximum, so a row near the end comes up as far as
                    // it can.
                    area->verticalScrollBar()->setValue(row->mapTo(area->widget(), QPoint()).y());
                    break;
                }
            }
            run();
        });
    }
    return page.page();
}
