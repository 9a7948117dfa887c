// The caret arithmetic and the edits of the in-place text box.
#include "shared/textediting/KLTextboxContent.h"

#include <gtest/gtest.h>

#include <functional>

using Set = KLTextboxContent::CharacterSet;

namespace {

// Records as a layout makes them: one per character and one after the last
// character of each line, 10 units apart, lines 20 units apart downwards.
QList<KLGlyphInfo> recordsFor(const QString &string)
{
    QList<KLGlyphInfo> records;
    quint64 line = 0;
    int column = 0;
    // The lambda captures by reference, so each call uses the line and column as they stand and
    // then moves one column on. The loop has only to start new lines.
    const auto add = [&](qint64 index) {
        KLGlyphInfo record;
        record.setCharIndex(quint64(index));
        record.setLineNumber(line);
        record.setGlyphRect(QRectF(10.0 * column, -20.0 * qreal(line), 10, 16));
        records.append(record);
        ++column;
    };
    for (qint64 index = 0; index < string.size(); ++index) {
        if (string.at(index) == QLatin1Char('\n')) {
            add(index);
            ++line;
            column = 0;
            continue;
        }
        add(index);
    }
    add(string.size());
    return records;
}

KLTextboxContent contentWith(const QString &string, KLTextRange selection)
{
    KLTextboxContent content;
    // Only for strings with text: setString answers false for QString() on a fresh content, as the
    // last test checks, and this expectation would then fail.
    EXPECT_TRUE(content.setString(string));
    content.setGlyphDetails(recordsFor(string));
    content.setSelectedRange(selection);
    return content;
}

// Ranges are written as { location, length }, so a length of 0 is a plain caret.
struct MoveCase
{
    const char *name;
    QString string;
    KLTextRange from;
    std::function<void(KLTextboxContent &)> move;
    KLTextRange expected;
};

} // namespace

