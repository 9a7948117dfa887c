/*
 * Drives the inspector section for lines: a grid for the line type and stroke controls for colour,
 * width and style. User choices arrive through the callbacks wired in makeView and are stored with
 * setValue under annotation keys. loadToolControls runs the opposite way, reading those keys back
 * into the widgets. It and enableToolControls use the widgets unchecked, so makeView must have run
 * first.
 */
#include "app/inspectors/KLLinePropertiesHandler.h"

#include "KLColorButtonTypes.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPanelControls.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include "platform/foundation/ClassRegistry.h"

PLATFORM_REGISTER_CLASS(KLPropertiesHandler, KLLinePropertiesHandler, "KLLinePropertiesHandler");

KLLinePropertiesHandler::KLLinePropertiesHandler()
    : KLToolPanel(QStringLiteral("KLLinePropertiesHandler"), QStringLiteral("mLinePropertiesDict"))
{
    pickColorInto(kStrokeColorKey, kStrokeColorButton);
    // Any virtual call made from setProperties here reaches this class's overrides, which would
    // not happen from a base constructor.
    setProperties();
}

KLLinePropertiesHandler::~KLLinePropertiesHandler() = default;

QStringList KLLinePropertiesHandler::bindableKeyPaths() const
{
    return KLShadowPropertiesHandler::bindableKeyPaths()
        + keyPaths({ kLineTypeKey, kStrokeWidthKey, kStrokeColorKey, kStrokeStyleKey, kShadowKey });
}

void KLLinePropertiesHandler::setShadowProperties()
{
    // The colour below is fully opaque black; the shadow's strength is set apart from it, as
    // opacity 0.5.
    setShadowOpacity(0.5);
    setShadowBlur(2);
    setShadowHorizontalOffset(0);
    setShadowVericalOffset(0);
    setShadowColor(platform::Color { 0, 0, 0, 1 });
    setShadowState(true);
}

void KLLinePropertiesHandler::changeLineType(qint64 type)
{
    // Only a change of type drops the selection here; the thickness and style handlers write their
    // value with no deselectAll call.
    deselectAll();
    setValue(kLineTypeKey, type);
}

void KLLinePropertiesHandler::changeLineThickness(qint64 width)
{
    setValue(kStrokeWidthKey, width);
}

void KLLinePropertiesHandler::changeLineStrokeStyle(qint64 style)
{
    setValue(kStrokeStyleKey, style);
}

QWidget *KLLinePropertiesHandler::makeView()
{
    auto *view = new QWidget;
    // The leading numbers are what changeLineType stores and what loadToolControls passes to
    // selectTag, so renumbering an entry changes the meaning of values already stored: 3 is the
    // curly brace both ways.
    mLineSet = new KLTypeMatrix({ { 0, QStringLiteral("╱"), KLInspectorStrings::localized(QStringLiteral("Straight line")) },
                                  { 1, QStringLiteral("⌐"), KLInspectorStrings::localized(QStringLiteral("Sharp corners")) },
                                  { 2, QStringLiteral("╭"), KLInspectorStrings::localized(QStringLiteral("Round corners")) },
                                  { 3, QStringLiteral("{"), KLInspectorStrings::localized(QStringLiteral("Curly brace")) },
                                  { 4, QStringLiteral("("), KLInspectorStrings::localized(QStringLiteral("Round brace")) },
                                  { 5, QStringLiteral("["), KLInspectorStrings::localized(QStringLiteral("Square brace")) } },
                                5, view);
    mLineSet->move(16, 0);
    mLineSet->onChoice = [this](qint64 type) { changeLineType(type); };
    mStroke = new KLStrokeControls(colorController(), 40, view);
    mStroke->move(0, mLineSet->height() + 4);
    mStroke->onWidth = [this](qint64 width) { changeLineThickness(width); };
    mStroke->onStyle = [this](qint64 style) { changeLineStrokeStyle(style); };
    // Grid, 4 pixel gap, stroke controls: a grid 60 high and controls 50 high give 114.
    const int height = mLineSet->height() + 4 + mStroke->height();
    view->setFixedSize(KLPropertyOutlineView::kWidth, height);

    return makeOutlinedView(QStringLiteral("LineProperties"), view, height, outline());
}

void KLLinePropertiesHandler::loadToolControls()
{
    mLineSet->selectTag(KLPropertyValues::integerNumber(value(kLineTypeKey)));
    mStroke->showWidth(KLPropertyValues::integerNumber(value(kStrokeWidthKey)));
    mStroke->showStyle(KLPropertyValues::integerNumber(value(kStrokeStyleKey)));
}

void KLLinePropertiesHandler::enableToolControls(bool enabled)
{
    mLineSet->setEnabled(enabled);
    mStroke->setControlsEnabled(enabled);
}
