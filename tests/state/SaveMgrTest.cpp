// The local save store: plain values, whole records by key, and an unreadable record set
// aside under a backup key instead of being lost.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "state/AccountData.h"
#include "state/EtcData.h"
#include "state/InvenData.h"
#include "state/SaveMgr.h"
#include "state/StoreData.h"

namespace og {
namespace {

using SaveMgrTest = test::StoreFixture;

// A key that was never written gives an empty optional and no exception, for each of the four
// record types. Loading thus tells a missing record from an undecodable one, which throws.
TEST_F(SaveMgrTest, RecordsAreNullOnAnEmptyStore) {
    EXPECT_FALSE(SaveMgr::LoadClassData<AccountData>("accountData"));
    EXPECT_FALSE(SaveMgr::LoadClassData<InvenData>("inventory"));
    EXPECT_FALSE(SaveMgr::LoadClassData<StoreData>("store"));
    EXPECT_FALSE(SaveMgr::LoadClassData<EtcData>("etc"));
}

TEST_F(SaveMgrTest, ARecordSavedIsLoadedBackEqualAndReplacesTheOldOne) {
    InvenData inventory;
    inventory._money = 42;
    inventory._ships = std::vector<int>{2, 1};
    // An empty list optional has to survive the round trip too, since the comparison below covers
    // the whole record.
    inventory._planets.reset();
    // The default record goes in first under the same key, so the load below can only match if the
    // second save replaced it.
    SaveMgr::SaveClassData("inventory", InvenData{});
    SaveMgr::SaveClassData("inventory", inventory);
    EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory"), inventory);
}

TEST_F(SaveMgrTest, AnUndecodableRecordIsAnErrorForLoadClassData) {
    SaveMgr::SaveString("etc", "not a record");
    // LoadClassData throws but leaves the stored text in place; moving it away is left to
    // LoadClassDataOrSetAside.
    EXPECT_THROW(SaveMgr::LoadClassData<EtcData>("etc"), RecordTextError);
    EXPECT_EQ(SaveMgr::LoadString("etc"), "not a record");
}

TEST_F(SaveMgrTest, AnUndecodableRecordIsSetAsideWithItsTextAndAnError) {
    SaveMgr::SaveString("etc", "bm90IGpzb24=");
    engine::LogCapture log;
    // The caller sees an empty optional, just as for a missing record, while the raw text moves
    // from "etc" to "etc_corrupt".
    EXPECT_FALSE(SaveMgr::LoadClassDataOrSetAside<EtcData>("etc"));
    EXPECT_FALSE(SaveMgr::ExistValue("etc"));
    EXPECT_EQ(SaveMgr::LoadString("etc_corrupt"), "bm90IGpzb24=");
    // This has to be an ASSERT, because the checks below index the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("\"etc\""), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("\"etc_corrupt\""), std::string::npos);

    // A second bad record never overwrites the first backup.
    SaveMgr::SaveString("etc", "second");
    // With "etc_corrupt" already taken, the backup key gets a number: this text lands in
    // "etc_corrupt2".
    EXPECT_FALSE(SaveMgr::LoadClassDataOrSetAside<EtcData>("etc"));
    EXPECT_EQ(SaveMgr::LoadString("etc_corrupt"), "bm90IGpzb24=");
    EXPECT_EQ(SaveMgr::LoadString("etc_corrupt2"), "second");
}

TEST_F(SaveMgrTest, ARecordOfAnotherKindIsSetAsideWithItsExactValue) {
    // The length is given because the second byte is zero: built from the bare literal, the string
    // would stop after one byte instead of holding all 7.
    const std::string bytes("\xff\x00\xfe raw", 7);
    // Written through the store itself, so that an int and a float sit under keys where a record's
    // text is expected.
    store.SetInt("accountData", -7);
    store.SetFloat("etc", 2.5f);
    store.SetString("inventory", bytes);
    EXPECT_FALSE(SaveMgr::LoadClassDataOrSetAside<AccountData>("accountData"));
    EXPECT_FALSE(SaveMgr::LoadClassDataOrSetAside<EtcData>("etc"));
    EXPECT_FALSE(SaveMgr::LoadClassDataOrSetAside<InvenData>("inventory"));
    // The backup keeps the kind as well as the value. The fallback 0 differs from -7, so a missing
    // backup cannot pass.
    EXPECT_EQ(store.GetInt("accountData_corrupt", 0), -7);
    EXPECT_FLOAT_EQ(store.GetFloat("etc_corrupt", 0), 2.5f);
    EXPECT_EQ(store.GetString("inventory_corrupt"), bytes);
}

TEST_F(SaveMgrTest, AGoodRecordIsNotSetAside) {
    SaveMgr::SaveClassData("etc", EtcData{true, true, 2});
    EXPECT_EQ(SaveMgr::LoadClassDataOrSetAside<EtcData>("etc"), (EtcData{true, true, 2}));
    EXPECT_FALSE(SaveMgr::ExistValue("etc_corrupt"));
}

TEST_F(SaveMgrTest, PlainValuesAndTheirDefaults) {
    EXPECT_EQ(SaveMgr::LoadValue("n"), 0);
    EXPECT_EQ(SaveMgr::LoadString("s"), "");
    EXPECT_FLOAT_EQ(SaveMgr::LoadBgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SaveMgr::LoadSeVolume(), 1.0f);
    // Zero is a real setting: it must load as 0 and not fall back to the 1.0 of an unset volume.
    SaveMgr::SaveBgmVolume(0.0f);
    SaveMgr::SaveSeVolume(0.25f);
    EXPECT_FLOAT_EQ(SaveMgr::LoadBgmVolume(), 0.0f);
    EXPECT_FLOAT_EQ(SaveMgr::LoadSeVolume(), 0.25f);
    EXPECT_FALSE(SaveMgr::ExistLanguage());
    SaveMgr::SaveLanguage("kr");
    EXPECT_EQ(SaveMgr::LoadLanguage(), "kr");
    // Deleting a key that does not exist must pass quietly.
    SaveMgr::DeleteValue("absent");
    SaveMgr::SaveExcelChecking("checked");
    EXPECT_TRUE(SaveMgr::ExistExcelChecking("checked"));
    SaveMgr::DeleteExcelChecking("checked");
    EXPECT_FALSE(SaveMgr::ExistExcelChecking("checked"));
    SaveMgr::DeleteAll();
    EXPECT_FALSE(SaveMgr::ExistLanguage());
}

}  // namespace
}  // namespace og
