// The shared frame of every table: finding and parsing a table file, its shape, the keyed
// records in file order, the two lookups, and errors that name where the table is wrong.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "data/ResKeyIdxLoader.h"
#include "data/ResLoader.h"
#include "engine/core/Log.h"
#include "support/TableDir.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::ordered_json;
using ::testing::HasSubstr;

// The smallest keyed table: records of the base type only.
class IndexOnlyLoader final : public ResKeyIdxLoaderOf<Res::Data> {
public:
    // The one name serves twice: it picks the file, which errors call Json/things, and it is the
    // top-level member in that file that must hold the records.
    IndexOnlyLoader() : ResKeyIdxLoaderOf("things") {}
};

class TableFrameworkTest : public ::testing::Test {
protected:
    // The TableError text of loading the "things" table, or "" when it loads.
    std::string LoadError() {
        // Only TableError is turned into text; an exception of another type leaves the helper and
        // fails the test that called it.
        try {
            ResLoader::Create<IndexOnlyLoader>();
        } catch (const Res::TableError& e) {
            return e.what();
        }
        // An empty result matches none of the expected pieces of text, so a bad table that loads
        // after all still fails its case.
        return {};
    }

    // Must stay declared before _tables, whose initialiser calls _dir.path(); members are built in
    // declaration order.
    test::TempDir _dir;
    test::TableDir _tables{_dir.path()};
};

TEST_F(TableFrameworkTest, ReadsOnlyTheMemberNamedAfterTheTable) {
    // WriteText takes the whole file, outer object included, while Write takes only the table's
    // content and the loader still finds it under the table's name. The neighbours "other" and
    // "more" must neither appear in the result nor cause an error.
    _tables.WriteText("planet", R"({"other": {"x": 1}, "planet": {"earth": {"index": 1}}, "more": []})");
    EXPECT_EQ(ResLoader::GetResDict("planet"), ordered_json::parse(R"({"earth": {"index": 1}})"));
}

TEST_F(TableFrameworkTest, KeepsFileOrderAndFindsByIdAndByIndex) {
    // Sorting by id or by index would both give alpha, mid, zeta, so the expected zeta, alpha, mid
    // can only come from keeping the file's order.
    _tables.Write("things",
                  ordered_json::parse(R"({"zeta": {"index": 3}, "alpha": {"index": 1}, "mid": {"index": 2}})"));
    const auto loader = ResLoader::Create<IndexOnlyLoader>();
    // An ASSERT, because the subscripts below would run past the end of a shorter table.
    ASSERT_EQ(loader->dataTable().size(), 3u);
    EXPECT_EQ(loader->dataTable()[0]->_id, "zeta");
    EXPECT_EQ(loader->dataTable()[1]->_id, "alpha");
    EXPECT_EQ(loader->dataTable()[2]->_id, "mid");
    EXPECT_EQ(loader->GetData("alpha")->_resIdx, 1);
    EXPECT_EQ(loader->GetData(2)->_id, "mid");
    EXPECT_EQ(loader->jsonName(), "things");
}

TEST_F(TableFrameworkTest, UnknownIdOrIndexIsNullWithoutLog) {
    _tables.Write("things", ordered_json::parse(R"({"a": {"index": 1}})"));
    const auto loader = ResLoader::Create<IndexOnlyLoader>();
    // Set up after the load, so the check at the end is about the three lookups alone.
    engine::LogCapture log;
    EXPECT_EQ(loader->GetData("b"), nullptr);
    EXPECT_EQ(loader->GetData(7), nullptr);
    EXPECT_EQ(loader->GetResData(""), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TableFrameworkTest, SharedIndexFindsTheFirstInFile) {
    // Both records claim index 5. The one written first is called "second", so neither sorting by
    // id nor letting a later record replace an earlier one would give the expected answer.
    _tables.Write("things", ordered_json::parse(R"({"second": {"index": 5}, "first": {"index": 5}})"));
    EXPECT_EQ(ResLoader::Create<IndexOnlyLoader>()->GetData(5)->_id, "second");
}

TEST_F(TableFrameworkTest, EmptyTableLoadsEmpty) {
    _tables.Write("things", ordered_json::object());
    EXPECT_TRUE(ResLoader::Create<IndexOnlyLoader>()->dataTable().empty());
}

// One row of the parametrised test. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct BadTable {
    const char* name;
    const char* text;       // the whole file; null for no file
    const char* mentioned;  // a piece of the error text
};

