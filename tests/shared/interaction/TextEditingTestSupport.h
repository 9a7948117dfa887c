#pragma once

#include "CreatorTestSupport.h"

#include "shared/annotations/KLTextEditing.h"
#include "shared/annotations/KLTextbox.h"

namespace interactiontest {

// The view's text box as the editing handlers see it: it holds a string
// and notes what it is told.
class FakeTextbox : public KLTextbox
{
public:
    QString text;
    KLTextEditing *dataSource = nullptr;
    KLTextboxDelegate *boxDelegate = nullptr;
    qint32 resizing = -1;
    int focusRequests = 0;

    void setString(const QString &string) override { text = string; }
    QString string() const override { return text; }
    void setTextProperties(const QVariantMap &) override {}
    void setRotation(qreal) override {}
    void setDrawVerticalCenterText(bool) override {}
    void setTextBoxDataSource(KLTextEditing *source) override { dataSource = source; }
    KLTextEditing *textBoxDataSource() const override { return dataSource; }
    void setTextBoxDelegate(KLTextboxDelegate *delegate) override { boxDelegate = delegate; }
    KLTextboxDelegate *textBoxDelegate() const override { return boxDelegate; }
    void setResizable(qint32 mask) override { resizing = mask; }
    qint32 resizingMask() const override { return resizing; }
    void makeFirstResponder() override { ++focusRequests; }
    void update(KLTextEditing *) override {}
    void changeFrame(const QRectF &) override {}
    void changeOrigin(const QPointF &) override {}
};

// An editing view with a text box, ending the editing as a host does: the
// box goes, its string goes to the data source, the delegate hears of it,
// the box is emptied.
class EditingView : public TestView
{
public:
    FakeTextbox box;
    bool shown = false;
    QList<QRectF> openedAt;
    int finishes = 0;

    KLTextbox *getTextBoxWithRect(const QRectF &rect) override
    {
        shown = true;
        openedAt.append(rect);
        return &box;
    }
    void finishEditing() override
    {
        if (!shown)
            return;
        shown = false;
        ++finishes;
        if (box.dataSource)
            box.dataSource->setText(box.text);
        if (box.boxDelegate)
            box.boxDelegate->finishEditing();
        box.text.clear();
    }
    // Typing into the open box.
    void type(const QString &text) { box.text += text; }
};

// A session whose view edits text in place, on an active image document.
struct TextSession
{
    TextSession()
    {
        fixture.document->view = view;
        view->session = fixture.session;
    }

    ActiveImageDocument active;
    SessionFixture fixture;
    std::shared_ptr<EditingView> view = std::make_shared<EditingView>();
};

} // namespace interactiontest
