// The program run headless with a script that answers the exit question twice by tapping
// its buttons: cancelled the first time, confirmed the second, which ends the run.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::json;

// Writes a tap script into a temporary directory, starts the built binary on it as a separate
// process, and judges the run by its exit code and the JSON lines of its trace. Popup and quit
// records are collected in file order, so the checks cover the sequence as well as the contents.
TEST(MsgPopupRunTest, ScriptClicksThroughTheExitQuestion) {
    test::TempDir dir;
    const auto path = [&](const char* name) { return (dir.path() / name).string(); };
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before the process starts.
    std::ofstream(path("s.txt")) << "wait 10\n"
                                    "key escape press\n"
                                    "wait 3\n"
                                    "click UI Root/PopupParent/MsgPopup/Frame/OkCancelUi/CancelBt\n"
                                    "wait 3\n"
                                    "key escape press\n"
                                    "wait 3\n"
                                    "click OkBt\n"
                                    "wait 100\n";
    const auto r = test::RunProcess(
        ORBITGUARD_BINARY,
        {"--headless", "--script", path("s.txt"), "--trace", path("t.jsonl"), "--data-dir", path("data")}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<json> popups;
    std::vector<json> quits;
    std::istringstream in(test::ReadFile(path("t.jsonl")));
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line);
        if (j["k"] == "popup_open" || j["k"] == "popup_close") popups.push_back(j);
        if (j["k"] == "quit") quits.push_back(j);
    }
    // Fatal, because the loop indexes `expected` by the same counter and the last check reads
    // `popups[3]`.
    ASSERT_EQ(popups.size(), 4u);
    const std::vector<std::pair<std::string, json>> expected{
        {"popup_open", nullptr}, {"popup_close", "kCancel"}, {"popup_open", nullptr}, {"popup_close", "kOk"}};
    for (size_t i = 0; i < popups.size(); ++i) {
        EXPECT_EQ(popups[i]["k"], expected[i].first);
        EXPECT_EQ(popups[i]["type"], "MsgPopup");
        // Each popup leaves two records, an open and a close, so records 0 to 3 carry the indices
        // 0, 0, 1, 1.
        EXPECT_EQ(popups[i]["idx"], i / 2);
        if (i % 2 == 0) {
            EXPECT_EQ(popups[i]["depth"], 100);
            EXPECT_FALSE(popups[i].contains("result"));
        } else {
            EXPECT_EQ(popups[i]["result"], expected[i].second);
        }
    }
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["f"], popups[3]["f"]);  // confirming quits at the end of that frame
}

}  // namespace
}  // namespace og
