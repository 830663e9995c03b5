// The art the game ships: every sprite the tables and the game ask for is in an atlas, each
// atlas loads and matches its sheet, and each SVG is one that the desktop renderer
// (SDL2_image) draws as drawn: well-formed, sized by its viewBox, no elements it skips, no
// gradient it would paint flat.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace og {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = ORBITGUARD_ASSETS_DIR;
// Each name stands for three things under Sprites: NAME.json with the rectangles, NAME.svg with
// the sheet, and the folder NAME with one SVG per sprite.
const std::vector<std::string> kAtlases = {"Playable", "Ui", "Icons"};

// One element with its attributes and child elements. Text is checked by the reader but not
// stored, so elements that differ only in text compare equal; attributes are sorted by key, so
// their order in the file does not count either.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;

    // Keeps a missing attribute apart from an empty one, and returns a copy of the value.
    std::optional<std::string> Attribute(const std::string& key) const {
        const auto it = attributes.find(key);
        return it == attributes.end() ? std::nullopt : std::optional(it->second);
    }
    // Compares the whole tree below the element, with the children in document order.
    bool operator==(const XmlElement&) const = default;
};

// Just enough XML to tell a well-formed SVG from a broken one: elements, quoted attributes,
// text with entity references, comments, CDATA and processing instructions.
class XmlReader {
public:
    // Throws std::runtime_error naming the offset of the first fault.
    static XmlElement Parse(std::string_view text) {
        // The result copies its names and values into strings, so it may outlive the text; callers
        // rely on this when they pass a temporary from ReadFile.
        XmlReader reader(text);
        reader.SkipMisc();
        XmlElement root = reader.ParseElement();
        reader.SkipMisc();
        // Comments and space may follow the root, but a second root such as "<svg/><svg/>" may
        // not.
        if (reader._pos != text.size()) reader.Fail("content after the root element");
        return root;
    }

private:
    explicit XmlReader(std::string_view text) : _text(text) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(what + " at offset " + std::to_string(_pos));
    }
    // substr shortens a piece that runs past the end, so close to the end this is false and not an
    // error. It would throw only for a _pos beyond the text, and every advance stays within it.
    bool At(std::string_view s) const { return _text.substr(_pos, s.size()) == s; }
    void SkipSpace() {
        while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos]))) ++_pos;
    }
    // Moves to just after the next `end`, counting from the current position, and fails if there
    // is none, as for a comment left open.
    void SkipPast(std::string_view end) {
        const size_t found = _text.find(end, _pos);
        if (found == std::string_view::npos) Fail("missing \"" + std::string(end) + "\"");
        _pos = found + end.size();
    }
    // Space is skipped before the first test and again after each skipped item, so items may
    // follow each other in any order.
    void SkipMisc() {
        for (SkipSpace(); At("<?") || At("<!--") || At("<!DOCTYPE"); SkipSpace())
            SkipPast(At("<?") ? "?>" : At("<!--") ? "-->" : ">");
    }
    std::string Name() {
        const size_t start = _pos;
        auto nameChar = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' || c == '.';
        };
        while (_pos < _text.size() && nameChar(_text[_pos])) ++_pos;
        // The check for an empty name comes first, because at the end of the text there is no
        // character at `start` to look at.
        if (_pos == start || std::isdigit(static_cast<unsigned char>(_text[start])) || _text[start] == '-')
            Fail("expected a name");
        return std::string(_text.substr(start, _pos - start));
    }
    // Starts on the '&' and ends after the ';'. Accepts the five names XML predefines and numeric
    // references: "&#x26;" has the body "#x26" and the hex digits "26", "&#38;" the decimal digits
    // "38". "&nbsp;" belongs to HTML and fails.
    void Entity() {
        const size_t end = _text.find(';', _pos);
        if (end == std::string_view::npos) Fail("unterminated entity");
        const std::string_view body = _text.substr(_pos + 1, end - _pos - 1);
        static const std::set<std::string_view> named = {"amp", "lt", "gt", "quot", "apos"};
        bool known = named.contains(body);
        // The length check protects body[1]. A reference without digits, such as "&#x;", gets past
        // it and is refused by the test for empty digits.
        if (!known && body.size() > 1 && body[0] == '#') {
            const bool hex = body[1] == 'x';
            const std::string_view digits = body.substr(hex ? 2 : 1);
            known = !digits.empty() &&
                    digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") == std::string_view::npos;
        }
        if (!known) Fail("unknown entity");
        _pos = end + 1;
    }
    // Starts on the element's '<' and returns just after its "/>" or its end tag, calling itself
    // for each child. The first loop reads attributes up to the end of the start tag, the second
    // reads the content.
    XmlElement ParseElement() {
        if (!At("<")) Fail("expected an element");
        ++_pos;
        XmlElement element{Name(), {}, {}};
        while (true) {
            // Remembers where the last name or value ended. If SkipSpace does not move, nothing
            // separates the next attribute, as in a="1"b="2". The tag's end is tested first
            // because it needs no space.
            const size_t before = _pos;
            SkipSpace();
            if (At("/>")) {
                _pos += 2;
                return element;
            }
            if (At(">")) break;
            if (_pos == before) Fail("expected a space before an attribute");
            std::string key = Name();
            SkipSpace();
            if (!At("=")) Fail("attribute " + key + " has no value");
            ++_pos;
            SkipSpace();
            if (_pos >= _text.size() || (_text[_pos] != '"' && _text[_pos] != '\''))
                Fail("attribute " + key + " is not quoted");
            // The value runs to the next quote of the same kind, so it may contain the other kind.
            const char quote = _text[_pos++];
            const size_t end = _text.find(quote, _pos);
            if (end == std::string_view::npos) Fail("unterminated attribute " + key);
            const std::string_view value = _text.substr(_pos, end - _pos);
            if (value.find('<') != std::string_view::npos) Fail("'<' in attribute " + key);
            // emplace leaves an existing key alone and reports it in `second`, which is how a
            // repeated attribute is noticed.
            if (!element.attributes.emplace(key, value).second) Fail("attribute " + key + " written twice");
            _pos = end + 1;
        }
        ++_pos;
        while (true) {
            if (_pos >= _text.size()) Fail("element " + element.name + " is not closed");
            if (At("</")) {
                _pos += 2;
                // The end tag must name the innermost open element: in "<svg><g></svg></g>" the g
                // meets "</svg" and fails.
                if (Name() != element.name) Fail("end tag does not match " + element.name);
                SkipSpace();
                if (!At(">")) Fail("expected '>'");
                ++_pos;
                return element;
            }
            // Comments, CDATA and instructions also begin with '<', so they are tested before the
            // plain '<' that starts a child; the end tag is tested before all of them.
            if (At("<!--"))
                SkipPast("-->");
            else if (At("<![CDATA["))
                SkipPast("]]>");
            else if (At("<?"))
                SkipPast("?>");
            else if (At("<"))
                element.children.push_back(ParseElement());
            else if (At("&"))
                Entity();
            else
                ++_pos;
        }
    }

    std::string_view _text;
    // Offset of the next unread character, at most the length of the text. Fail reports it.
    size_t _pos = 0;
};

