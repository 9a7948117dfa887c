/*
 * Checks where a text field finds its links and what a click on one of them does. The areas the
 * field reports also aim the clicks: the centre of an area's rectangle goes straight to
 * controltest::click as a point of the widget. A click on a link puts a question to the delegate,
 * which answers through a callback, and an address that gets opened lands in the recording
 * workspace. The click tests therefore set up the workspace scope first and afterwards read both
 * records, the questions asked and the URLs opened.
 */
#include "shared/ui/HyperlinkTextField.h"
#include "shared/ui/NSMutableAttributedStringHyperlink.h"

#include "ControlTesting.h"
#include "RecordingWorkspace.h"

#include <gtest/gtest.h>

namespace {

const QString kAddress = QStringLiteral("https://www.quenfield.example/faq/pixmosa");

// Agrees or refuses, and counts the questions.
struct Delegate : HyperlinkTextFieldDelegate
{
    explicit Delegate(bool agree) : mAgree(agree) {}
    void willOpenLink(const QString &address, HyperlinkTextField *, std::function<void(bool)> completion) override
    {
        asked.append(address);
        // Answers before returning, so a test can check the outcome right after the click without
        // running an event loop.
        completion(mAgree);
    }
    QStringList asked;

private:
    bool mAgree;
};

// A field whose link is long enough to wrap onto a second line.
std::unique_ptr<HyperlinkTextField> fieldWithLink(qreal width)
{
    auto field = std::make_unique<HyperlinkTextField>(QRectF(0, 0, width, 80));
    platform::TextAttributes font;
    font.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    platform::AttributedString text(QStringLiteral("Read the answers to the questions people ask most often"), font);
    // The range is a start and a length: 9 skips "Read the ", and 46 more characters reach the end
    // of the 55-character text.
    NSMutableAttributedStringHyperlink::addHyperLink(text, HyperLink(kAddress, { 9, 46 }));
    field->setAttributedStringValue(text);
    return field;
}

QPointF centre(const QRectF &rect)
{
    return { rect.x() + rect.width() / 2, rect.y() + rect.height() / 2 };
}

} // namespace

TEST(HyperlinkTextField, KnowsEachLineOfAWrappedLinkWhenMultiline)
{
    auto field = fieldWithLink(260);
    const auto infos = field->hyperlinkInfos();
    ASSERT_TRUE(infos.has_value());
    ASSERT_EQ(infos->size(), 2);
    EXPECT_EQ(infos->at(0).range, infos->at(1).range);
    EXPECT_EQ(infos->at(0).url, kAddress);
    // The rectangles count y downwards, so the second line has the larger y.
    EXPECT_GT(infos->at(1).rect.y(), infos->at(0).rect.y());

    // Not multiline: one area, the whole text.
    field->setIsMultiline(false);
    const auto whole = field->hyperlinkInfos();
    ASSERT_EQ(whole->size(), 1);
    EXPECT_EQ(whole->at(0).rect.x(), 0);
    // The single area has to reach down to the bottom of the second line found above; one point of
    // slack is allowed.
    EXPECT_GE(whole->at(0).rect.height(), infos->at(1).rect.y() + infos->at(1).rect.height() - 1);

    // Without links, nothing.
    HyperlinkTextField plain;
    plain.setStringValue(QStringLiteral("No links here"));
    EXPECT_FALSE(plain.hyperlinkInfos().has_value());
}

TEST(HyperlinkTextField, OpensALinkOnceAndOnlyWhenTheDelegateAgrees)
{
    RecordingWorkspace::Scope workspace;
    auto field = fieldWithLink(260);
    const QRectF secondLine = field->hyperlinkInfos()->at(1).rect;

    Delegate refuses(false);
    field->setDelegate(&refuses);
    controltest::click(*field, centre(secondLine));
    EXPECT_EQ(refuses.asked, QStringList { kAddress });
    EXPECT_TRUE(workspace.opened.urls.isEmpty());

    // A delegate that does not answer opens nothing either.
    HyperlinkTextFieldDelegate silent;
    field->setDelegate(&silent);
    controltest::click(*field, centre(secondLine));
    EXPECT_TRUE(workspace.opened.urls.isEmpty());

    // Asked once for a link over two lines, and opened once.
    Delegate agrees(true);
    field->setDelegate(&agrees);
    controltest::click(*field, centre(secondLine));
    EXPECT_EQ(agrees.asked.size(), 1);
    EXPECT_EQ(workspace.opened.urls, QList<QUrl> { QUrl(kAddress) });

    // A click on the plain words opens nothing.
    controltest::click(*field, { 4, 8 });
    // Still 1 from the click before: the plain words do not even raise the question.
    EXPECT_EQ(agrees.asked.size(), 1);
}

TEST(HyperlinkTextField, AnAddressThatIsNoURLOpensNothing)
{
    RecordingWorkspace::Scope workspace;
    HyperlinkTextField field(QRectF(0, 0, 300, 40));
    platform::AttributedString text(QStringLiteral("broken link"));
    // The space in the host and the malformed escape %zz keep this from being a valid URL; the
    // range covers all 11 characters.
    NSMutableAttributedStringHyperlink::addHyperLink(text, HyperLink(QStringLiteral("http://exa mple.com/%zz"), { 0, 11 }));
    field.setAttributedStringValue(text);
    Delegate agrees(true);
    field.setDelegate(&agrees);
    controltest::click(field, centre(field.hyperlinkInfos()->at(0).rect));
    // The delegate was asked and agreed, so it is the address and not a refusal that keeps the
    // list empty.
    EXPECT_EQ(agrees.asked.size(), 1);
    EXPECT_TRUE(workspace.opened.urls.isEmpty());
}
