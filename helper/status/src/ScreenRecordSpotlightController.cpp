#include "helper/status/ScreenRecordSpotlightController.h"

#include "KLStatusStrings.h"

#include "shared/appservices/KLAppInfo.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kBase = QStringLiteral("color: rgb(15, 15, 15);");
const QString kEmphasis = QStringLiteral("color: rgb(15, 15, 15); font-weight: bold;");
const QString kRefusal = QStringLiteral("color: rgb(213, 0, 74); font-weight: bold;");
constexpr int kFontPoints = 14;
constexpr int kLineHeight = 29;

QString span(const QString &text, const QString &style)
{
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
}

// The text with each of the words in the emphasis style, the rest in the base style.
QString styled(const QString &text, const QStringList &words, const QString &emphasis)
{
    QString html;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype next = -1;
        QString word;
        for (const QString &candidate : words) {
            const qsizetype found = candidate.isEmpty() ? -1 : text.indexOf(candidate, at);
            if (found >= 0 && (next < 0 || found < next)) {
                next = found;
                word = candidate;
            }
        }
        if (next < 0) {
            html += span(text.mid(at), kBase);
            break;
        }
        html += span(text.mid(at, next - at), kBase) + span(word, emphasis);
        at = next + word.size();
    }
    return QStringLiteral("<div style=\"line-height: %1px;\">%2</div>").arg(kLineHeight).arg(html);
}

QLabel *line(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(kFontPoints);
    label->setFont(font);
    return label;
}

} // namespace

ScreenRecordSpotlightController::ScreenRecordSpotlightController()
    : mHint(kAutoDisposeDelay)
{
    QWidget *window = mHint.window();
    window->setFixedWidth(kWidth);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *customView = new QWidget(window);
    customView->setObjectName(QStringLiteral("customView"));
    customView->setAttribute(Qt::WA_StyledBackground);
    customView->setStyleSheet(QStringLiteral("QWidget#customView { background: white; border: none; border-radius: 10px; }"));
    outer->addWidget(customView);
    auto *column = new QVBoxLayout(customView);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(4);
    mTextLabel1 = line(customView);
    mTextLabel2 = line(customView);
    column->addWidget(mTextLabel1);
    column->addWidget(mTextLabel2);
}

QString ScreenRecordSpotlightController::firstLine(const QString &mode)
{
    const QString refused = localizedStatusString(QStringLiteral("is not permitted."));
    const QString notPermitted = localizedStatusString(QStringLiteral("not permitted."));
    return styled(localizedStatusString(mode) + u' ' + refused, { notPermitted }, kRefusal);
}

QString ScreenRecordSpotlightController::secondLine()
{
    const QString text = formattedStatusString(QStringLiteral("ScreenPermissionWhereToAllow"), { KLAppInfo::appName() });
    return styled(text, { localizedStatusString(QStringLiteral("allow")), localizedStatusString(QStringLiteral("Record Screen")) }, kEmphasis);
}

void ScreenRecordSpotlightController::showScreenRecordCancelAtPoint(const QPoint &point, const QString &mode)
{
    if (mHint.wasShown())
        return;
    mTextLabel1->setText(firstLine(mode));
    mTextLabel2->setText(secondLine());
    QWidget *window = mHint.window();
    window->adjustSize();
    mHint.showAt(QPoint(point.x() - window->width() / 2, point.y()));
}