// Throws for a file it cannot open, so a missing file is named in the failure and not parsed as
// empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(ReadFile(path)); }

// What is wrong with one SVG for the game's renderer; empty when nothing is. `size` gets the
// viewBox's width and height.
std::vector<std::string> SvgProblems(const XmlElement& root, std::pair<int, int>* size = nullptr) {
    std::vector<std::string> problems;
    if (root.name != "svg") problems.push_back("the root element is <" + root.name + ">, not <svg>");
    // A missing viewBox becomes empty text, and reading the numbers from it fails below.
    std::istringstream viewBox(root.Attribute("viewBox").value_or(""));
    float x = -1, y = -1, w = 0, h = 0;
    // Numbers have to be separated by spaces. "0 0 8 4" passes, while a width of 8.5 fails because
    // it is not equal to its whole part 8. Width and height are compared as text, so "8px" or a
    // missing attribute counts as different, and only under a good viewBox, so one fault gives one
    // message.
    if (!(viewBox >> x >> y >> w >> h) || x != 0 || y != 0 || w <= 0 || h <= 0 || w != static_cast<int>(w) ||
        h != static_cast<int>(h))
        problems.push_back("no viewBox \"0 0 W H\" of whole pixels");
    else if (root.Attribute("width") != std::to_string(static_cast<int>(w)) ||
             root.Attribute("height") != std::to_string(static_cast<int>(h)))
        problems.push_back("width and height differ from the viewBox");
    // Set even when there are problems; without a viewBox both numbers are 0.
    if (size) *size = {static_cast<int>(w), static_cast<int>(h)};

    // Filled while walking the document in order, so a reference is accepted only if its target
    // came earlier.
    std::set<std::string> ids;
    // A lambda cannot call itself by its own name, so it is passed to itself as `self`.
    auto visit = [&](const XmlElement& element, auto& self) -> void {
        if (element.name == "text" || element.name == "use" || element.name == "image")
            problems.push_back("<" + element.name + "> is not drawn");
        for (const auto& [key, value] : element.attributes) {
            // A value can hold several references, so the search goes on after each. In "url(#g)"
            // the match is at 0 and the ')' at 6, so one character is taken from position 5: "g".
            for (size_t at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at + 1)) {
                const std::string ref = value.substr(at + 5, value.find(')', at) - at - 5);
                if (!ids.contains(ref))
                    problems.push_back(key + " refers to #" + ref + " before or without its definition");
            }
        }
        const bool gradient = element.name == "linearGradient" || element.name == "radialGradient";
        // Without userSpaceOnUse, coordinates are fractions of the painted shape's box, and there
        // the renderer needs them as percentages: x2="100%" passes, y2="1" is reported. With it
        // they are in drawing units and need no '%'. Coordinates left out are not checked.
        if (gradient && element.Attribute("gradientUnits") != "userSpaceOnUse") {
            for (const char* coord : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                const auto value = element.Attribute(coord);
                if (value && !value->ends_with('%'))
                    problems.push_back("gradient " + element.Attribute("id").value_or("?") + " gives " + coord +
                                       " without '%', which draws it in one colour");
            }
        }
        // Added after the element's own attributes were checked and before its children are
        // visited, so children may refer to it but it may not refer to itself.
        if (const auto id = element.Attribute("id")) ids.insert(*id);
        for (const XmlElement& child : element.children) self(child, self);
    };
    visit(root, visit);
    return problems;
}

