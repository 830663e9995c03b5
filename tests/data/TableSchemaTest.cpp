// Every table of the game read from small fixture files: the fields each record takes, the
// defaults, the extra lists, and the data errors each table refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/CaptionLoader.h"
#include "data/EffectLoader.h"
#include "data/EnemyLoader.h"
#include "data/EnemySpawnLoader.h"
#include "data/FxLoader.h"
#include "data/ImageLoader.h"
#include "data/PlanetLoader.h"
#include "data/SettingLoader.h"
#include "data/ShipLoader.h"
#include "data/ShipPerformanceLoader.h"
#include "data/SoundLoader.h"
#include "data/StoreLoader.h"
#include "data/TutorialLoader.h"
#include "engine/core/Log.h"
#include "support/TableDir.h"
#include "support/TempDir.h"

namespace og {
namespace {

using nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TableSchemaTest : public ::testing::Test {
protected:
    // Takes the table's content without the outer member. The text is parsed here first, so a slip
    // in a fixture throws in the test itself and is not mistaken for a loader's error.
    void Write(const std::string& name, const char* tableJson) { _tables.Write(name, ordered_json::parse(tableJson)); }

    // The error text of creating loader L, or "" when it loads.
    template <class L, class... Args>
    std::string ErrorOf(Args... args) {
        try {
            // The arguments go on to Create; the language tables use this to pass their LangType.
            ResLoader::Create<L>(args...);
        } catch (const Res::TableError& e) {
            return e.what();
        }
        return {};
    }

    test::TempDir _dir;
    test::TableDir _tables{_dir.path()};
};

// Holds every key the setting table insists on, so a test can parse its own copy and spoil one key
// at a time. The blanks inside the angle lists are deliberate, and testIosBanner is left out to
// show what an absent optional key gives.
constexpr const char* kSetting = R"({
  "feverCount": 10, "planetHp": 5, "unlockRandomPrice": 300, "adsRewardMoney": 50, "money": 100,
  "itemMinSpawnTime": 3, "itemMaxSpawnTime": 7.5, "adsCount": 3, "adsTime": 180,
  "forcedEng": false, "testMode": true, "enemySpawnAngles": "0,45, 90", "itemSpawnAngles": " 30 ",
  "testAosBanner": "ca-app-pub-test/1", "testIosVideo": "ca-app-pub-test/6"
})";

TEST_F(TableSchemaTest, SettingReadsEveryField) {
    Write("setting", kSetting);
    const auto s = ResLoader::Create<SettingLoader>();
    EXPECT_EQ(s->_feverCount, 10);
    EXPECT_EQ(s->_planetHp, 5);
    EXPECT_EQ(s->_unlockRandomPrice, 300);
    EXPECT_EQ(s->_adsRewardMoney, 50);
    EXPECT_EQ(s->_money, 100);
    EXPECT_FLOAT_EQ(s->_itemMinSpawnTime, 3.0f);  // an integer is accepted here
    EXPECT_FLOAT_EQ(s->_itemMaxSpawnTime, 7.5f);
    EXPECT_EQ(s->_adsCount, 3);
    EXPECT_EQ(s->_adsTime, 180);
    EXPECT_FALSE(s->_forcedEng);
    EXPECT_TRUE(s->_testMode);
    // Blanks around a number are dropped: "0,45, 90" gives 0, 45, 90, and " 30 " gives a list of
    // one.
    EXPECT_THAT(s->_enemySpawnAngles, ElementsAre(0, 45, 90));
    EXPECT_THAT(s->_itemSpawnAngles, ElementsAre(30));
    EXPECT_EQ(s->_testAosBanner, "ca-app-pub-test/1");
    EXPECT_EQ(s->_testIosVideo, "ca-app-pub-test/6");
    // Not in the fixture, so it reads as empty text without failing the table.
    EXPECT_EQ(s->_testIosBanner, "");
}

// One way to spoil kSetting. Removing a key and setting a key are separate steps, and a null
// pointer skips either of them.
struct SettingFault {
    const char* name;
    const char* removed;  // key left out, or null
    const char* key;      // key set to `value`, or null
    // JSON text, not the bare value: a string needs its own quotes, as in "\"yes\"", while "null"
    // stands for a JSON null.
    const char* value;
    const char* mentioned;
};

