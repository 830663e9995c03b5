// The save text through the game binary: --export-save on one device and --import-save on
// another carries every record over; a rejected text leaves the target exactly as it was.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>

#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "state/GameInfo.h"
#include "state/SaveMgr.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace og {
namespace {

// RecordTexts fills its array in this order, so index 1 is the inventory in every comparison.
constexpr std::array<const char*, 4> kRecordKeys{"accountData", "inventory", "store", "etc"};

// Each test alternates between two processes on the same data directories: this one prepares and
// inspects stores through SaveMgr, and the game binary exports or imports them. Every directory
// and text file lies under one temporary folder, so a "device" is just a subfolder name.
class SaveTransferTest : public ::testing::Test {
protected:
    std::filesystem::path DataDir(const std::string& name) const { return dir.path() / name; }
    test::ProcessResult Run(const std::vector<std::string>& args) {
        return test::RunProcess(ORBITGUARD_BINARY, args, dir.path());
    }
    // Runs `body` with the data directory's store made current.
    template <class Body>
    void WithStore(const std::string& name, Body body) {
        // Store and runtime live only for this call, so the test's store is closed before the next
        // Run opens the same file. The runtime is declared second and so destroyed first, and
        // never outlives the store it points to.
        engine::PreferenceStore store(DataDir(name) / "prefs.sqlite");
        engine::Runtime runtime;  // the game saves to the runtime's store
        runtime.SetPreferences(&store);
        body();
    }
    std::array<std::string, 4> RecordTexts(const std::string& name) {
        std::array<std::string, 4> texts;
        WithStore(name, [&] {
            // Takes the stored text without decoding it, so comparisons are exact. A key that is
            // absent reads as an empty string.
            for (size_t i = 0; i < kRecordKeys.size(); ++i) texts[i] = SaveMgr::LoadString(kRecordKeys[i]);
        });
        return texts;
    }
    // Only the score varies between players; it is what tells two devices apart before an import.
    void SavePlayer(const std::string& name, int score) {
        WithStore(name, [&] {
            SaveMgr::SaveClassData("accountData", AccountData{score, 3, 2});
            InvenData inventory;
            inventory._money = 4321;
            inventory._ships = std::vector<int>{1, 3};
            inventory._planets = std::vector<int>{2, 1};
            SaveMgr::SaveClassData("inventory", inventory);
            StoreData store;
            store._itemToIdTbl = std::map<int, int>{{1002, 1}};
            SaveMgr::SaveClassData("store", store);
            SaveMgr::SaveClassData("etc", EtcData{true, false, 1});
        });
    }
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    test::TempDir dir;
};

TEST_F(SaveTransferTest, ExportThenImportCarriesEveryRecordToAnotherDevice) {
    SavePlayer("phone", 880);
    const auto exported = Run({"--data-dir", DataDir("phone").string(), "--export-save", Path("save.txt")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The tablet already has a player with score 10, so the import must replace records and not
    // merely fill an empty store.
    SavePlayer("tablet", 10);
    const auto imported = Run({"--data-dir", DataDir("tablet").string(), "--import-save", Path("save.txt")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(RecordTexts("tablet"), RecordTexts("phone"));
    // Equal texts alone would also hold if both stores were empty, so known values are decoded as
    // well.
    WithStore("tablet", [] {
        EXPECT_EQ(SaveMgr::LoadClassData<AccountData>("accountData")->_score, 880);
        EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory")->_planets, (std::vector<int>{2, 1}));
    });
}

TEST_F(SaveTransferTest, ExportOfAFreshDeviceGivesTheDefaultsAndWritesNothing) {
    const auto r = Run({"--data-dir", DataDir("fresh").string(), "--export-save", Path("save.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Four empty strings mean that the export stored no record, although it had defaults to write
    // out.
    EXPECT_EQ(RecordTexts("fresh"), (std::array<std::string, 4>{}));
    // The text imports back as a new player's records.
    ASSERT_EQ(Run({"--data-dir", DataDir("other").string(), "--import-save", Path("save.txt")}).exitCode, 0);
    WithStore("other", [] {
        EXPECT_EQ(SaveMgr::LoadClassData<AccountData>("accountData"), (AccountData{0, 1, 1}));
        EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory")->_ships, std::vector<int>{1});
        EXPECT_EQ(SaveMgr::LoadClassData<EtcData>("etc"), (EtcData{false, false, 4}));
    });
}

TEST_F(SaveTransferTest, ABadImportExitsNonZeroSaysWhyAndChangesNothing) {
    SavePlayer("phone", 880);
    ASSERT_EQ(Run({"--data-dir", DataDir("phone").string(), "--export-save", Path("save.txt")}).exitCode, 0);
    const std::string good = test::ReadFile(Path("save.txt"));
    SavePlayer("target", 5);
    const auto before = RecordTexts("target");
    // The account text where the inventory goes.
    const size_t inventoryStart = good.find(";;;;") + 4;
    const std::string swapped =
        good.substr(0, inventoryStart) + good.substr(0, good.find(';')) + good.substr(good.find(';', inventoryStart));
    // An empty text still splits into one field, and cutting at the last separator leaves 12 of
    // 13. The last case keeps all 13 but ends in characters outside the Base64 alphabet; its
    // earlier records are good, so an import that wrote while decoding would show up as a changed
    // target.
    const std::pair<std::string, std::string> bad[] = {
        {"", "has 1 fields"},
        {good.substr(0, good.rfind(';')), "has 12 fields"},
        {swapped, "field 4: expected class InvenData"},
        {good.substr(0, good.rfind(';') + 1) + "@@@@", "field 12: EtcData: invalid Base64"},
    };
    for (const auto& [text, why] : bad) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the game reads it.
        std::ofstream(Path("bad.txt"), std::ios::binary | std::ios::trunc) << text;
        const auto r = Run({"--data-dir", DataDir("target").string(), "--import-save", Path("bad.txt")});
        EXPECT_EQ(r.exitCode, 1) << why;
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
        // All cases share one target and one snapshot, so each rejection must leave it intact for
        // the next.
        EXPECT_EQ(RecordTexts("target"), before) << why;
    }
}

TEST_F(SaveTransferTest, ExportAndImportTogetherIsAUsageError) {
    // The import file exists, so the refusal cannot come from a missing file. Exit code 2 marks
    // wrong usage, as against 1 for a rejected text.
    std::ofstream(Path("save.txt")) << "x";
    const auto r =
        Run({"--data-dir", DataDir("d").string(), "--export-save", Path("a.txt"), "--import-save", Path("save.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("excludes"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace og
