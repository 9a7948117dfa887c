/*
 * Draws a window into an image at twice its size, then measures each shown text from the pixels in
 * its place. textContrasts() walks the child widgets, takes the text from shownText() or the rows
 * from addItemRows(), maps the place to window coordinates and hands it to measure(), which picks
 * ground and ink by counting colours. textsBelow() filters that list. Nothing is kept between
 * calls.
 */
#include "testsupport/TextContrast.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <cmath>
#include <optional>

namespace testsupport {

namespace {

constexpr qreal kPixelsPerPoint = 2;

// Undoes the sRGB curve for one 8-bit channel, giving 0 to 1. Values up to 10 (10 / 255 = 0.039)
// take the straight part, 11 and above the power.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0; alpha is left out.
double luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

// The text a control shows, and whether its frame is drawn around it (the
// place then leaves the frame out).
struct ShownText
{
    QString text;
    bool framed = false;
};

// Gives nothing for widgets that are not text controls. A field or editor that is empty gives its
// placeholder instead.
std::optional<ShownText> shownText(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        return ShownText { label->text(), false };
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        return ShownText { button->text(), true };
    if (const auto *field = qobject_cast<const QLineEdit *>(&widget))
        return ShownText { field->text().isEmpty() ? field->placeholderText() : field->text(), true };
    // An editable box has a line edit as a child, which the widget walk finds by itself; taking
    // the text here too would count it twice.
    if (const auto *combo = qobject_cast<const QComboBox *>(&widget))
        return combo->isEditable() ? std::nullopt : std::optional(ShownText { combo->currentText(), true });
    if (const auto *text = qobject_cast<const QTextEdit *>(&widget))
        return ShownText { text->toPlainText().isEmpty() ? text->placeholderText() : text->toPlainText(), true };
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(&widget))
        return ShownText { text->toPlainText().isEmpty() ? text->placeholderText() : text->toPlainText(), true };
    if (const auto *label = dynamic_cast<const platform::Label *>(&widget))
        return ShownText { label->stringValue(), false };
    if (const auto *button = dynamic_cast<const platform::Button *>(&widget))
        return ShownText { button->title(), true };
    return std::nullopt;
}

QString describe(const QWidget &widget, const QString &text)
{
    return QStringLiteral("%1 \"%2\" \"%3\"")
        .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), text.simplified().left(40));
}

// The ground and the ink of a place of the picture (in points of the window).
std::optional<TextContrast> measure(const QImage &picture, const QRect &place, const QString &what)
{
    // Points become pixels: a place at (10, 5) of 40 x 12 becomes (20, 10) of 80 x 24, then is cut
    // to the picture.
    const QRect pixels = QRect((place.topLeft() * kPixelsPerPoint), place.size() * kPixelsPerPoint)
                             .intersected(picture.rect());
    if (pixels.width() < 2 || pixels.height() < 2)
        return std::nullopt;
    QHash<QRgb, int> counts;
    // The alpha is forced to opaque so that equal colours share one count.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    // Starts with the ink equal to the ground, so a place of one colour reports 1, not nothing.
    TextContrast result { what, QColor(ground), QColor(ground), 1 };
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor(it.key()), result.ground);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.ink = QColor(it.key());
        }
    }
    return result;
}

// Measures the first column of the rows directly below the view's root; rows scrolled out of the
// viewport or without text are passed over.
void addItemRows(const QImage &picture, QWidget &window, QAbstractItemView &view, QList<TextContrast> &found)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return;
    const QRect shown = view.viewport()->rect();
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view.rootIndex());
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect rect = view.visualRect(index).intersected(shown);
        if (text.isEmpty() || rect.isEmpty())
            continue;
        const QRect place(view.viewport()->mapTo(&window, rect.topLeft()), rect.size());
        if (auto measured = measure(picture, place, describe(view, text)))
            found.append(*measured);
    }
}

} // namespace

// The order of the colours does not matter. Grey 119 on white gives 1.05 / 0.234, about 4.48.
double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QList<TextContrast> textContrasts(QWidget &window)
{
    QImage picture(window.size() * kPixelsPerPoint, QImage::Format_RGB32);
    picture.setDevicePixelRatio(kPixelsPerPoint);
    // The window's own background goes in first, under whatever the widgets leave unpainted.
    picture.fill(window.palette().color(QPalette::Window));
    window.render(&picture);

    QList<TextContrast> found;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window) || !widget->isEnabled())
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            addItemRows(picture, window, *view, found);
            continue;
        }
        const std::optional<ShownText> shown = shownText(*widget);
        if (!shown || shown->text.trimmed().isEmpty())
            continue;
        QRect rect = widget->visibleRegion().boundingRect();
        // Three points off each side keep the frame's colours out of the count, where they could
        // pass for ink.
        if (shown->framed)
            rect = rect.intersected(widget->rect().adjusted(3, 3, -3, -3));
        if (rect.isEmpty())
            continue;
        const QRect place(widget->mapTo(&window, rect.topLeft()), rect.size());
        if (auto measured = measure(picture, place, describe(*widget, shown->text)))
            found.append(*measured);
    }
    return found;
}

QList<TextContrast> textsBelow(QWidget &window, double minimum)
{
    QList<TextContrast> below;
    for (const TextContrast &text : textContrasts(window)) {
        if (text.ratio < minimum)
            below.append(text);
    }
    return below;
}

} // namespace testsupport