class SettingFaultTest : public TableSchemaTest, public ::testing::WithParamInterface<SettingFault> {};

TEST_P(SettingFaultTest, FailsNamingTheKey) {
    const SettingFault& c = GetParam();
    // Parsed anew for each case, so a change made for one cannot leak into the next.
    ordered_json table = ordered_json::parse(kSetting);
    if (c.removed) table.erase(c.removed);
    if (c.key) table[c.key] = ordered_json::parse(c.value);
    _tables.Write("setting", table);
    const std::string error = ErrorOf<SettingLoader>();
    // This table is a single object and not a set of records, so the key follows the file name
    // directly, with no record part between them.
    EXPECT_THAT(error, HasSubstr("Json/setting: "));
    EXPECT_THAT(error, HasSubstr(c.mentioned)) << error;
}

// An empty item in an angle list is an error and is not read as 0, whether it stands in the middle
// ("0,,90") or after a trailing comma ("0,"). NullHp shows that a null planetHp fails the table
// instead of taking a default.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingFaultTest,
    ::testing::Values(
        SettingFault{"NoForcedEng", "forcedEng", nullptr, nullptr, "key \"forcedEng\": required key is missing"},
        SettingFault{"TextTestMode", nullptr, "testMode", "\"yes\"", "key \"testMode\": expected a boolean"},
        SettingFault{"BadAngle", nullptr, "enemySpawnAngles", "\"0,,90\"", "key \"enemySpawnAngles\""},
        SettingFault{"AngleTrailingComma", nullptr, "itemSpawnAngles", "\"0,\"", "key \"itemSpawnAngles\""},
        SettingFault{"AnglesAsArray", nullptr, "itemSpawnAngles", "[0, 90]", "expected a string, found array"},
        SettingFault{"NullHp", nullptr, "planetHp", "null", "key \"planetHp\": null"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TableSchemaTest, SettingReportsTheFirstMissingKeyInReadOrder) {
    ordered_json table = ordered_json::parse(kSetting);
    // testMode stands before itemSpawnAngles in the fixture, yet the expected error names
    // itemSpawnAngles. The order that counts is the one in which the loader reads its fields, not
    // the one in the file.
    table.erase("testMode");
    table.erase("itemSpawnAngles");
    _tables.Write("setting", table);
    EXPECT_THAT(ErrorOf<SettingLoader>(), HasSubstr("\"itemSpawnAngles\""));
}

TEST_F(TableSchemaTest, SettingWrongKindsOfOptionalFieldsTakeTheDefaultAndLog) {
    ordered_json table = ordered_json::parse(kSetting);
    // A real where an integer belongs, and below it a number where text belongs. Unlike planetHp
    // or testMode, these two keys do not fail the table when their value is of the wrong kind.
    table["money"] = 2.5;
    table["testAosBanner"] = 7;
    _tables.Write("setting", table);
    // Has to exist before Create, since the messages are written while the table loads.
    engine::LogCapture log;
    const auto s = ResLoader::Create<SettingLoader>();
    // The default 0, not 2.5 cut down to 2.
    EXPECT_EQ(s->_money, 0);
    EXPECT_EQ(s->_testAosBanner, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "!! Invalid Cast value:2.5 type:real"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "!! Invalid Cast value:7 type:32-bit integer"));
}

