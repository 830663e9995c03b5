// The JSON parsing corpus used as table files: every file the corpus marks invalid is a
// clean table error, every valid one parses, and the implementation-defined ones never
// crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/ResLoader.h"
#include "support/TableDir.h"
#include "support/TempDir.h"

namespace og {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles(std::string_view prefix) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(ORBITGUARD_TESTDATA_DIR) / "json" / "test_parsing"))
        if (entry.path().filename().string().starts_with(prefix)) files.push_back(entry.path());
    return files;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class JsonSuiteTableTest : public ::testing::Test {
protected:
    // Copies `file` in as the table of its own name and returns that name.
    std::string AsTable(const fs::path& file) {
        const std::string name = file.stem().string();
        fs::copy_file(file, _dir.path() / "Json" / file.filename(), fs::copy_options::overwrite_existing);
        return name;
    }

    test::TempDir _dir;
    test::TableDir _tables{_dir.path()};
};

TEST_F(JsonSuiteTableTest, InvalidFilesAreTableErrorsNamingTheFile) {
    const auto files = CorpusFiles("n_");
    ASSERT_EQ(files.size(), 188u);
    for (const fs::path& file : files) {
        const std::string name = AsTable(file);
        try {
            ResLoader::GetResDict(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const Res::TableError& e) {
            EXPECT_NE(std::string(e.what()).find("Json/" + name), std::string::npos) << e.what();
        }
    }
}

TEST_F(JsonSuiteTableTest, ValidFilesParse) {
    const auto files = CorpusFiles("y_");
    ASSERT_EQ(files.size(), 95u);
    for (const fs::path& file : files) {
        const std::string text = ReadBytes(file);
        EXPECT_NO_THROW(ResLoader::ParseTableText(file.filename().string(), text)) << file.filename();
        // None is shaped as a table, so loading one as a table is a shape error, never a crash.
        const std::string name = AsTable(file);
        EXPECT_THROW(ResLoader::GetResDict(name), Res::TableError) << name;
    }
}

// Either outcome is allowed for these; the snapshot of which parse catches a silent change
// of the reader (huge whole numbers read as reals, a BOM skipped, 500 levels of nesting).
TEST_F(JsonSuiteTableTest, ImplementationDefinedFilesParseAsBeforeAndNeverCrash) {
    const std::set<std::string> parsedBefore = {
        "i_number_double_huge_neg_exp.json",      "i_number_real_underflow.json",
        "i_number_too_big_neg_int.json",          "i_number_too_big_pos_int.json",
        "i_number_very_big_negative_int.json",    "i_structure_500_nested_arrays.json",
        "i_structure_UTF-8_BOM_empty_object.json"};
    const auto files = CorpusFiles("i_");
    ASSERT_EQ(files.size(), 35u);
    std::set<std::string> parsed;
    for (const fs::path& file : files) {
        try {
            ResLoader::ParseTableText(file.filename().string(), ReadBytes(file));
            parsed.insert(file.filename().string());
        } catch (const Res::TableError&) {
        }
        EXPECT_THROW(ResLoader::GetResDict(AsTable(file)), Res::TableError) << file.filename();
    }
    EXPECT_EQ(parsed, parsedBefore);
}

}  // namespace
}  // namespace og