// Every row gets a content of its own, so no move sees the result of an earlier one. The checks
// are EXPECT, so a failing row does not hide those after it.
TEST(KLTextboxContentTest, CaretMovesAndSelections)
{
    // The space is at index 5 and the end at 11. In the next string the newline is at 2, the
    // second line starts at 3 and the end is 5.
    const QString words = QStringLiteral("hello world");
    const QString lines = QStringLiteral("ab\ncd");
    // A move to the left lands before the character it hits, not after it: from 11 the caret goes
    // to 5, with the space on its right.
    const auto wordLeft = [](KLTextboxContent &c) { c.moveLeftToHit(Set::WhitespaceAndNewlines); };
    // A hit directly right of the caret is stepped over, otherwise the caret would stick there:
    // from 0 it stops at 5, and from 5 it runs on to 11.
    const auto wordRight = [](KLTextboxContent &c) { c.moveRightToHit(Set::WhitespaceAndNewlines); };
    const auto lineLeft = [](KLTextboxContent &c) { c.moveLeftToHit(Set::Newlines); };
    const auto lineRight = [](KLTextboxContent &c) { c.moveRightToHit(Set::Newlines); };
    // The selection spans what the two word moves reach from the same caret. From 1 that is 0 to
    // 5. From 5 the left side reaches 0 and the right side steps over the space to 11, hence
    // everything.
    const auto word = [](KLTextboxContent &c) { c.selectAround(Set::WhitespaceAndNewlines); };
    const MoveCase cases[] = {
        { "word left from the end stops before the space", words, { 11, 0 }, wordLeft, { 5, 0 } },
        { "word left from before the space goes to 0", words, { 5, 0 }, wordLeft, { 0, 0 } },
        { "word right from 0 stops at the space", words, { 0, 0 }, wordRight, { 5, 0 } },
        { "word right from the space goes to the end", words, { 5, 0 }, wordRight, { 11, 0 } },
        { "line left from 4 ends the first line", lines, { 4, 0 }, lineLeft, { 2, 0 } },
        { "line left from 3 ends the first line", lines, { 3, 0 }, lineLeft, { 2, 0 } },
        { "line right from 0 ends the first line", lines, { 0, 0 }, lineRight, { 2, 0 } },
        { "a double click at 1 selects the first word", words, { 1, 0 }, word, { 0, 5 } },
        { "a double click before the space selects all", words, { 5, 0 }, word, { 0, 11 } },
        { "down goes to the next line's start", lines, { 1, 0 }, [](KLTextboxContent &c) { c.moveDown(); }, { 3, 0 } },
        { "up goes to the previous line's end", lines, { 4, 0 }, [](KLTextboxContent &c) { c.moveUp(); }, { 2, 0 } },
        { "up at 0 stays", lines, { 0, 0 }, [](KLTextboxContent &c) { c.moveUp(); }, { 0, 0 } },
        { "down at the end stays", lines, { 5, 0 }, [](KLTextboxContent &c) { c.moveDown(); }, { 5, 0 } },
        { "left at 0 stays", words, { 0, 0 }, [](KLTextboxContent &c) { c.moveLeft(); }, { 0, 0 } },
        { "right at the end stays", words, { 11, 0 }, [](KLTextboxContent &c) { c.moveRight(); }, { 11, 0 } },
        { "left collapses a selection to start - 1", words, { 3, 4 }, [](KLTextboxContent &c) { c.moveLeft(); }, { 2, 0 } },
        { "shift-left grows to the left", words, { 3, 2 }, [](KLTextboxContent &c) { c.moveLeftAndModifySelection(); }, { 2, 3 } },
        { "shift-right stops at the end", words, { 9, 2 }, [](KLTextboxContent &c) { c.moveRightAndModifySelection(); }, { 9, 2 } },
        { "shift-down takes the next line's start", lines, { 0, 1 }, [](KLTextboxContent &c) { c.moveDownAndModifySelection(); }, { 0, 3 } },
        { "select word left from a space steps over it", words, { 6, 0 }, [](KLTextboxContent &c) { c.selectLeftToHit(Set::WhitespaceAndNewlines); }, { 5, 1 } },
        { "select word right", words, { 0, 0 }, [](KLTextboxContent &c) { c.selectRightToHit(Set::WhitespaceAndNewlines); }, { 0, 5 } },
        { "a shift-click before the start keeps the end", words, { 4, 2 }, [](KLTextboxContent &c) { c.extendSelectionTo(1); }, { 1, 5 } },
        { "a shift-click after the start ends there", words, { 4, 2 }, [](KLTextboxContent &c) { c.extendSelectionTo(9); }, { 4, 5 } },
    };
    for (const MoveCase &test : cases) {
        // Adds the row's name to a failure, which would otherwise show only the numbers.
        SCOPED_TRACE(test.name);
        KLTextboxContent content = contentWith(test.string, test.from);
        test.move(content);
        EXPECT_EQ(content.selectedRange().location, test.expected.location);
        EXPECT_EQ(content.selectedRange().length, test.expected.length);
    }
}

TEST(KLTextboxContentTest, TypingRefusedOrNotMovesTheCaretPastTheTextOffered)
{
    KLTextboxContent content = contentWith(QStringLiteral("abcd"), { 2, 0 });
    // With kNotFound as the location the edit applies at the caret. The last argument false leaves
    // the string alone, yet the caret still advances by the length offered, 2 + 1 = 3.
    content.insertText(QStringLiteral("X"), { KLTextRange::kNotFound, 0 }, false);
    EXPECT_EQ(content.string(), QStringLiteral("abcd"));
    EXPECT_EQ(content.selectedRange(), (KLTextRange { 3, 0 }));
    // Y goes in at 3, where the refused X left the caret, which gives "abcYd" and not "abYcd".
    content.insertText(QStringLiteral("Y"), { KLTextRange::kNotFound, 0 }, true);
    EXPECT_EQ(content.string(), QStringLiteral("abcYd"));
    EXPECT_EQ(content.selectedRange(), (KLTextRange { 4, 0 }));
    // Past the end the caret stops at the end.
    content.setSelectedRange({ 5, 0 });
    // 5 + 2 would be 7, beyond the five characters, so the caret is held at 5.
    content.insertText(QStringLiteral("ZZ"), { KLTextRange::kNotFound, 0 }, false);
    EXPECT_EQ(content.selectedRange(), (KLTextRange { 5, 0 }));
}