TEST_F(TableSchemaTest, PlanetsAndShipsListIdsAndIndicesInFileOrder) {
    // mars comes first but has the higher index, so _indices must read 2, 1. The two lists run in
    // parallel: position 0 is mars in one and its index 2 in the other.
    Write("planet", R"({"mars": {"index": 2, "price": 100, "iconSpName": "i_mars", "spName": "mars"},
                        "earth": {"index": 1}})");
    const auto planets = ResLoader::Create<PlanetLoader>();
    EXPECT_THAT(planets->_ids, ElementsAre("mars", "earth"));
    EXPECT_THAT(planets->_indices, ElementsAre(2, 1));
    EXPECT_EQ(planets->GetData("mars")->_price, 100);
    EXPECT_EQ(planets->GetData(2)->_iconSpName, "i_mars");
    EXPECT_EQ(planets->GetData(2)->_spName, "mars");
    // earth gives nothing but its index; the missing price reads as 0.
    EXPECT_EQ(planets->GetData(1)->_price, 0);

    // Covers the ways a colour can be given or left open: key absent (s1), six hex digits (s2),
    // empty text (s3) and null (s4).
    Write("ship", R"({"s1": {"index": 1, "spName": "ship1"}, "s2": {"index": 2, "color": "FF8000"},
                      "s3": {"index": 3, "color": ""}, "s4": {"index": 4, "color": null}})");
    const auto ships = ResLoader::Create<ShipLoader>();
    EXPECT_THAT(ships->_ids, ElementsAre("s1", "s2", "s3", "s4"));
    EXPECT_THAT(ships->_indices, ElementsAre(1, 2, 3, 4));
    // Absent, empty and null all mean opaque white, so a ship without a colour still loads.
    for (const char* white : {"s1", "s3", "s4"}) {
        const engine::Color c = ships->GetData(white)->_color;
        EXPECT_EQ(c.r, 1.0f) << white;
        EXPECT_EQ(c.g, 1.0f) << white;
        EXPECT_EQ(c.b, 1.0f) << white;
        EXPECT_EQ(c.a, 1.0f) << white;
    }
    const engine::Color orange = ships->GetData("s2")->_color;
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    // The middle pair of FF8000 is 80 in hex, which is 128, so green is 128/255 or about 0.502.
    // Six digits carry no alpha, and it comes out as 1.
    EXPECT_FLOAT_EQ(orange.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
}

TEST_F(TableSchemaTest, ShipColourThatIsNotSixHexDigitsFailsTheTable) {
    // In turn: a letter that is not a hex digit, too few digits, a JSON number instead of text,
    // and a leading hash sign. Only an absent, empty or null colour falls back to white; these
    // fail the whole table.
    for (const char* color : {R"("GG0000")", R"("FFF")", R"(255)", R"("#FF0000")"}) {
        // nlohmann reads a braced list of pairs that each start with a string as an object, so
        // this builds a table whose one record "s1" has an index and the colour under test.
        _tables.Write("ship", ordered_json{{"s1", {{"index", 1}, {"color", ordered_json::parse(color)}}}});
        const std::string error = ErrorOf<ShipLoader>();
        EXPECT_THAT(error, HasSubstr("Json/ship: record \"s1\": key \"color\"")) << color << ": " << error;
    }
}

TEST_F(TableSchemaTest, ShipPerformanceReadsWholeOrRealNumbers) {
    // moveSpd is written as an integer and bulletSpd as 12.0; both are accepted for these fields,
    // unlike the volume of a sound.
    Write("ship-performance", R"({"ship": {"index": 1, "moveSpd": 4, "attackRate": 0.25, "bulletSpd": 12.0,
                                   "bulletSpread": 0.5}, "turret": {"index": 2}})");
    const auto perf = ResLoader::Create<ShipPerformanceLoader>();
    EXPECT_THAT(perf->_ids, ElementsAre("ship", "turret"));
    const auto ship = perf->GetData("ship");
    EXPECT_FLOAT_EQ(ship->_moveSpd, 4.0f);
    EXPECT_FLOAT_EQ(ship->_attackRate, 0.25f);
    EXPECT_FLOAT_EQ(ship->_bulletSpd, 12.0f);
    EXPECT_FLOAT_EQ(ship->_bulletSpread, 0.5f);
    // turret has only an index, so its numbers stay at 0.
    EXPECT_FLOAT_EQ(perf->GetData("turret")->_attackRate, 0.0f);
}

