// --frame-times: one line per frame run, each the frame's whole wall time and its work in
// milliseconds; an unwritable file stops the run before it starts.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

// Runs the program with --frame-times and reads back the file it wrote. The first test parses each
// line as two numbers, the whole time and then the work, and matches the line count to the frames
// asked for. The second gives a path in a folder that does not exist and expects the run to stop
// before its first frame.
TEST(FrameTimesRunTest, EveryFrameGetsItsWholeTimeAndItsWork) {
    test::TempDir dir;
    const std::string file = (dir.path() / "frames.txt").string();
    const auto r = test::RunProcess(ORBITGUARD_BINARY,
                                    {"--headless", "--frames", "120", "--seed", "1", "--data-dir",
                                     (dir.path() / "data").string(), "--frame-times", file},
                                    dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream in(test::ReadFile(file));
    int lines = 0;
    double total = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        std::istringstream fields(line);
        double whole = -1;
        double work = -1;
        std::string rest;
        ASSERT_TRUE(fields >> whole >> work) << "line " << lines + 1 << ": " << line;
        // A third field on the line would be read here and fail the check.
        EXPECT_FALSE(fields >> rest) << "line " << lines + 1 << ": " << line;
        EXPECT_GE(work, 0.0) << "line " << lines + 1;
        // The slack admits a tiny excess: work of 2.0005 beside a whole of 2.000 passes, 2.002
        // does not.
        EXPECT_LE(work, whole + 0.001) << "line " << lines + 1;
        total += whole;
    }
    EXPECT_EQ(lines, 120);
    EXPECT_GT(total, 0.0);
}

TEST(FrameTimesRunTest, AnUnwritableFileIsReportedBeforeTheRun) {
    test::TempDir dir;
    const auto r = test::RunProcess(ORBITGUARD_BINARY,
                                    {"--headless", "--frames", "5", "--data-dir", (dir.path() / "data").string(),
                                     "--frame-times", (dir.path() / "missing" / "frames.txt").string()},
                                    dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot write the frame times to"), std::string::npos) << r.err;
    // A finished run prints a line such as "ran 30 frames", so its absence shows that the loop was
    // not reached.
    EXPECT_EQ(r.out.find("ran "), std::string::npos) << "no frame ran";
}

}  // namespace
}  // namespace og
