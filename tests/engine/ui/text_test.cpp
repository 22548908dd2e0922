/*
 * Checks how tagged text is split into styled runs, how a Text component restyles those runs when
 * its fields change, and how numbered placeholders are filled. Parsing and formatting are tested
 * as plain function calls. Only the component test needs a TestProcess, which must exist before
 * the GameObject is created.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// The compared part of a TextRun, with the colour as HTML text so a failure is easy to read. Bold
// is not carried over, so it is checked separately.
struct ShownRun {
    std::string text;
    std::string color;
    int size;
};
std::vector<ShownRun> Simple(const std::vector<TextRun>& runs) {
    std::vector<ShownRun> out;
    for (const auto& r : runs) out.push_back({r.text, r.color.ToHtml(), r.fontSize});
    return out;
}
// This and the stream operator sit in the same namespace as ShownRun, because std::vector's
// comparison and GoogleTest's printer find them through argument-dependent lookup.
bool operator==(const ShownRun& a, const ShownRun& b) { return a.text == b.text && a.color == b.color && a.size == b.size; }
std::ostream& operator<<(std::ostream& o, const ShownRun& r) { return o << "{" << r.text << " " << r.color << " " << r.size << "}"; }
}  // namespace

TEST(UiText, RichTextColourRuns) {
    const Color white = Color::White();
    struct Case {
        const char* in;
        std::vector<ShownRun> want;
    };
    // Closing a tag returns to the enclosing style: after the red b, c is green again, not white.
    // Unclosed, stray, unknown or badly valued tags stay in the text as one plain run.
    const Case cases[] = {
        {"Get the <color=#ff0000>Fire Bow</color>!",
         {{"Get the ", "#FFFFFF", 40}, {"Fire Bow", "#FF0000", 40}, {"!", "#FFFFFF", 40}}},
        {"<color=#00ff00>a<color=red>b</color>c</color>", {{"a", "#00FF00", 40}, {"b", "#FF0000", 40}, {"c", "#00FF00", 40}}},
        {"<size=20>small</size> big", {{"small", "#FFFFFF", 20}, {" big", "#FFFFFF", 40}}},
        {"<color=#ff0000>never closed", {{"<color=#ff0000>never closed", "#FFFFFF", 40}}},
        {"stray </color> tag", {{"stray </color> tag", "#FFFFFF", 40}}},
        {"1 < 2 and <notatag>", {{"1 < 2 and <notatag>", "#FFFFFF", 40}}},
        {"<color=#zzzzzz>x</color>", {{"<color=#zzzzzz>x</color>", "#FFFFFF", 40}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Simple(ParseRichText(c.in, white, 40, FontStyle::Normal)), c.want);
    }
    auto bold = ParseRichText("<b>x</b>y", white, 40, FontStyle::Normal);
    ASSERT_EQ(bold.size(), 2u);
    EXPECT_TRUE(bold[0].bold);
    EXPECT_FALSE(bold[1].bold);
}

TEST(UiText, RunsFollowTheTextsColourSizeAndSwitch) {
    TestProcess proc;
    GameObject* go = GameObject::Create("Text");
    Text* t = go->AddComponent<Text>();
    t->fontSize = 80;
    t->SetText("-<color=#ffff00>250</color>");
    ASSERT_EQ(t->runs().size(), 2u);
    EXPECT_EQ(t->plainText(), "-250");
    // a fade and a shrinking number restyle the runs without dropping the tag's colour
    t->color = Color{1, 1, 1, 0.5f};
    t->fontSize = 79;
    // No SetText since the fields changed, so runs() itself must notice. The second run takes its
    // hue from the tag (1, 1, 0) and its alpha 0.5 from the component.
    const auto& runs = t->runs();
    EXPECT_EQ(runs[0].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(runs[1].color, (Color{1, 1, 0, 0.5f}));
    EXPECT_EQ(runs[1].fontSize, 79);
    t->supportRichText = false;
    ASSERT_EQ(t->runs().size(), 1u);
    EXPECT_EQ(t->runs()[0].text, "-<color=#ffff00>250</color>");
    // The byte 0xFF never occurs in UTF-8. The space after it is needed: \x takes every hex digit
    // that follows, and the b of byte is one.
    t->SetText("bad \xff byte");
    EXPECT_EQ(t->text(), "bad \xEF\xBF\xBD byte") << "malformed UTF-8 becomes a replacement character";
}

TEST(UiText, FormatFillsNumberedPlaceholders) {
    EXPECT_EQ(FormatText("Wave {0}", {"3/5"}), "Wave 3/5");
    EXPECT_EQ(FormatText("{1} before {0}", {"a", "b"}), "b before a");
    EXPECT_EQ(FormatText("{0}{0}", {"x"}), "xx");
    // Doubled braces give literal ones, so {{0}} becomes {0} and is not filled in. With one
    // argument, {2} is out of range; {x} and the lone brace are no placeholders either.
    EXPECT_EQ(FormatText("{{0}} and {2} and {x} and {", {"a"}), "{0} and {2} and {x} and {") << "what it cannot fill stays";
    EXPECT_EQ(FormatText("Energy_{0}", std::vector<std::string>{"7"}), "Energy_7");
}