TEST_F(TableSchemaTest, EnemiesNeedTheEnemyFlag) {
    // medic leaves out type, score, hp, damage and speed and still loads; of these fields only the
    // enemy flag is required, and false is as good as true.
    Write("enemy", R"({"rock": {"index": 1, "enemy": true, "type": 2, "score": 10, "hp": 3, "damage": 1, "speed": 1.5},
                       "medic": {"index": 2, "enemy": false}})");
    const auto enemies = ResLoader::Create<EnemyLoader>();
    EXPECT_THAT(enemies->_ids, ElementsAre("rock", "medic"));
    const auto rock = enemies->GetData("rock");
    EXPECT_TRUE(rock->_enemy);
    EXPECT_EQ(rock->_type, 2);
    EXPECT_EQ(rock->_score, 10);
    EXPECT_EQ(rock->_hp, 3);
    EXPECT_EQ(rock->_damage, 1);
    EXPECT_FLOAT_EQ(rock->_speed, 1.5f);
    EXPECT_FALSE(enemies->GetData("medic")->_enemy);

    // Replaces the table written above. rock is valid and read first, so the error has to name
    // ghost, whose other fields cannot make up for the missing flag.
    Write("enemy", R"({"rock": {"index": 1, "enemy": true}, "ghost": {"index": 2, "hp": 3}})");
    EXPECT_THAT(ErrorOf<EnemyLoader>(),
                HasSubstr("Json/enemy: record \"ghost\": key \"enemy\": required key is missing"));
}

TEST_F(TableSchemaTest, SpawnPhasesReadTheirListsWithoutTrimmingIds) {
    // The two lists treat blanks differently. Enemy ids are cut at the commas alone, so the last
    // one stays " comet" with its leading blank and would not match an id "comet"; the rates are
    // numbers, and "5, 1,2" gives 5, 1, 2.
    Write("enemy-spawn", R"({"p0": {"index": 0, "score": 0, "nextId": "p1", "enemies": "rock,medic, comet",
                               "spawnRates": "5, 1,2", "timeBetweenEnemy": 1, "addSpeed": 0.5},
                             "p1": {"index": 1, "score": 100, "enemies": "rock", "spawnRates": "1"}})");
    const auto spawns = ResLoader::Create<EnemySpawnLoader>();
    // Zero is an ordinary index here, not a mark for "none".
    const auto p0 = spawns->GetData(0);
    EXPECT_EQ(p0->_id, "p0");
    EXPECT_EQ(p0->_nextId, "p1");
    EXPECT_THAT(p0->_enemies, ElementsAre("rock", "medic", " comet"));
    EXPECT_THAT(p0->_spawnRates, ElementsAre(5, 1, 2));
    EXPECT_FLOAT_EQ(p0->_timeBetweenEnemy, 1.0f);
    EXPECT_FLOAT_EQ(p0->_addSpeed, 0.5f);
    EXPECT_EQ(spawns->GetData("p1")->_score, 100);
    // A phase without nextId still loads and has an empty one.
    EXPECT_EQ(spawns->GetData("p1")->_nextId, "");

    // An empty rate between two commas fails the table, as an empty angle does in the setting
    // table.
    Write("enemy-spawn", R"({"p0": {"index": 0, "enemies": "rock", "spawnRates": "1,,2"}})");
    EXPECT_THAT(ErrorOf<EnemySpawnLoader>(), HasSubstr("record \"p0\": key \"spawnRates\""));
    Write("enemy-spawn", R"({"p0": {"index": 0, "spawnRates": "1"}})");
    EXPECT_THAT(ErrorOf<EnemySpawnLoader>(), HasSubstr("record \"p0\": key \"enemies\": required key is missing"));
}

