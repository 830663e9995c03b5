// Text: UTF-8 decoding, colour markup, wrapping (ASCII and Hangul) and labels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMarkup.h"

namespace {

using engine::Color;
using engine::Label;
using engine::TextRun;

TEST(UiTextTest, DecodesUtf8AndReplacesWhatIsNotText) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"Az", {U'A', U'z'}},
        {"\xED\x95\x9C\xEA\xB8\x80", {U'\uD55C', U'\uAE00'}},  // 한글
        {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"\xC3", {0xFFFD}},                          // truncated
        {"\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},  // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\x80x", {0xFFFD, U'x'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> out;
        // The loop has no step of its own: `NextCodePoint` moves `i` on. It has to advance on bad
        // input too, or the loop would not end; a rejected three-byte sequence yields one
        // replacement per byte.
        for (size_t i = 0; i < c.text.size();) out.push_back(engine::NextCodePoint(c.text, i));
        EXPECT_EQ(out, c.expected) << c.text;
        EXPECT_EQ(engine::CodePointCount(c.text), c.expected.size());
    }
}

TEST(UiTextTest, MarkupBecomesColouredRuns) {
    const Color green{0, 1, 0, 1};
    const Color red{1, 0, 0, 1};
    const Color halfBlue{0, 0, 1, 128.0f / 255.0f};
    struct Case {
        std::string text;
        std::vector<TextRun> expected;
    };
    // Colours nest like a stack: a tag pushes, [-] pops back to the colour outside it, and with
    // nothing open it is dropped. In the third case "d" is red again because only the green was
    // closed. Brackets that don't hold a valid colour stay in the text.
    const Case cases[] = {
        {"plain", {{"plain", false, Color::White()}}},
        {"[00FF00]go[-] on", {{"go", true, green}, {" on", false, Color::White()}}},
        {"a[ff0000]b[00ff00]c[-]d[-]e",
         {{"a", false, Color::White()},
          {"b", true, red},
          {"c", true, green},
          {"d", true, red},
          {"e", false, Color::White()}}},
        {"[0000FF80]x", {{"x", true, halfBlue}}},
        {"[-]stray close", {{"stray close", false, Color::White()}}},
        {"[notcolor] [12345] [GGGGGG]", {{"[notcolor] [12345] [GGGGGG]", false, Color::White()}}},
        {"[FF0000][00FF00][-]x", {{"x", true, red}}},  // empty runs vanish
        {"unclosed [FF0000", {{"unclosed [FF0000", false, Color::White()}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::ParseMarkup(c.text), c.expected) << c.text;
    EXPECT_EQ(engine::StripMarkup("[FFBB00]+[-]250"), "+250");
}

// Lines of `text` broken at `width` points with the fixed metrics: 10 points a code point.
std::vector<std::string> Wrap(const std::string& text, float width) {
    const std::vector<TextRun> runs = engine::PlainRuns(text);
    const engine::TextLayout layout = engine::LayOutText(runs, engine::FixedAdvanceFont(0.5f), 20.0f, width);
    // Sized from the line widths, not the pieces, so a blank line still gets its empty string, as
    // in "one\n\ntwo".
    std::vector<std::string> lines(layout.lineWidths.size());
    // `begin` and `end` are byte offsets into the run's text, not code point counts; a Hangul
    // syllable takes three bytes.
    for (const engine::LaidPiece& p : layout.pieces) lines[p.line] += runs[p.run].text.substr(p.begin, p.end - p.begin);
    return lines;
}

TEST(UiTextTest, WrapsAtSpacesAndInsideWordsOnlyWhenTheyAreTooLong) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Width 0 means no wrapping, so only newlines break. The space at a break belongs to neither
    // line: at 60, "a bb" takes 40 and adding " ccc" would need 80. A word too long for a line
    // starts on a new one before it is cut.
    const Case cases[] = {
        {"hello world", 0, {"hello world"}},
        {"hello world", 110, {"hello world"}},  // exactly fits
        {"hello world", 100, {"hello", "world"}},
        {"hello world", 50, {"hello", "world"}},
        {"a bb ccc dddd", 60, {"a bb", "ccc", "dddd"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"hi abcdefghij", 40, {"hi", "abcd", "efgh", "ij"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo", 1000, {"one", "", "two"}},
        {"trailing   ", 80, {"trailing"}},
        {"", 100, {}},
        // Hangul: one code point a syllable, words kept whole at spaces.
        {"\xEC\x95\x88\xEB\x85\x95 \xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94",
         40,
         {"\xEC\x95\x88\xEB\x85\x95", "\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94"}},
        {"\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94",
         30,
         {"\xEC\x95\x88\xEB\x85\x95\xED\x95\x98", "\xEC\x84\xB8\xEC\x9A\x94"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << '"' << c.text << "\" at " << c.width;
}

TEST(UiTextTest, LineWidthsLeaveOutTrailingSpacesAndRunsSplitAtColours) {
    const std::vector<TextRun> runs = engine::ParseMarkup("ab[FF0000]cd ef[-]gh");
    // "abcd " would fill all 50 points, but the space at the break is not counted, which leaves
    // 40. The colour changes inside "abcd" and "efgh" split them into pieces without allowing a
    // line break there.
    const engine::TextLayout layout = engine::LayOutText(runs, engine::FixedAdvanceFont(0.5f), 20.0f, 50.0f);
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lineWidths[0], 40.0f);  // "abcd"
    EXPECT_FLOAT_EQ(layout.lineWidths[1], 40.0f);  // "efgh"
    EXPECT_FLOAT_EQ(layout.width, 40.0f);
    EXPECT_FLOAT_EQ(layout.height(), 50.0f);
    ASSERT_EQ(layout.pieces.size(), 4u);
    EXPECT_EQ(layout.pieces[1].run, 1u);
    // "cd" starts after the 20 points of "ab"; x is measured from the start of the line, not of
    // the run.
    EXPECT_FLOAT_EQ(layout.pieces[1].x, 20.0f);
    EXPECT_EQ(layout.pieces[2].line, 1);
    EXPECT_FLOAT_EQ(layout.pieces[3].x, 20.0f);
}

// Gives the label tests one label and a draw list to inspect. The pointers returned by `Draw`
// point into `list`, so they hold only until the next `Draw` clears it.
class UiLabelTest : public enginetest::UiTest {
protected:
    UiLabelTest() : label(AddWidget<Label>("Lb", {100, 100})) {}
    std::vector<const engine::DrawItem*> Draw() {
        list.Clear();
        root->BuildDrawList(list);
        std::vector<const engine::DrawItem*> items;
        // Taken by reference: the address of a loop copy would dangle.
        for (const engine::DrawItem& i : list.items()) items.push_back(&i);
        return items;
    }
    Label& label;
    engine::DrawList list;
};

TEST_F(UiLabelTest, OverflowModesDecideTheSize) {
    EXPECT_EQ(Object("Empty").AddComponent<Label>().size(), (engine::Vec2{0, 0})) << "an empty label takes no room";
    label.SetText("hello world");
    EXPECT_EQ(label.size(), (engine::Vec2{110, 25})) << "resize freely: one line, its size";
    label.SetOverflow(Label::Overflow::ResizeHeight);
    // In this mode the given width stays and the height follows the text: two lines of 25 make 50.
    label.SetWidth(60);
    EXPECT_EQ(label.Lines(), (std::vector<std::string>{"hello", "world"}));
    EXPECT_FLOAT_EQ(label.height(), 50.0f);
    label.SetOverflow(Label::Overflow::ClampContent);
    // One line of 25 fits into 30, two would need 50, so "world" is left out.
    label.SetSize({60, 30});
    EXPECT_EQ(label.Lines(), (std::vector<std::string>{"hello"})) << "only what fits the height";
    EXPECT_EQ(label.printedSize(), (engine::Vec2{50, 25}));
    EXPECT_THROW(label.SetFontSize(0), std::invalid_argument);
}

TEST_F(UiLabelTest, DrawsOneTextItemPerColourRunWithEffectAndGradient) {
    label.SetText("ab[FF0000]cd[-]");
    label.SetColor({1, 1, 1, 0.5f});
    label.SetEffect(engine::TextEffect::Outline);
    label.SetEffectColor({1, 187.0f / 255, 0, 1});
    label.SetApplyGradient(true);
    label.SetGradientBottom({231.0f / 255, 216.0f / 255, 40.0f / 255, 1});
    // With the pivot at the bottom left, rects start at 0 and can be compared with plain text
    // offsets.
    label.SetPivot({0, 0});
    const auto items = Draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->kind, engine::DrawKind::Text);
    EXPECT_EQ(items[0]->text, "ab");
    EXPECT_EQ(items[1]->text, "cd");
    EXPECT_EQ(items[1]->rect, (engine::Rect{20, 0, 20, 25}));
    // Corner 3 is at the top and corner 0 at the bottom. The run's red is combined with the
    // gradient's top and the label's colour, whose alpha gives 0.5.
    EXPECT_FLOAT_EQ(items[1]->colors[3].r, 1.0f);
    EXPECT_FLOAT_EQ(items[1]->colors[3].g, 0.0f);
    EXPECT_FLOAT_EQ(items[1]->colors[3].a, 0.5f);
    EXPECT_NEAR(items[0]->colors[0].g, 216.0f / 255, 1e-5f) << "bottom rows take the gradient's bottom";
    EXPECT_FLOAT_EQ(items[0]->colors[3].g, 1.0f);
    EXPECT_EQ(items[0]->effect, engine::TextEffect::Outline);
    // The effect fades with the label: its own alpha 1 times 0.5.
    EXPECT_FLOAT_EQ(items[0]->effectColor.a, 0.5f);
}

TEST_F(UiLabelTest, VisibleCharactersCutTheTextAcrossRunsAndLines) {
    label.SetOverflow(Label::Overflow::ResizeHeight);
    label.SetWidth(40);
    label.SetText("[00FF00]ab[-]cd \xED\x95\x9C\xEA\xB8\x80");  // "abcd" / "한글"
    // Neither the markup nor the space at the line break counts: four letters plus two syllables.
    EXPECT_EQ(label.characterCount(), 6u);
    // Two characters come from the green run and one from the next, so the second item is cut to
    // "c".
    label.SetVisibleCharacters(3);
    auto items = Draw();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->text, "c");
    EXPECT_FLOAT_EQ(items[1]->rect.width, 10.0f);
    label.SetVisibleCharacters(5);
    items = Draw();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->text, "\xED\x95\x9C");
    label.SetVisibleCharacters(0);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(UiLabelTest, AlignmentIndentsEachLine) {
    label.SetOverflow(Label::Overflow::ResizeHeight);
    label.SetPivot({0, 0});
    label.SetWidth(100);
    label.SetText("abcdef\nab");
    label.SetAlignment(Label::Alignment::Right);
    auto items = Draw();
    ASSERT_EQ(items.size(), 2u);
    // The indent is the free width, 100 - 60 = 40, and 100 - 20 = 80 for the short line. Centring
    // halves it: 80 / 2 = 40.
    EXPECT_FLOAT_EQ(items[0]->rect.x, 40.0f);
    EXPECT_FLOAT_EQ(items[1]->rect.x, 80.0f);
    EXPECT_FLOAT_EQ(items[1]->rect.y, 0.0f);
    // y points up, so the first of two lines sits one line height above the second.
    EXPECT_FLOAT_EQ(items[0]->rect.y, 25.0f);
    label.SetAlignment(Label::Alignment::Center);
    items = Draw();
    EXPECT_FLOAT_EQ(items[1]->rect.x, 40.0f);
}

TEST_F(UiLabelTest, MarkupCanBeTurnedOff) {
    label.SetSupportMarkup(false);
    label.SetText("[FF0000]x[-]");
    EXPECT_EQ(label.Lines(), (std::vector<std::string>{"[FF0000]x[-]"}));
}

// Metrics a backend might install: wide Hangul.
class WideHangul final : public engine::FontMetrics {
public:
    float Advance(char32_t cp, float size) const override { return cp >= 0xAC00 && cp <= 0xD7A3 ? size : size * 0.5f; }
    float LineHeight(float size) const override { return size; }
};

TEST_F(UiLabelTest, TheInstalledFontMetricsDecideTheLayout) {
    WideHangul wide;
    engine::FontMetrics::SetCurrent(&wide);
    label.SetText("a\xED\x95\x9C");
    // 10 for "a" plus 20 for the syllable, and a line height equal to the font size.
    EXPECT_EQ(label.size(), (engine::Vec2{30, 20}));
    // The metrics are shared beyond this label and `wide` dies with the test, so the default must
    // come back here. The check above is an EXPECT, which lets this run even when it fails.
    engine::FontMetrics::SetCurrent(nullptr);
    label.MarkAsChanged();
    EXPECT_EQ(label.size(), (engine::Vec2{20, 25}));
}

}  // namespace
