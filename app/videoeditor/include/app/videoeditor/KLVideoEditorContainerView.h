#pragma once

#include "shared/ui/KLBorderedContainerView.h"

#include <functional>

// The video editor's own view ("KLVideoEditorView"): the player above, the
// timeline's area below. It takes the keyboard for the editor, which routes
// each key to the player, the overlay or the timeline.
class KLVideoEditorContainerView : public KLBorderedContainerView
{
    Q_OBJECT
public:
    using KeyHandler = std::function<bool(const platform::Event &)>;

    explicit KLVideoEditorContainerView(QWidget *parent = nullptr) : KLBorderedContainerView({}, parent)
    {
        setObjectName(QStringLiteral("KLVideoEditorView"));
        setFocusPolicy(Qt::StrongFocus);
    }

    // Answers whether it took the key.
    void setKeyHandler(KeyHandler handler) { mKeyHandler = std::move(handler); }
    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const platform::Event &event) override
    {
        if (!mKeyHandler || !mKeyHandler(event))
            KLBorderedContainerView::keyDown(event);
    }

private:
    KeyHandler mKeyHandler;
};