TEST_F(TableSchemaTest, SoundsTypesAreExactAndVolumeMustBeReal) {
    // "loud" has two points to it: its type "BGM" differs from "bgm" in case, so it becomes None
    // without an error, and its volume 1e0 counts as a real because of the exponent. "weapon"
    // shows that a null path is allowed and reads as empty.
    Write("sound", R"({"bgm_pregame": {"index": 1, "loop": true, "path": "Sounds/title", "type": "bgm", "volume": 0.8},
                       "click": {"index": 2, "loop": false, "path": "Sounds/click", "type": "ui", "volume": 1.0},
                       "weapon": {"index": 3, "loop": false, "path": null, "type": "effect", "volume": 1.0, "delay": 0.1},
                       "loud": {"index": 4, "loop": true, "path": "Sounds/loud", "type": "BGM", "volume": 1e0}})");
    const auto sounds = ResLoader::Create<SoundLoader>();
    const auto bgm = sounds->GetData("bgm_pregame");
    EXPECT_TRUE(bgm->_loop);
    EXPECT_EQ(bgm->_path, "Sounds/title");
    EXPECT_EQ(bgm->_type, SoundType::Bgm);
    EXPECT_FLOAT_EQ(bgm->_volume, 0.8f);
    EXPECT_FLOAT_EQ(bgm->_delay, 0.0f);
    EXPECT_EQ(sounds->GetData("click")->_type, SoundType::Ui);
    EXPECT_EQ(sounds->GetData("weapon")->_type, SoundType::Effect);
    EXPECT_EQ(sounds->GetData("weapon")->_path, "");
    EXPECT_FLOAT_EQ(sounds->GetData("weapon")->_delay, 0.1f);
    EXPECT_EQ(sounds->GetData("loud")->_type, SoundType::None);

    // The same volume as 1.0 above, but written as the integer 1, which is refused. Whoever edits
    // this table has to keep the decimal point.
    Write("sound", R"({"click": {"index": 2, "loop": false, "path": "Sounds/click", "type": "ui", "volume": 1}})");
    EXPECT_THAT(ErrorOf<SoundLoader>(), HasSubstr("record \"click\": key \"volume\": expected a real"));
    Write("sound", R"({"click": {"index": 2, "path": "Sounds/click", "type": "ui", "volume": 1.0}})");
    EXPECT_THAT(ErrorOf<SoundLoader>(), HasSubstr("key \"loop\""));
    // Null is accepted for a path, but a number is not.
    Write("sound", R"({"click": {"index": 2, "loop": false, "path": 3, "type": "ui", "volume": 1.0}})");
    EXPECT_THAT(ErrorOf<SoundLoader>(), HasSubstr("key \"path\""));
}

TEST(SoundType, ConvertIsCaseSensitive) {
    EXPECT_EQ(Res::Sound::ConvertSoundType("bgm"), SoundType::Bgm);
    EXPECT_EQ(Res::Sound::ConvertSoundType("effect"), SoundType::Effect);
    EXPECT_EQ(Res::Sound::ConvertSoundType("ui"), SoundType::Ui);
    // A name that matches none of the known types gives None and does not throw, so a misspelt
    // type has to be noticed by whoever uses the sound.
    EXPECT_EQ(Res::Sound::ConvertSoundType("Ui"), SoundType::None);
    EXPECT_EQ(Res::Sound::ConvertSoundType(""), SoundType::None);
}

TEST_F(TableSchemaTest, TutorialStepNamesItsNextStep) {
    // tuto_2 leaves out nextTutoId and the other optional fields but keeps both pause flags and
    // captIds. spawnAngle is written as the integer 90 and read as a float.
    Write("tutorial", R"({"tuto_1": {"index": 1, "tutorialUiIndex": 2, "tutorialPageIndex": 1, "nextTutoId": "tuto_2",
                                      "enemyPause": true, "shipPause": false, "spawnAngle": 90, "spawnEnemy": "rock",
                                      "nextTutoType": "distance", "nextTutoParam": 2.5, "captIds": "t1_a,t1_b"},
                          "tuto_2": {"index": 2, "enemyPause": false, "shipPause": true, "captIds": ""}})");
    const auto tutorial = ResLoader::Create<TutorialLoader>();
    const auto first = tutorial->GetData("tuto_1");
    EXPECT_EQ(first->_tutorialUiIndex, 2);
    EXPECT_EQ(first->_tutorialPageIndex, 1);
    EXPECT_EQ(first->_nextTutorialId, "tuto_2");
    EXPECT_TRUE(first->_enemyPause);
    EXPECT_FALSE(first->_shipPause);
    EXPECT_FLOAT_EQ(first->_spawnAngle, 90.0f);
    EXPECT_EQ(first->_spawnEnemy, "rock");
    EXPECT_EQ(first->_nextTutoType, "distance");
    EXPECT_FLOAT_EQ(first->_nextTutoParam, 2.5f);
    EXPECT_THAT(first->_captIds, ElementsAre("t1_a", "t1_b"));
    const auto last = tutorial->GetData("tuto_2");
    EXPECT_EQ(last->_nextTutorialId, "");
    // Empty text gives an empty list, not a list with one empty id in it.
    EXPECT_TRUE(last->_captIds.empty());

    // enemyPause is present, so the first fault met is the missing shipPause.
    Write("tutorial", R"({"tuto_1": {"index": 1, "enemyPause": true, "captIds": "a"}})");
    EXPECT_THAT(ErrorOf<TutorialLoader>(), HasSubstr("record \"tuto_1\": key \"shipPause\""));
}