// A sprite's elements as its atlas sheet holds them: ids and references carry the sprite's
// name, so that the sprites of one sheet never share an id.
XmlElement Scoped(XmlElement element, const std::string& sprite) {
    // Works on its own copy, so the caller's tree stays as it was. For the sprite turret, the id
    // "g" becomes "turret-g" and "url(#g)" becomes "url(#turret-g)".
    for (auto& [key, value] : element.attributes) {
        if (key == "id") value = sprite + "-" + value;
        // The search resumes one character later, past this "url(#", so each reference gets the
        // prefix once.
        for (size_t at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at + 1))
            value.insert(at + 5, sprite + "-");
    }
    for (XmlElement& child : element.children) child = Scoped(std::move(child), sprite);
    return element;
}

// Puts each problem on its own indented line below the failure message; no lines give empty text.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

class ShippedArtTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The tests share these atlases and only read them.
    static void SetUpTestSuite() {
        for (const std::string& name : kAtlases)
            _atlases.emplace(name,
                             engine::SpriteAtlas::FromJson(name, ReadJson(kAssets / "Sprites" / (name + ".json"))));
    }
    static void TearDownTestSuite() { _atlases.clear(); }

    // The atlas holding that sprite, or null.
    static const engine::SpriteAtlas* AtlasOf(const std::string& sprite) {
        // Goes through the atlases in name order, Icons, Playable, Ui, and returns the first that
        // has the sprite. The pointer leads into _atlases and is valid until the suite is torn
        // down.
        for (const auto& [name, atlas] : _atlases)
            if (atlas.GetSprite(sprite)) return &atlas;
        return nullptr;
    }

    static inline std::map<std::string, engine::SpriteAtlas> _atlases;
};

