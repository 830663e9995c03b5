// The aggregate of the player's records: start-up on a fresh or partly saved device, the
// end of a round, buying and unlocking with equipping, saving as one transaction, and the
// whole-state text for a cloud copy.

#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "base/ConstHelper.h"
#include "engine/core/Log.h"
#include "state/GameInfo.h"
#include "state/SaveMgr.h"
#include "support/TraceLines.h"

namespace og {
namespace {

using GameInfoTest = test::GameInfoFixture;

// Start() runs here on a store nothing has been saved to, so each value is a built-in default or
// comes from the fixture's tables. The new account holds score 0 with ship 1 and planet 1
// equipped, and the new inventory owns exactly those two. The two records have to agree, because
// an equipped item must also be owned.
TEST_F(GameInfoTest, FreshDeviceGetsTheDefaults) {
    auto info = Start();
    EXPECT_EQ(info->accountInfo().data(), (AccountData{0, 1, 1}));
    EXPECT_EQ(info->invenInfo().Money(), tables.values._money);
    EXPECT_EQ(info->invenInfo().Ships(), std::vector<int>{1});
    EXPECT_EQ(info->invenInfo().Planets(), std::vector<int>{1});
    // One ship plus one planet.
    EXPECT_EQ(info->invenInfo().data().TotalHasCount(), 2);
    EXPECT_EQ(info->storeInfo().data(), StoreData{});
    // The fields are sound off, effects off and the slide sensitivity step. Step 4 is the top step
    // and gives the smallest dead zone, 0.05.
    EXPECT_EQ(info->etcInfo().data(), (EtcData{false, false, 4}));
    EXPECT_FLOAT_EQ(info->etcInfo().DeadZone(), 0.05f);
    EXPECT_EQ(info->gamePageType(), GamePageType::Stage);
    EXPECT_FALSE(info->IsTutorial);
    EXPECT_FALSE(info->TutorialId);
    // Setting up a new player posts nothing and writes nothing until the first save.
    EXPECT_FALSE(SaveMgr::ExistValue("accountData"));
}

// The inner scope destroys the first GameInfo before the second Start(), so what the second one
// shows can only have come through the store.
TEST_F(GameInfoTest, SavedRecordsComeBackAtTheNextStart) {
    {
        auto info = Start();
        info->accountInfo().GameOver(300);
        // Buying also equips. That is why the account read back below has ship 3, although nothing
        // here calls Equip. The 600 missing from the gold is the price of ship_3.
        info->Buy(Res::LoaderType::kShipLoader, "ship_3");
        info->storeInfo().Add(12);
        info->etcInfo().SetSoundOff(true);
        // Step 1 lies three steps under the top, so the dead zone is 0.05 + 3 * 0.1 = 0.35, the
        // figure checked after the restart.
        info->etcInfo().SetSlideSensitivity(1);
        info->SaveData();
    }
    auto again = Start();
    EXPECT_EQ(again->accountInfo().data(), (AccountData{300, 3, 1}));
    EXPECT_EQ(again->invenInfo().Money(), tables.values._money - 600);
    EXPECT_EQ(again->invenInfo().Ships(), (std::vector<int>{1, 3}));
    EXPECT_EQ(again->storeInfo().Count(), 1);
    EXPECT_TRUE(again->etcInfo().SoundOff());
    EXPECT_FLOAT_EQ(again->etcInfo().DeadZone(), 0.35f);
}

// Start-up treats the two records separately: a missing account gets its defaults, while the
// stored inventory is taken as it is, down to its gold of 7 and its list order {2, 1}. The list
// contains ship 1, so the default account equips something the player owns.
TEST_F(GameInfoTest, AnInventoryWithoutAnAccountIsKeptForTheNewPlayer) {
    InvenData inventory;
    inventory._money = 7;
    inventory._ships = std::vector<int>{2, 1};
    inventory._planets = std::vector<int>{1};
    SaveMgr::SaveClassData("inventory", inventory);
    auto info = Start();
    EXPECT_EQ(info->accountInfo().data(), (AccountData{0, 1, 1}));
    EXPECT_EQ(info->invenInfo().data(), inventory);
}

// One unreadable record must not cost the player the others. The account still loads its score of
// 90, the inventory falls back to the defaults, and the unreadable text is copied to a second key
// before anything can overwrite it.
TEST_F(GameInfoTest, ACorruptRecordIsBackedUpAndRebuiltWhileTheOthersLoad) {
    SaveMgr::SaveClassData("accountData", AccountData{90, 2, 2});
    SaveMgr::SaveString("inventory", "%%%%");
    engine::LogCapture log;
    auto info = Start();
    EXPECT_EQ(info->accountInfo().Score(), 90);
    EXPECT_EQ(info->invenInfo().Money(), tables.values._money);
    EXPECT_EQ(info->invenInfo().Ships(), std::vector<int>{1});
    EXPECT_EQ(SaveMgr::LoadString("inventory_corrupt"), "%%%%");
    // Character 37 is the percent sign, and offset 0 is its place in the text. The message carries
    // the decoder's own reason, so a change of wording in the Base64 or record code also shows up
    // here.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "The saved record \"inventory\" cannot be read (InvenData: invalid Base64: character 37 at "
                     "offset 0 is not in the alphabet); its text is kept under \"inventory_corrupt\" and the "
                     "record starts over"));
    // This save puts the fresh inventory under its normal key. The backup key must keep the old
    // text, or the first save after a failed load would destroy what was kept.
    info->SaveData();
    EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory")->_money, tables.values._money);
    EXPECT_EQ(SaveMgr::LoadString("inventory_corrupt"), "%%%%");
}