// Has an index and all nine keys an offer must have, so that removing any one of them leaves
// exactly one fault.
constexpr const char* kOffer = R"({"index": 1, "active": true, "isConsume": false, "isPackage": true, "price": 990,
  "priceType": "cash", "iconSpName": "pack", "nameCaptId": "store_pack", "items": "1001,1002,2001",
  "tabs": "main, sale"})";

TEST_F(TableSchemaTest, StoreOffersGroupTheirItemsByThousands) {
    // Starts as JSON null; the first assignment by key turns it into an object.
    ordered_json table;
    table["pack"] = ordered_json::parse(kOffer);
    table["old"] = ordered_json::parse(kOffer);
    // Same offer but inactive, with an index of its own so that it does not collide with "pack".
    table["old"]["active"] = false;
    table["old"]["index"] = 2;
    _tables.Write("store", table);
    const auto store = ResLoader::Create<StoreLoader>();
    // An inactive offer is left out of the id list, though the file contains it.
    EXPECT_THAT(store->_ids, ElementsAre("pack"));
    const auto pack = store->GetData("pack");
    EXPECT_TRUE(pack->_active);
    EXPECT_FALSE(pack->_isConsume);
    EXPECT_TRUE(pack->_isPackage);
    EXPECT_EQ(pack->_price, 990);
    EXPECT_EQ(pack->_priceType, "cash");
    EXPECT_EQ(pack->_iconSpName, "pack");
    EXPECT_EQ(pack->_nameCaptId, "store_pack");
    EXPECT_THAT(pack->_items, ElementsAre(1001, 1002, 2001));
    // Tabs keep their blanks just as enemy ids do: "main, sale" gives " sale" as its second entry.
    EXPECT_THAT(pack->_tabs, ElementsAre("main", " sale"));
    // The group is the item number divided by 1000 without remainder: 1001 and 1002 fall under 1,
    // and 2001 under 2. Within a group the items keep the order of the offer.
    EXPECT_EQ(pack->_seperateItemTbl, (std::map<int, std::vector<int>>{{1, {1001, 1002}}, {2, {2001}}}));
}

TEST_F(TableSchemaTest, StoreNeedsEveryKey) {
    for (const char* key :
         {"active", "isConsume", "isPackage", "price", "priceType", "iconSpName", "nameCaptId", "items", "tabs"}) {
        // A fresh copy each time round; erasing from a shared one would pile up missing keys, and
        // the error could then name an earlier one.
        ordered_json offer = ordered_json::parse(kOffer);
        offer.erase(key);
        _tables.Write("store", ordered_json{{"pack", offer}});
        EXPECT_THAT(ErrorOf<StoreLoader>(), HasSubstr("key \"" + std::string(key) + "\": required key is missing"));
    }
}

TEST_F(TableSchemaTest, EffectsAndFxNeedTheirTexts) {
    Write("effect", R"({"boom": {"index": 1, "pfPath": "Prefabs/Fx/Boom", "name": "boom"}})");
    // Each Create here reads the file as it stands at that moment, which is why the rewritten
    // tables further down take effect.
    EXPECT_EQ(ResLoader::Create<EffectLoader>()->GetData("boom")->_pfPath, "Prefabs/Fx/Boom");
    EXPECT_EQ(ResLoader::Create<EffectLoader>()->GetData(1)->_name, "boom");
    Write("fx", R"({"hit": {"index": 1, "effect": "boom", "sound": "explosion_e"}})");
    EXPECT_EQ(ResLoader::Create<FxLoader>()->GetData("hit")->_effect, "boom");
    EXPECT_EQ(ResLoader::Create<FxLoader>()->GetData("hit")->_sound, "explosion_e");

    Write("effect", R"({"boom": {"index": 1, "name": "boom"}})");
    EXPECT_THAT(ErrorOf<EffectLoader>(), HasSubstr("key \"pfPath\""));
    // Null does not count as text here, whereas the path of a sound may be null.
    Write("fx", R"({"hit": {"index": 1, "effect": "boom", "sound": null}})");
    EXPECT_THAT(ErrorOf<FxLoader>(), HasSubstr("key \"sound\": expected a string, found null"));
}