TEST(XmlReaderTest, AcceptsWellFormedAndRejectsBrokenDocuments) {
    // Covers both kinds of quote, the three forms of entity and a CDATA section. "<raw>" inside
    // CDATA is text, so the root has a single child, the g.
    const XmlElement doc = XmlReader::Parse(
        "<?xml version=\"1.0\"?>\n<!-- art -->\n<svg a=\"1\" b='2'><g><path d=\"M0 0\"/></g>x &amp; &#38; &#x26;"
        "<![CDATA[<raw>]]></svg>\n");
    EXPECT_EQ(doc.name, "svg");
    EXPECT_EQ(doc.Attribute("b"), "2");
    ASSERT_EQ(doc.children.size(), 1u);
    EXPECT_EQ(doc.children[0].children[0].Attribute("d"), "M0 0");

    // Each text breaks one rule of the reader; the last two have no element at all.
    for (const char* broken :
         {"<svg>", "<svg></g>", "<svg><g></svg></g>", "<svg a=1/>", "<svg a=\"1\"b=\"2\"/>", "<svg a=\"1\" a=\"2\"/>",
          "<svg/><svg/>", "<svg>&nbsp;</svg>", "<svg a=\"<\"/>", "<svg><!-- open </svg>", "text", ""})
        EXPECT_THROW(XmlReader::Parse(broken), std::runtime_error) << broken;
}