class BadTableTest : public TableFrameworkTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTableTest, FailsNamingTheFileAndTheFault) {
    const BadTable& c = GetParam();
    if (c.text) _tables.WriteText("things", c.text);
    const std::string error = LoadError();
    EXPECT_THAT(error, HasSubstr("Json/things")) << c.name;
    EXPECT_THAT(error, HasSubstr(c.mentioned)) << c.name << ": " << error;
}

// In SyntaxError the third line is two blanks, "b" in columns 3 to 5, a blank, then the brace at
// column 7 where a colon was due. An index must be a whole 32-bit number: 1.0 is refused for being
// written as a real, and 5000000000 for exceeding 2147483647. HugeNumber is well-formed JSON, but
// 1e400 does not fit a double, so it fails as a value error and not as a syntax error.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTableTest,
    ::testing::Values(BadTable{"NoFile", nullptr, "not found"},
                      BadTable{"SyntaxError", "{\"things\": {\n  \"a\": {\"index\": 1},\n  \"b\" {\"index\": 2}\n}}",
                               "line 3, column 7"},
                      BadTable{"TopIsArray", R"([{"things": {}}])", "top level must be an object, found array"},
                      BadTable{"NoMember", R"({"thing": {}})", "no top-level member \"things\""},
                      BadTable{"TableIsArray", R"({"things": []})", "the table must be an object, found array"},
                      BadTable{"RecordIsNull", R"({"things": {"a": null}})",
                               "record \"a\": the record must be an object, found null"},
                      BadTable{"RecordIsNumber", R"({"things": {"a": 3}})", "record \"a\""},
                      BadTable{"NoIndex", R"({"things": {"a": {"index": 1}, "b": {}}})",
                               "record \"b\": key \"index\": required key is missing"},
                      BadTable{"RealIndex", R"({"things": {"a": {"index": 1.0}}})", "key \"index\": expected a 32-bit"},
                      BadTable{"WideIndex", R"({"things": {"a": {"index": 5000000000}}})", "found 64-bit integer"},
                      BadTable{"TextIndex", R"({"things": {"a": {"index": "1"}}})", "found string"},
                      BadTable{"HugeNumber", R"({"things": {"a": {"index": 1, "x": 1e400}}})", "JSON value error"},
                      BadTable{"Empty", "", "line 1, column 1"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TableFrameworkTest, SyntaxErrorPositionCountsFromTheLineStart) {
    try {
        ResLoader::ParseTableText("Json/x", "{\n\n   ]");
        // Reached only if parsing did not throw; without it that outcome would pass unnoticed.
        FAIL();
    } catch (const Res::TableError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("Json/x: line 3, column 4"));
    }
}

TEST_F(TableFrameworkTest, FailedCreationCanBeRetriedOnceTheFileIsMended) {
    _tables.WriteText("things", R"({"things": {"a": {}}})");
    EXPECT_THROW(ResLoader::Create<IndexOnlyLoader>(), Res::TableError);
    // The failed attempt must leave nothing behind that the next Create would reuse: it has to
    // read the mended file and find index 4.
    _tables.Write("things", ordered_json::parse(R"({"a": {"index": 4}})"));
    EXPECT_EQ(ResLoader::Create<IndexOnlyLoader>()->GetData("a")->_resIdx, 4);
}

TEST_F(TableFrameworkTest, ReloadThatFailsPartWayLeavesNoRecords) {
    _tables.Write("things", ordered_json::parse(R"({"a": {"index": 1}})"));
    const auto loader = ResLoader::Create<IndexOnlyLoader>();
    // Record "a" is still valid and comes first, so the reload fails only at "b". Neither the new
    // "a" nor the one from the earlier load may remain, in the list or in either lookup.
    _tables.Write("things", ordered_json::parse(R"({"a": {"index": 1}, "b": {"index": "x"}})"));
    EXPECT_THROW(loader->LoadAllData(), Res::TableError);
    EXPECT_TRUE(loader->dataTable().empty());
    EXPECT_EQ(loader->GetData("a"), nullptr);
    EXPECT_EQ(loader->GetData(1), nullptr);
}

TEST(ResLoader, ConvertToVector3TakesTheFirstThree) {
    // The fourth value shows that extra elements are ignored, and the ints come out as floats.
    const int values[] = {1, -2, 3, 9};
    const engine::Vec3 v = ResLoader::ConvertToVector3(values);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 3.0f);
}

}  // namespace
}  // namespace og
