#pragma once

#include "shared/textediting/KLTextEditorView.h"

#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextObject.h"

#include <QList>
#include <QRectF>
#include <QStringList>

namespace textboxtest {

// A text object that notes the frames its box asks for.
class GrowingText : public KLTextObject
{
public:
    QList<QRectF> askedFrames;

    void textBoxFrameDidChange(const QRectF &frame) override
    {
        askedFrames.append(frame);
        KLTextObject::textBoxFrameDidChange(frame);
    }
};

// The editing handler as the box sees it: refuses what it is told to and
// notes the calls.
class RecordingDelegate : public KLTextboxDelegate
{
public:
    QStringList refused;
    QStringList calls;

    bool validateText(const QString &text) override { return !refused.contains(text); }
    void resetFontSize(const QString &text) override { calls.append(QStringLiteral("resetFontSize:") + text); }
    void concludeTextEditing() override { calls.append(QStringLiteral("concludeTextEditing")); }
    void finishEditing() override { calls.append(QStringLiteral("finishEditing")); }
};

// A text object of 24-point type with a box over it, 300 × 80 points.
struct BoxFixture
{
    BoxFixture()
    {
        text->textAttributes().setFontSize(24.0);
        text->moveToLocation({ 150, 40 });
        text->setSize({ 300, 80 });
        box.setFrame(QRectF(0, 0, 300, 80));
        box.setMaxBounds(QRectF(0, 0, 400, 200));
        box.setTextBoxDelegate(&delegate);
        text->beginTextEditingWithBox(&box);
    }

    std::shared_ptr<GrowingText> text = std::make_shared<GrowingText>();
    RecordingDelegate delegate;
    KLTextEditorView box;
};

} // namespace textboxtest