// Walks through a session and reads from the trace which calls saved and under what label.
// EnterStage, AddScore and GameOver add no entry. After them, ContinueStage gives "continue", the
// two gold calls "gold", the buy, unlock and equip "shop", and EndTutorial "tutorial". The order
// of the list is the order of the calls, so moving a call above means moving its label too.
TEST_F(GameInfoTest, EveryChangeAPlayerWouldMissIsSavedAtOnce) {
    test::TraceLines trace(dir.path() / "trace.jsonl");
    auto info = Start();
    info->EnterStage(GamePageType::Stage, true);
    info->battleInfo().AddScore("enemy_1");
    info->GameOver();
    info->ContinueStage();
    info->EarnMoney(false);
    info->EarnAdsMoney();
    info->Buy(Res::LoaderType::kPlanetLoader, "planet_2");
    info->UnlockRandom(Res::LoaderType::kShipLoader);
    info->Equip(Res::LoaderType::kShipLoader, 1);
    info->EndTutorial();
    std::vector<std::string> points;
    trace.TakeField("save", "at", points);
    EXPECT_EQ(points, (std::vector<std::string>{"continue", "gold", "gold", "shop", "shop", "shop", "tutorial"}));
    // What the store holds is what the player has.
    EXPECT_EQ(SaveMgr::LoadClassData<InvenData>("inventory"), info->invenInfo().data());
    // GameOver did not save by itself, but the later saves write the account as well, so the
    // stored account has caught up by now.
    EXPECT_EQ(SaveMgr::LoadClassData<AccountData>("accountData"), info->accountInfo().data());
}