TEST(SvgProblemsTest, NamesWhatTheRendererWouldGetWrong) {
    struct Case {
        const char* svg;
        const char* problem;  // a piece of the expected message; empty for none
    };
    // Where a message is expected, the SVG has that single fault. The "#g" case defines its
    // gradient, but only after the rect that uses it.
    const Case cases[] = {
        {R"svg(<svg width="8" height="4" viewBox="0 0 8 4"><defs><linearGradient id="g" x2="100%"/></defs><rect fill="url(#g)"/></svg>)svg",
         ""},
        {R"svg(<svg width="8" height="4"><rect/></svg>)svg", "viewBox"},
        {R"svg(<svg width="8" height="8" viewBox="0 0 8 4"/>)svg", "differ"},
        {R"svg(<svg width="8" height="4" viewBox="0 0 8 4"><text>hi</text></svg>)svg", "<text>"},
        {R"svg(<svg width="8" height="4" viewBox="0 0 8 4"><use href="#a"/></svg>)svg", "<use>"},
        {R"svg(<svg width="8" height="4" viewBox="0 0 8 4"><rect fill="url(#g)"/><linearGradient id="g"/></svg>)svg",
         "#g"},
        {R"svg(<svg width="8" height="4" viewBox="0 0 8 4"><linearGradient id="g" y2="1"/></svg>)svg", "one colour"},
        {R"svg(<svg width="8" height="4" viewBox="0 0 8 4"><linearGradient id="g" y2="4" gradientUnits="userSpaceOnUse"/></svg>)svg",
         ""},
        {R"svg(<g width="8" height="4" viewBox="0 0 8 4"/>)svg", "not <svg>"},
    };
    for (const Case& c : cases) {
        const auto problems = SvgProblems(XmlReader::Parse(c.svg));
        if (std::string_view(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << c.svg << Join(problems);
        } else {
            // Exactly one message, so a case also shows that its fault does not set off a second
            // check.
            ASSERT_EQ(problems.size(), 1u) << c.svg << Join(problems);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
}

TEST_F(ShippedArtTest, EachAtlasMatchesItsSheetWithoutOverlaps) {
    for (const std::string& name : kAtlases) {
        SCOPED_TRACE(name);
        const engine::SpriteAtlas& atlas = _atlases.at(name);
        ASSERT_EQ(atlas.texturePath(), "Sprites/" + name);
        const XmlElement sheet = XmlReader::Parse(ReadFile(kAssets / (atlas.texturePath() + ".svg")));
        std::pair<int, int> size;
        // Comparing with an empty list prints the problems on failure. The call also fills in the
        // sheet's size, which the positions below are worked out from.
        ASSERT_EQ(SvgProblems(sheet, &size), std::vector<std::string>{});

        const auto json = ReadJson(kAssets / "Sprites" / (name + ".json"));
        std::vector<engine::Rect> rects;
        std::set<std::string> groups;
        // Each child of the sheet's root is one sprite, and its id is the sprite's name in the
        // atlas.
        for (const XmlElement& group : sheet.children) {
            const std::string sprite = group.Attribute("id").value_or("");
            const engine::Sprite* found = atlas.GetSprite(sprite);
            ASSERT_NE(found, nullptr) << "the sheet has a sprite the atlas lacks: " << sprite;
            const engine::Rect r = found->rect;
            // Atlas rectangles are measured from the bottom of the sheet, SVG positions from the
            // top. On a sheet 100 high, a sprite with y 10 and height 30 reaches up to 40, so its
            // group starts at 100 - 40 = 60.
            const int top = size.second - static_cast<int>(r.y + r.height);
            EXPECT_EQ(group.Attribute("transform"),
                      "translate(" + std::to_string(static_cast<int>(r.x)) + " " + std::to_string(top) + ")")
                << sprite;
            EXPECT_LE(r.xMax(), size.first) << sprite;
            EXPECT_LE(r.yMax(), size.second) << sprite;
            // Rectangles overlap only if they do so in both directions. The comparisons are
            // strict, so neighbours may touch: one ending at x 8 and one starting at 8 are fine.
            // Each sprite is compared with those before it, which covers every pair once.
            for (const engine::Rect& other : rects)
                EXPECT_FALSE(r.x < other.xMax() && other.x < r.xMax() && r.y < other.yMax() && other.y < r.yMax())
                    << sprite << " overlaps another sprite";
            rects.push_back(r);
            groups.insert(sprite);
        }
        // Every group was found in the atlas, so equal counts mean that no sprite is missing from
        // the sheet. A sprite drawn twice adds nothing to the set, but its rectangle meets itself
        // in the overlap check.
        EXPECT_EQ(groups.size(), atlas.spriteCount()) << "every sprite is drawn on the sheet once";

        // An atlas without borders gives an empty object, and the loop does nothing.
        const auto borders = json.value("borders", nlohmann::json::object());
        for (const auto& [sprite, border] : borders.items()) {
            const engine::Sprite* found = atlas.GetSprite(sprite);
            ASSERT_NE(found, nullptr) << "border of an unknown sprite " << sprite;
            ASSERT_EQ(border.size(), 4u) << sprite;
            // Entries 0 and 2 are taken off the width, 1 and 3 off the height. The sum has to be
            // smaller, so that a middle part remains: 4 and 4 on a width of 8 fail.
            EXPECT_LT(border[0].get<float>() + border[2].get<float>(), found->rect.width) << sprite;
            EXPECT_LT(border[1].get<float>() + border[3].get<float>(), found->rect.height) << sprite;
        }
    }
}

TEST_F(ShippedArtTest, EverySvgUnderSpritesIsDrawable) {
    size_t files = 0;
    // Walks the sheets and the folders below them, so both a sprite's own file and its copy on the
    // sheet are checked.
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        SCOPED_TRACE(entry.path().string());
        const auto problems = SvgProblems(XmlReader::Parse(ReadFile(entry.path())));
        EXPECT_TRUE(problems.empty()) << Join(problems);
    }
    // The sheets alone are as many files as there are atlases, so more than that shows that the
    // walk reached sprite files too.
    EXPECT_GT(files, kAtlases.size());
}

TEST_F(ShippedArtTest, EachAtlasSpriteHasItsOwnFileSizedLikeItsRectangle) {
    for (const std::string& name : kAtlases) {
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(kAssets / "Sprites" / name)) {
            const engine::Sprite* found = _atlases.at(name).GetSprite(entry.path().stem().string());
            // Files that are not SVGs or not in the atlas are passed over without a failure. The
            // count after the loop then shows that every sprite of the atlas has its file.
            if (entry.path().extension() != ".svg" || !found) continue;
            ++files;
            std::pair<int, int> size;
            // Only the size is wanted here; the problems it returns are checked by
            // EverySvgUnderSpritesIsDrawable.
            SvgProblems(XmlReader::Parse(ReadFile(entry.path())), &size);
            EXPECT_EQ(found->rect.width, size.first) << entry.path();
            EXPECT_EQ(found->rect.height, size.second) << entry.path();
        }
        EXPECT_EQ(files, _atlases.at(name).spriteCount()) << name;
    }
}

TEST_F(ShippedArtTest, TheSheetsHoldTheSpriteFilesAsTheyAre) {
    for (const std::string& name : kAtlases) {
        const XmlElement sheet = XmlReader::Parse(ReadFile(kAssets / "Sprites" / (name + ".svg")));
        for (const XmlElement& group : sheet.children) {
            const std::string sprite = group.Attribute("id").value_or("");
            const fs::path file = kAssets / "Sprites" / name / (sprite + ".svg");
            ASSERT_TRUE(fs::exists(file)) << file;
            // Only the children are compared, because the roots differ by design: the file's svg
            // has a size and a viewBox, the sheet's group an id and a transform. Scoped gives the
            // file's ids the prefix they have on the sheet.
            EXPECT_TRUE(group.children == Scoped(XmlReader::Parse(ReadFile(file)), sprite).children)
                << file << " differs from its copy on the " << name
                << " sheet; run tools/make_atlases.py after changing a sprite";
        }
    }
}

TEST_F(ShippedArtTest, EverySpriteTheTablesNameIsInTheRightAtlas) {
    // A null atlas name accepts any atlas that has the sprite. The sprite's own SVG must also be
    // in the folder of the atlas it was found in.
    auto expectIn = [](const std::string& sprite, const char* atlasName, const std::string& who) {
        const engine::SpriteAtlas* atlas = atlasName ? &_atlases.at(atlasName) : AtlasOf(sprite);
        EXPECT_TRUE(atlas && atlas->GetSprite(sprite)) << who << " names " << sprite << ", which no atlas has";
        if (atlas) {
            EXPECT_TRUE(fs::exists(kAssets / "Sprites" / atlas->name() / (sprite + ".svg"))) << sprite;
        }
    };
    for (const char* table : {"ship", "planet"}) {
        // The file keeps its records under the table's name. `auto` copies them out of the
        // temporary document, which is gone after this line.
        const auto records = ReadJson(kAssets / "Json" / (std::string(table) + ".json"))[table];
        for (const auto& [id, record] : records.items()) {
            // at() throws if the key is missing, so a record without a sprite name fails the test.
            expectIn(record.at("spName").get<std::string>(), "Playable", id);  // the play field's atlas
            expectIn(record.at("iconSpName").get<std::string>(), nullptr, id);
        }
    }
    const auto store = ReadJson(kAssets / "Json" / "store.json")["store"];
    for (const auto& [id, record] : store.items()) expectIn(record.at("iconSpName").get<std::string>(), nullptr, id);
    // Units come from the pool by their enemy id, and so do their sprites.
    const auto enemies = ReadJson(kAssets / "Json" / "enemy.json")["enemy"];
    for (const auto& [id, record] : enemies.items()) expectIn(id, "Playable", "enemy");
    const auto effects = ReadJson(kAssets / "Json" / "effect.json")["effect"];
    for (const auto& [id, record] : effects.items()) expectIn(record.at("name").get<std::string>(), "Playable", id);
}

TEST_F(ShippedArtTest, TheSpritesTheGameAsksForByNameExist) {
    // These have to be in Playable itself; the ones in the second loop may be in any atlas.
    for (const char* sprite :
         {"Bullet", "ItemPlanetShield", "ItemSpeedFire", "ItemTurret", "turret", "planet_shield", "EnemyShieldPart"})
        EXPECT_NE(_atlases.at("Playable").GetSprite(sprite), nullptr) << sprite;
    for (const char* sprite : {"icon_gold", "icon_gold_disabled", "heart_full", "heart_empty", "joystick_base",
                               "joystick_knob", "icon_lock"})
        EXPECT_NE(AtlasOf(sprite), nullptr) << sprite;
}

TEST_F(ShippedArtTest, EveryImageTablePathIsADrawableSvg) {
    for (const char* table : {"image-kr", "image-en"}) {
        const auto paths = ReadJson(kAssets / "Json" / (std::string(table) + ".json"))[table];
        for (const auto& [id, path] : paths.items()) {
            // Image paths are relative to the assets folder and have no extension. They need not
            // lie under Sprites, so the walk over that folder does not cover them.
            const fs::path file = kAssets / (path.get<std::string>() + ".svg");
            SCOPED_TRACE(file.string());
            // Stops before ReadFile, which would throw on a missing file without naming the table
            // and the id.
            ASSERT_TRUE(fs::exists(file)) << table << " " << id;
            const auto problems = SvgProblems(XmlReader::Parse(ReadFile(file)));
            EXPECT_TRUE(problems.empty()) << Join(problems);
        }
    }
}

}  // namespace
}  // namespace og
