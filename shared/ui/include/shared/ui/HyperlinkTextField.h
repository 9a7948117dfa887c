#pragma once

#include "platform/graphics/AttributedString.h"
#include "platform/ui/Label.h"

#include <QList>
#include <QRectF>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>

class HyperlinkTextField;

// Decides whether a link of the field opens: the link opens in the default
// browser when the completion is called with true. A delegate that does not
// answer (the default) opens nothing.
class HyperlinkTextFieldDelegate
{
public:
    virtual ~HyperlinkTextFieldDelegate() = default;
    virtual void willOpenLink(const QString &address, HyperlinkTextField *sender,
                              std::function<void(bool open)> completion)
    {
        Q_UNUSED(address);
        Q_UNUSED(sender);
        Q_UNUSED(completion);
    }
};

// A run of the field's text that links somewhere, and a rect of it in the
// field's coordinates.
struct HyperlinkInfo
{
    platform::TextRange range;
    QString url;
    QRectF rect;
};

// Read-only styled text (in the field's font and text colour where its runs
// set none) whose links (runs with the link attribute) show the
// pointing hand and open, after the delegate agrees, when clicked. A
// multi-line field knows each line of a link apart; otherwise any link makes
// the whole text area its link.
class HyperlinkTextField : public platform::Label
{
    Q_OBJECT
public:
    explicit HyperlinkTextField(const QRectF &frame = {}, QWidget *parent = nullptr);

    void setAttributedStringValue(const platform::AttributedString &value);
    bool isMultiline() const { return mIsMultiline; }
    void setIsMultiline(bool multiline) { mIsMultiline = multiline; }
    HyperlinkTextFieldDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(HyperlinkTextFieldDelegate *delegate) { mDelegate = delegate; }

    // The text laid out as the field shows it, at the origin of the field's
    // coordinates; in the field's font where its first character has none.
    std::unique_ptr<QTextDocument> textView() const;
    // The field's links; nothing when it has none.
    std::optional<QList<HyperlinkInfo>> hyperlinkInfos() const;

    void drawRect(const QRectF &dirtyRect) override;
    void resetCursorRects() override;
    void mouseDown(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;

private:
    platform::AttributedString displayedString() const;

    bool mIsMultiline = true;
    HyperlinkTextFieldDelegate *mDelegate = nullptr;
};
