// Analytics: one JSON line per custom event in the data directory's file, and a trace line.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "support/JsonLines.h"
#include "support/ServiceHarness.h"

namespace {

using engine::Analytics;
using nlohmann::json;

// Sends events through the static Analytics calls, then reads them back from the JSON file named
// in the settings and from the harness's trace. The path has to be in the settings before the
// harness is built from them. The temporary directory is declared first, so it is destroyed last
// and outlives the services writing into it.
TEST(AnalyticsTest, EachEventIsOneLineWithItsParamsAndTheUserOnceSet) {
    og::test::TempDir data;
    engine::ServiceSettings settings;
    settings.analyticsPath = data.path() / "analytics.jsonl";
    og::test::ServiceHarness services(settings);
    Analytics::CustomEvent("score", {{"score", 12}, {"continued", false}});
    // Set between two events to show that the user applies from here on: the first line has no
    // user field, the second has.
    Analytics::SetUserId("me");
    Analytics::CustomEvent("ad_start", {{"ad_type", "Video"}});
    // Null parameters are written as an empty object, so a reader of the file finds an object
    // under params here too.
    Analytics::CustomEvent("empty", nullptr);

    const auto lines = og::test::ReadJsonLines(settings.analyticsPath);
    // Fatal, because the lines below index into the vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], json({{"event", "score"}, {"params", {{"score", 12}, {"continued", false}}}}));
    EXPECT_EQ(lines[1], json({{"event", "ad_start"}, {"params", {{"ad_type", "Video"}}}, {"user", "me"}}));
    EXPECT_EQ(lines[2]["params"], json::object());

    const auto trace = services.TraceLines("analytics");
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[1]["event"], "ad_start");
    EXPECT_EQ(trace[1]["params"], json({{"ad_type", "Video"}}));
}

TEST(AnalyticsTest, AnUnwritableFileLosesTheEventWithAWarningOnly) {
    og::test::TempDir data;
    engine::ServiceSettings settings;
    // The parent directory is not created, so the file cannot be opened for writing.
    settings.analyticsPath = data.path() / "missing-dir" / "analytics.jsonl";
    og::test::ServiceHarness services(settings);
    EXPECT_NO_THROW(Analytics::CustomEvent("score", {{"score", 1}}));
    const auto logs = services.TraceLines("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["level"], "warning");
    EXPECT_NE(logs[0]["text"].get<std::string>().find("analytics event 'score' lost"), std::string::npos);
}

}  // namespace