TEST(KLTextboxContentTest, MarkedTextIsReplacedByItsCommitAndFollowsDeletions)
{
    KLTextboxContent content = contentWith(QStringLiteral("ab"), { 2, 0 });
    // An input method composes "e" with an accent: first marked, then
    // committed over the marked text.
    content.setMarkedText(QStringLiteral("´"), { 1, 0 }, { KLTextRange::kNotFound, 0 });
    EXPECT_TRUE(content.hasMarkedText());
    EXPECT_EQ(content.markedRange(), (KLTextRange { 2, 1 }));
    // The selection passed with marked text counts from the start of that text: 2 + 1 = 3.
    EXPECT_EQ(content.selectedRange(), (KLTextRange { 3, 0 }));
    // With marked text present, kNotFound means the marked range and not the caret; inserting at 3
    // would leave the accent in place and give "ab´é".
    content.insertText(QStringLiteral("é"), { KLTextRange::kNotFound, 0 }, true);
    EXPECT_EQ(content.string(), QStringLiteral("abé"));
    EXPECT_FALSE(content.hasMarkedText());
    EXPECT_EQ(content.selectedRange(), (KLTextRange { 3, 0 }));

    // A deletion ending inside the marked text shortens it; one before it
    // moves it back.
    content.setMarkedText(QStringLiteral("xyz"), { 3, 0 }, { 1, 0 });
    EXPECT_EQ(content.string(), QStringLiteral("axyzbé"));
    // The marked text is { 1, 3 } here. The deletion takes "a" and "x", so two marked characters
    // remain and now start at 0.
    content.deleteCharactersInRange({ 0, 2 });
    EXPECT_EQ(content.string(), QStringLiteral("yzbé"));
    EXPECT_EQ(content.markedRange(), (KLTextRange { 0, 2 }));
    // This takes exactly the marked "yz", and a marked range left with no length counts as none.
    content.deleteCharactersInRange({ 0, 2 });
    EXPECT_FALSE(content.hasMarkedText());
    // An empty marked string deletes the range and drops the marked text.
    content.setMarkedText(QStringLiteral("q"), { 1, 0 }, { 0, 0 });
    // The string was "qbé" with "q" marked, and replacing that range with nothing brings back
    // "bé".
    content.setMarkedText(QString(), { 0, 0 }, { KLTextRange::kNotFound, 0 });
    EXPECT_EQ(content.string(), QStringLiteral("bé"));
    EXPECT_FALSE(content.hasMarkedText());
}

TEST(KLTextboxContentTest, DeletionTakesWholeComposedCharacters)
{
    // "e" and a combining acute, then a flag made of two regional indicators
    // (four UTF-16 units).
    const QString text = QStringLiteral("ae\u0301") + QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
    KLTextboxContent content = contentWith(text, { text.size(), 0 });
    // Asserted first because the next line dereferences the result. Asking does not delete: the
    // second call still finds the same range.
    ASSERT_TRUE(content.rangeToDeleteBackward());
    // The text is 7 units long: "a" at 0, "e" with its accent at 1 and 2, the flag at 3 to 6.
    // Taking one unit or one surrogate pair would leave half a flag.
    EXPECT_EQ(*content.rangeToDeleteBackward(), (KLTextRange { 3, 4 }));
    content.setSelectedRange({ 1, 0 });
    EXPECT_EQ(*content.rangeToDeleteForward(), (KLTextRange { 1, 2 }));
    content.setSelectedRange({ 0, 0 });
    // With nothing on that side of the caret the result is empty, not a range of length 0.
    EXPECT_FALSE(content.rangeToDeleteBackward());
    content.setSelectedRange({ text.size(), 0 });
    EXPECT_FALSE(content.rangeToDeleteForward());
}

TEST(KLTextboxContentTest, GlyphLookupAndAnEmptyBox)
{
    KLTextboxContent content = contentWith(QStringLiteral("ab\ncd"), { 0, 0 });
    // The rectangle of index 4 spans x 10 to 20 and y -20 to -4, so it holds this point.
    EXPECT_EQ(content.characterIndexForPoint({ 11, -19 }), 4);
    EXPECT_EQ(content.glyphInfoForCharIndex(5)->lineNumber(), 1u);
    // The records run from 0 to 5, so 9 has none and the lookup comes back empty rather than with
    // the nearest one.
    EXPECT_FALSE(content.glyphInfoForCharIndex(9));

    // Nothing laid out yet: the only caret position is 0, never a wrapped
    // negative index.
    KLTextboxContent empty;
    EXPECT_FALSE(empty.glyphInfoForPoint({ 3, 3 }));
    EXPECT_EQ(empty.characterIndexForPoint({ 3, 3 }), 0);
    EXPECT_FALSE(empty.setString(QString()));
}
