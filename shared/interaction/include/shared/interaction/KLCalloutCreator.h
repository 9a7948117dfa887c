#pragma once

#include "shared/interaction/KLBaseCreator.h"
#include "shared/interaction/KLTextEditorDatasource.h"

#include <memory>

class KLCallout;
class KLTextEditor;

// The callout tool: a drag draws a callout of the panel's type
// ("kCalloutKey") from the press to the release point (Shift makes it
// square; dragging left or down mirrors it). The release adds it, as one
// undo step, and, for the types that hold text, hands it to the text
// editor so that its text is typed at once. A plain click adds nothing.
class KLCalloutCreator : public KLBaseCreator, public KLTextEditorDatasource
{
public:
    KLCalloutCreator();

    void setDatasource(const std::shared_ptr<KLEventHandlerDatasource> &datasource) override;
    void setDelegate(const std::shared_ptr<KLEventHandlerDelegate> &delegate) override;
    const std::shared_ptr<KLTextEditor> &textEditor() const { return mTextEditor; }
    std::shared_ptr<KLCallout> targetObject() const { return mTargetObject.lock(); }

    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    std::optional<QCursor> cursor() const override;
    QRectF activeCursorRectangle() const override;

    // The factory's callout of the type.
    std::shared_ptr<KLCallout> createCallOut(int type) const;
    void addPendingObject();

    // --- As the text editor's datasource ---------------------------------------------------------
    void removeTargetObject() override;

private:
    void editText(const std::shared_ptr<KLCallout> &callout, const platform::Event &event);

    std::shared_ptr<KLTextEditor> mTextEditor;
    std::weak_ptr<KLCallout> mTargetObject;
};

// The callout tools preset to one style: whatever the panel showed before,
// they make rectangular (type 0) or circular (type 1) callouts.
class KLRectangularCalloutCreator : public KLCalloutCreator
{
public:
    void setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler) override;
};

class KLCircularCalloutCreator : public KLCalloutCreator
{
public:
    void setPropertiesHandler(const std::shared_ptr<KLPropertiesHandler> &handler) override;
};
