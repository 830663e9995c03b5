// The game scene's main camera fitting itself to the device screen, seen from outside in the
// trace of headless runs: the screen set by the script or the command line, the target
// ratio from the command line, and the bars that follow.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::json;

std::vector<json> FitLines(const std::string& trace) {
    std::vector<json> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        json parsed = json::parse(line);
        if (parsed.at("k") == "camera_fit") lines.push_back(std::move(parsed));
    }
    return lines;
}

struct Fit {
    int width, height;
    bool screenFromScript;  // else --screen
    std::vector<std::string> ratioArgs;
    float widthAspect, heightAspect;
    float x, y, w, h;
};

class ScreenFitRunTest : public ::testing::TestWithParam<Fit> {
protected:
    test::ProcessResult Run(const std::vector<std::string>& extra, const std::string& script) {
        std::ofstream(dir.path() / "fit.script") << script;
        std::vector<std::string> args{"--seed",        "3",        "--data-dir",      Path("data"), "--trace",
                                      Path("t.jsonl"), "--script", Path("fit.script")};
        args.insert(args.end(), extra.begin(), extra.end());
        return test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    test::TempDir dir;
};

TEST_P(ScreenFitRunTest, MainCameraKeepsItsRatioWithCentredBars) {
    const Fit& fit = GetParam();
    const std::string size = std::to_string(fit.width) + " " + std::to_string(fit.height);
    std::vector<std::string> args = fit.ratioArgs;
    if (!fit.screenFromScript) {
        args.push_back("--screen");
        args.push_back(std::to_string(fit.width) + "x" + std::to_string(fit.height));
    }
    // Turning the device afterwards changes nothing: the camera fits itself once.
    const auto r =
        Run(args, (fit.screenFromScript ? "screen " + size + "\n" : "") + "wait 60\nscreen 700 700\nwait 5\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto fits = FitLines(test::ReadFile(Path("t.jsonl")));
    ASSERT_EQ(fits.size(), 1u) << "one main camera, fitted once";
    const json& line = fits[0];
    EXPECT_EQ(line["screen"], json::array({fit.width, fit.height}));
    EXPECT_FLOAT_EQ(line["aspect"][0].get<float>(), fit.widthAspect);
    EXPECT_FLOAT_EQ(line["aspect"][1].get<float>(), fit.heightAspect);
    const json& rect = line["rect"];
    EXPECT_NEAR(rect[0].get<float>(), fit.x, 1e-4);
    EXPECT_NEAR(rect[1].get<float>(), fit.y, 1e-4);
    EXPECT_NEAR(rect[2].get<float>(), fit.w, 1e-4);
    EXPECT_NEAR(rect[3].get<float>(), fit.h, 1e-4);
    EXPECT_NEAR(line["widthAdd"].get<float>(), fit.w - 1, 1e-4);
    EXPECT_NEAR(line["heightAdd"].get<float>(), fit.h - 1, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitRunTest,
    ::testing::Values(
        // The game's own portrait ratio on the phone it was made for: no bars.
        Fit{1080, 1920, true, {}, 9, 16, 0, 0, 1, 1},
        // A taller phone: a = 120, b = 146.25, bars above and below.
        Fit{1080, 2340, true, {}, 9, 16, 0, 0.0897436f, 1, 0.8205128f},
        Fit{1080, 2340, false, {}, 9, 16, 0, 0.0897436f, 1, 0.8205128f},
        // The portrait play field on a landscape screen: pillarbox.
        Fit{1920, 1080, true, {}, 9, 16, 0.3417969f, 0, 0.3164063f, 1},
        // A landscape ratio asked for on the landscape screen it fits.
        Fit{1920, 1080, true, {"--aspect", "16:9"}, 16, 9, 0, 0, 1, 1},
        // A 4:3 tablet at 16:9: a quarter of the height in bars.
        Fit{2048, 1536, true, {"--aspect", "16:9"}, 16, 9, 0, 0.125f, 1, 0.75f},
        // Derived from the screen: 2340 × 1080 reduces to 13:6, the screen itself.
        Fit{2340, 1080, true, {"--auto-aspect", "--aspect", "16:9"}, 13, 6, 0, 0, 1, 1},
        // No small ratio in 1366 × 768, wider than tall: 4:3 and a pillarbox.
        Fit{1366, 768, true, {"--auto-aspect", "--aspect", "16:9"}, 4, 3, 0.1251830f, 0, 0.7496340f, 1}));

TEST(ScreenFitOptionsTest, MalformedRatiosAndScreensAreRefused) {
    test::TempDir dir;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--aspect", "16x9"},
                                                                                      {"--aspect", "0:9"},
                                                                                      {"--aspect", "16:"},
                                                                                      {"--aspect", "16:9:1"},
                                                                                      {"--screen", "1080"},
                                                                                      {"--screen", "0x1920"}}) {
        std::vector<std::string> full{"--headless", "--frames", "1", "--data-dir", (dir.path() / "d").string()};
        full.insert(full.end(), args.begin(), args.end());
        const auto r = test::RunProcess(ORBITGUARD_BINARY, full, dir.path());
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args[1];
    }
}

}  // namespace
}  // namespace og