// The four records must reach the store together, because they refer to each other: the account
// names a ship and a planet that the inventory must own. One trace line naming four keys shows a
// single group, where four separate writes would give four lines.
TEST_F(GameInfoTest, SaveWritesTheFourRecordsAsOneGroupAndTracesIt) {
    test::TraceLines trace(dir.path() / "trace.jsonl");
    auto info = Start();
    info->SaveData();
    const auto saves = trace.Take("save");
    ASSERT_EQ(saves.size(), 1u);
    // Four plain strings make a JSON array here, so the comparison covers the order of the keys as
    // well as their names.
    EXPECT_EQ(saves[0]["keys"], nlohmann::json({"accountData", "inventory", "store", "etc"}));
    for (const char* key : {"accountData", "inventory", "store", "etc"}) EXPECT_TRUE(SaveMgr::ExistValue(key)) << key;

    // Inside an outer group that is then undone, none of the four is kept.
    info->accountInfo().GameOver(55);
    // SaveData opens its own group inside this one. The exception leaves the outer body after the
    // inner save has finished, and the outer undo must take the inner writes with it. The stored
    // score is therefore still the 0 of the first save and not 55.
    try {
        store.WriteGroup([&] {
            info->SaveData();
            throw std::runtime_error("undo");
        });
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(SaveMgr::LoadClassData<AccountData>("accountData")->_score, 0);
}

// The store is taken away after Start(), so loading works and only the save fails. SaveData has to
// turn that into one error line, since gameplay calls such as Buy and ContinueStage save along the
// way and would otherwise throw in the middle of play.
TEST_F(GameInfoTest, ASaveWithoutAStoreIsLoggedNotThrown) {
    auto info = Start();
    runtime.SetPreferences(nullptr);
    engine::LogCapture log;
    EXPECT_NO_THROW(info->SaveData());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("no preference store is open"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(GameInfoTest, BestScoreIsKeptAndReportedOnlyWhenBeaten) {
    auto info = Start();
    // Plays one full round. One enemy_1 is worth 10, so a score of 120 takes twelve hits. Scores
    // passed in must be multiples of ten, as the division drops the rest.
    const auto round = [&](int score) {
        info->EnterStage(GamePageType::Stage, false);
        for (int i = 0; i < score / 10; ++i) info->battleInfo().AddScore("enemy_1");
        info->GameOver();
    };
    round(100);
    round(120);
    EXPECT_EQ(info->accountInfo().Score(), 120);
    // 80 is under the best score and the next 120 merely equals it. Neither is reported, so a
    // score has to be strictly higher to count as beaten.
    round(80);
    round(120);
    EXPECT_EQ(info->accountInfo().Score(), 120);
    // This is the gold of the last round alone. A running total over the four rounds would be 420.
    EXPECT_EQ(info->battleInfo().Money, 120);
    // Each of the four rounds gives one "transToPlay" on entering the stage. Only the first two
    // are followed by a score report.
    EXPECT_EQ(outside.calls, (std::vector<std::string>{"transToPlay", "score 100", "transToPlay", "score 120",
                                                       "transToPlay", "transToPlay"}));
}

// Follows the gold from the round to the inventory. Five hits at 10 each make 50, which GameOver
// puts into battleInfo().Money and EarnMoney then pays out, twice over when its argument is true.
TEST_F(GameInfoTest, EarnMoneyPaysTheRoundsGoldOnceOrDoubled) {
    auto info = Start();
    const int start = info->invenInfo().Money();
    info->EnterStage(GamePageType::Stage, false);
    for (int i = 0; i < 5; ++i) info->battleInfo().AddScore("enemy_1");
    info->GameOver();
    EXPECT_EQ(info->battleInfo().Money, 50);
    info->EarnMoney(true);
    EXPECT_EQ(info->invenInfo().Money(), start + 100);
    // Ends the same round again without a new EnterStage, so 50 is due once more. Paid undoubled
    // it brings the total to 100 + 50 = 150 above the start.
    info->GameOver();
    info->EarnMoney(false);
    EXPECT_EQ(info->invenInfo().Money(), start + 150);
}

// GamePageType::Invalid means "leave the page as it is", so the page stays Lobby in the second
// call. The tutorial flag has no such value and is overwritten by each call.
TEST_F(GameInfoTest, EnterStageSetsPageAndTutorialThenStartsTheRound) {
    auto info = Start();
    info->EnterStage(GamePageType::Lobby, true);
    EXPECT_EQ(info->gamePageType(), GamePageType::Lobby);
    EXPECT_TRUE(info->IsTutorial);
    info->EnterStage(GamePageType::Invalid, false);
    EXPECT_EQ(info->gamePageType(), GamePageType::Lobby);
    EXPECT_FALSE(info->IsTutorial);
    EXPECT_EQ(info->battleInfo().PlanetHp(), tables.values._planetHp);
    // The call before left the flag false, so it is raised again here. Without this, the check
    // after EndTutorial would pass even if EndTutorial did nothing.
    info->EnterStage(GamePageType::Invalid, true);
    info->EndTutorial();
    EXPECT_FALSE(info->IsTutorial);
}

TEST_F(GameInfoTest, ContinueStageGoesBackToPlayAndRefillsThePlanet) {
    auto info = Start();
    info->EnterStage(GamePageType::Stage, false);
    // Damage first, so that the full hit points checked below show a refill and not an untouched
    // planet.
    info->battleInfo().TakeDamage(4);
    // Entering the stage has already recorded a "transToPlay" and may have posted events. Clearing
    // both lists leaves what ContinueStage does by itself.
    outside.calls.clear();
    outside.posts.clear();
    info->ContinueStage();
    EXPECT_EQ(outside.calls, std::vector<std::string>{"transToPlay"});
    EXPECT_TRUE(info->battleInfo().Continue());
    EXPECT_EQ(info->battleInfo().PlanetHp(), tables.values._planetHp);
    EXPECT_EQ(outside.PostedTypes(), std::vector<GameEventType>{GameEventType::UpdateUi});
}

// The index that Buy or UnlockRandom returns is also the one the account then has equipped. A
// refusal returns kInvalidValue, which must never reach the account as a ship or planet index.
TEST_F(GameInfoTest, BuyAndUnlockEquipWhatTheyAdd) {
    auto info = Start();
    EXPECT_EQ(info->Buy(Res::LoaderType::kPlanetLoader, "planet_2"), 2);
    EXPECT_EQ(info->accountInfo().Planet(), 2);
    const int unlocked = info->UnlockRandom(Res::LoaderType::kShipLoader);
    EXPECT_TRUE(unlocked == 2 || unlocked == 3);
    EXPECT_EQ(info->accountInfo().Ship(), unlocked);
    // The fixture's table has three ships. The player began with one and has unlocked one, so this
    // call takes the last and the next has nothing to give.
    info->UnlockRandom(Res::LoaderType::kShipLoader);
    const int moneyBefore = info->invenInfo().Money();
    const int shipBefore = info->accountInfo().Ship();
    EXPECT_EQ(info->UnlockRandom(Res::LoaderType::kShipLoader), ConstHelper::kInvalidValue);
    EXPECT_EQ(info->accountInfo().Ship(), shipBefore);
    EXPECT_EQ(info->invenInfo().Money(), moneyBefore);
    // An unknown id takes the same path as a full collection: the invalid value comes back and the
    // equipped ship stays.
    EXPECT_EQ(info->Buy(Res::LoaderType::kShipLoader, "no_such_ship"), ConstHelper::kInvalidValue);
    EXPECT_EQ(info->accountInfo().Ship(), shipBefore);
}

// The bought ship stays owned and equipped. Of the account's three fields only the score goes back
// to 0, which gives {0, 2, 1}.
TEST_F(GameInfoTest, NewGameClearsTheBestScoreOnly) {
    auto info = Start();
    info->accountInfo().GameOver(70);
    info->Buy(Res::LoaderType::kShipLoader, "ship_2");
    info->NewGame();
    EXPECT_EQ(info->accountInfo().data(), (AccountData{0, 2, 1}));
    EXPECT_EQ(info->invenInfo().Ships(), (std::vector<int>{1, 2}));
}

struct DeadZoneCase {
    int sensitivity;
    float deadZone;
};

// GameInfoFixture is already a test class, so the parameter comes in through WithParamInterface.
// Deriving from TestWithParam as well would bring in a second test base.
class DeadZoneTest : public test::GameInfoFixture, public ::testing::WithParamInterface<DeadZoneCase> {};

// The dead zone grows by 0.1 for each step below 4, starting from 0.05: step 3 gives 0.15 and step
// 0 gives 0.45. The result is a float sum, hence the tolerance.
TEST_P(DeadZoneTest, FollowsTheSensitivityStep) {
    auto info = Start();
    info->etcInfo().SetSlideSensitivity(GetParam().sensitivity);
    EXPECT_NEAR(info->etcInfo().DeadZone(), GetParam().deadZone, 1e-6f);
}

// The last two cases lie outside 0 to 4 and take the value of the nearest end. The lowest int is
// written as a subtraction because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Cases, DeadZoneTest,
                         ::testing::Values(DeadZoneCase{4, 0.05f}, DeadZoneCase{3, 0.15f}, DeadZoneCase{2, 0.25f},
                                           DeadZoneCase{0, 0.45f}, DeadZoneCase{-2147483647 - 1, 0.45f},
                                           DeadZoneCase{100, 0.05f}));

// The cloud text: one layout for writing and reading.
class CloudTextTest : public test::GameInfoFixture {};

// These positions are the format of copies that may already be in the cloud, so moving a record to
// another field would make older texts unreadable.
TEST_F(CloudTextTest, HasThirteenFieldsWithTheRecordsAtZeroFourNineAndTwelve) {
    auto info = Start();
    const std::string text = info->TranslateSaveData();
    // The split starts with one empty field and opens another at each semicolon, so twelve
    // semicolons give thirteen fields and an empty last one would still be counted.
    std::vector<std::string> fields{""};
    for (char c : text) {
        if (c == ';') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    // Stops the test on a wrong count, because the lines below index up to field 12.
    ASSERT_EQ(fields.size(), 13u);
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].empty(), i != 0 && i != 4 && i != 9 && i != 12) << i;
    EXPECT_EQ(fields[0], info->accountInfo().TranslateSaveData());
    EXPECT_EQ(fields[4], info->invenInfo().TranslateSaveData());
    EXPECT_EQ(fields[9], info->storeInfo().TranslateSaveData());
    EXPECT_EQ(fields[12], info->etcInfo().TranslateSaveData());
}

TEST_F(CloudTextTest, ReadingItBackReplacesAndSavesAllFour) {
    auto source = Start();
    source->accountInfo().GameOver(999);
    source->Buy(Res::LoaderType::kPlanetLoader, "planet_2");
    source->storeInfo().Add(13);
    source->etcInfo().SetEffectOff(true);
    const std::string text = source->TranslateSaveData();

    // The purchase above saved to the same store. Wiping it makes the target start from the
    // defaults, so a match afterwards must come from the text. The source keeps its data in
    // memory.
    SaveMgr::DeleteAll();
    auto target = Start();
    target->SyncCloudData(text);
    EXPECT_EQ(target->accountInfo().data(), source->accountInfo().data());
    EXPECT_EQ(target->invenInfo().data(), source->invenInfo().data());
    EXPECT_EQ(target->storeInfo().data(), source->storeInfo().data());
    EXPECT_EQ(target->etcInfo().data(), source->etcInfo().data());
    // SyncCloudData has to save as well as replace. These reads go to the store, where nothing
    // else has written a score of 999.
    EXPECT_EQ(SaveMgr::LoadClassData<AccountData>("accountData")->_score, 999);
    EXPECT_TRUE(SaveMgr::LoadClassData<EtcData>("etc")->_effectOff);
}

TEST_F(CloudTextTest, ABadTextChangesNothing) {
    auto info = Start();
    info->accountInfo().GameOver(5);
    info->SaveData();
    const std::string good = info->TranslateSaveData();
    const std::string account = info->accountInfo().TranslateSaveData();
    // Builds a save text with one field exchanged. The four records go in first and the
    // replacement last, so the index can point at a record's field or at one that should be empty.
    auto withField = [&](size_t index, const std::string& value) {
        std::vector<std::string> fields(13);
        fields[0] = account;
        fields[4] = info->invenInfo().TranslateSaveData();
        fields[9] = info->storeInfo().TranslateSaveData();
        fields[12] = info->etcInfo().TranslateSaveData();
        fields[index] = value;
        std::string text = fields[0];
        for (size_t i = 1; i < 13; ++i) text += ";" + fields[i];
        return text;
    };
    // The first three texts have the wrong number of fields. The others have thirteen, with a
    // fault in one: a record of another class, text that is no record, a record left out, and a
    // valid record where nothing belongs.
    const std::pair<std::string, std::string> bad[] = {
        {good.substr(0, good.rfind(';')), "has 12 fields"},
        {good + ";", "has 14 fields"},
        {"", "has 1 fields"},
        {withField(4, account), "field 4: expected class InvenData"},
        {withField(12, "AAAA"), "field 12: EtcData"},
        {withField(9, ""), "field 9: StoreData"},
        {withField(3, account), "field 3 of the save text should be empty"},
    };
    // Memory now holds 6 while the store and the texts hold 5. If SyncCloudData applied fields as
    // it read them, a text whose fault is in field 12 would already have put the score back to 5
    // before failing. Score 6 in memory shows that the whole text is checked first.
    info->accountInfo().GameOver(6);  // in memory only, not saved
    for (const auto& [text, why] : bad) {
        try {
            info->SyncCloudData(text);
            ADD_FAILURE() << "accepted: " << why;
        } catch (const RecordTextError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
        EXPECT_EQ(info->accountInfo().Score(), 6);
        EXPECT_EQ(SaveMgr::LoadClassData<AccountData>("accountData")->_score, 5);
    }
}

}  // namespace
}  // namespace og