class LanguageTableTest : public TableSchemaTest {
protected:
    // These tables map an id straight to a text, with no records and no index. The texts differ
    // between kr and en, so a test can tell which file was read, and "blank" provides a null
    // entry.
    void SetUp() override {
        Write("caption-kr", R"({"ok": "확인", "blank": null})");
        Write("caption-en", R"({"ok": "OK", "blank": null})");
        Write("image-kr", R"({"logo": "Images/logo_kr"})");
        Write("image-en", R"({"logo": "Images/logo_en"})");
    }
};

TEST_F(LanguageTableTest, OnlyKoreanHasItsOwnFiles) {
    // Jp, Cn and Tw are served from the English files; SetUp writes no files for them, so a loader
    // that looked for its own would throw.
    const std::pair<LangType, const char*> cases[] = {
        {LangType::Kr, "kr"}, {LangType::En, "en"}, {LangType::Jp, "en"}, {LangType::Cn, "en"}, {LangType::Tw, "en"}};
    for (const auto& [lang, code] : cases) {
        const auto captions = ResLoader::Create<CaptionLoader>(lang);
        EXPECT_EQ(captions->GetCaptionName(), std::string("caption-") + code);
        EXPECT_EQ(captions->GetCaption("ok"), lang == LangType::Kr ? "확인" : "OK");
        const auto images = ResLoader::Create<ImageLoader>(lang);
        EXPECT_EQ(images->GetImageName(), std::string("image-") + code);
        EXPECT_EQ(images->GetPath("logo"), std::string("Images/logo_") + code);
    }
}

TEST_F(LanguageTableTest, UnknownIdIsEmptyAndNullStaysNull) {
    const auto captions = ResLoader::Create<CaptionLoader>(LangType::En);
    // Set up after the captions are loaded but before the image table is, so that load has to be
    // silent along with the lookups.
    engine::LogCapture log;
    // An unknown id gives a string that is present but empty, while an entry that is null in the
    // file gives no value at all. Callers can tell the two apart only through the optional.
    EXPECT_EQ(captions->GetCaption("nope"), std::string());
    EXPECT_EQ(captions->GetCaption("blank"), std::nullopt);
    EXPECT_EQ(ResLoader::Create<ImageLoader>(LangType::En)->GetPath("nope"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LanguageTableTest, ReloadSwitchesLanguageAndAMissingFileLeavesItEmpty) {
    const auto captions = ResLoader::Create<CaptionLoader>(LangType::Kr);
    // The same object is loaded again for another language, and its Korean text must give way to
    // the English.
    captions->LoadAllData(LangType::Jp);
    EXPECT_EQ(captions->GetCaption("ok"), "OK");
    // Removed only now, because the first load above needed the file.
    _tables.Remove("caption-kr");
    EXPECT_THROW(captions->LoadAllData(LangType::Kr), Res::TableError);
    // The English text from the previous load must not survive the failed switch; the loader ends
    // up empty.
    EXPECT_EQ(captions->GetCaption("ok"), "");
    // GetCaption also gives empty text for an id it does not know, so Contains is what shows that
    // the entry itself is gone.
    EXPECT_FALSE(captions->Contains("ok"));
}

TEST_F(LanguageTableTest, ValuesMustBeText) {
    // Overwrites the file from SetUp. One value that is not text fails the whole table, even
    // though "ok" before it is fine; null is the exception, as "blank" shows.
    Write("caption-en", R"({"ok": "OK", "count": 3})");
    EXPECT_THAT(ErrorOf<CaptionLoader>(LangType::En), HasSubstr("Json/caption-en: key \"count\": expected a string"));
    // An array is refused even if it holds a single string. The error goes from file name to key
    // with no record part, since the entries are plain values.
    Write("image-kr", R"({"logo": ["a"]})");
    EXPECT_THAT(ErrorOf<ImageLoader>(LangType::Kr), HasSubstr("Json/image-kr: key \"logo\""));
}

}  // namespace
}  // namespace og
