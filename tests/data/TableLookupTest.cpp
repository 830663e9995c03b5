// The one policy for a table that cannot be loaded: the lookup gives an empty result and
// the error is logged once, with the caller's context first; a table that loads logs
// nothing, and errors of other kinds are not swallowed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "data/ResourceMgr.h"
#include "data/TableLookup.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "support/TableDir.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::ordered_json;
using ::testing::HasSubstr;

TEST(TryTableTest, GivesTheValueOrLogsOnceWithTheContextAndGivesNone) {
    // Captures from before the first call, so the successful lookup is shown to log nothing, its
    // context text included.
    engine::LogCapture log;
    EXPECT_EQ(Res::TryTable([] { return 7; }, "unused: "), std::optional(7));
    EXPECT_TRUE(log.Lines().empty());
    // The return type is spelled out because a lambda that only throws is deduced as void, and
    // TryTable would then answer with a bool instead of an optional.
    const auto failed = Res::TryTable([]() -> int { throw Res::TableError("Json/ship: broken"); },
                                      "No ship: ", engine::LogLevel::Warning);
    EXPECT_EQ(failed, std::nullopt);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "No ship: Json/ship: broken");
}

TEST(TryTableTest, AVoidLookupSaysWhetherItRanThrough) {
    engine::LogCapture log;
    // Counts the calls: 2 at the end means the failing lookup did start and was not tried again.
    int runs = 0;
    EXPECT_TRUE(Res::TryTable([&] { ++runs; }));
    EXPECT_FALSE(Res::TryTable([&] {
        ++runs;
        throw Res::TableError("Json/sound: missing");
    }));
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Neither a context nor a level was passed, so this pins the defaults: level Error and the
    // bare error text.
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "Json/sound: missing");
}

TEST(TryTableTest, OtherErrorsPassThrough) {
    EXPECT_THROW(Res::TryTable([]() -> int { throw std::logic_error("not a table"); }), std::logic_error);
}

class TryGetDataTest : public ::testing::Test {
protected:
    // The tables must be on disk before the test first asks for ResourceMgr::Instance().
    void SetUp() override { _tables.WriteStartupTables(); }
    // Shuts down while the members holding the table directory still exist.
    void TearDown() override { _runtime.Shutdown(); }

    test::TempDir _dir;
    test::TableDir _tables{_dir.path()};
    engine::Runtime _runtime;
};

TEST_F(TryGetDataTest, GivesTheRecordOrNullAndLogsOnlyATableThatCannotLoad) {
    _tables.Write("planet", ordered_json::parse(R"({"earth": {"index": 1}, "mars": {"index": 2}})"));
    ResourceMgr& mgr = *ResourceMgr::Instance();
    engine::LogCapture log;
    // The member pointer selects the table, and the key's type selects the lookup: a string goes
    // by id, an int by index.
    const auto byId = mgr.TryGetData(&ResourceMgr::planetLoader, std::string("mars"));
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->_resIdx, 2);
    const auto byIndex = mgr.TryGetData(&ResourceMgr::planetLoader, 1);
    ASSERT_NE(byIndex, nullptr);
    EXPECT_EQ(byIndex->_id, "earth");
    EXPECT_EQ(mgr.TryGetData(&ResourceMgr::planetLoader, std::string("venus")), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "a missing record is the caller's to judge";
    // Null again, but for another reason than "venus": here the ship table itself cannot load, and
    // that is what earns the single log line.
    EXPECT_EQ(mgr.TryGetData(&ResourceMgr::shipLoader, 1), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("Json/ship"));
}

}  // namespace
}  // namespace og
