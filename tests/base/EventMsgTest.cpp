/*
 * Pins down the event message: the numbers and names of its enums, its constructors, the typed
 * reads of its payload and the JSON written from it. Several tests share a message holding one
 * value of each kind, then read it with the right kind, the wrong kind or an absent key. Failed
 * reads are checked for exception type and for text that names the key. The last test fixes the
 * payload's order, its treatment of repeated keys and its size limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <type_traits>

#include "base/EventMsg.h"

namespace og {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

TEST(GameEventTypeTest, NumbersAndNamesAreStable) {
    // Fails at compile time if the enum's storage type changes, before any number is compared.
    static_assert(std::is_same_v<std::underlying_type_t<GameEventType>, int32_t>);
    struct Case {
        GameEventType type;
        int32_t value;
        std::string_view name;
    };
    // Numbers and names are written out by hand, so inserting or reordering an enumerator shifts
    // the values and fails here.
    const Case cases[] = {
        {GameEventType::kInvalid, 0, "kInvalid"},
        {GameEventType::kClickMainUiBackBtEvt, 1, "kClickMainUiBackBtEvt"},
        {GameEventType::UpdateUi, 2, "UpdateUi"},
        {GameEventType::UpdatePlanetHp, 3, "UpdatePlanetHp"},
        {GameEventType::TakeDamageToPlanet, 4, "TakeDamageToPlanet"},
        {GameEventType::ActivateItem, 5, "ActivateItem"},
        {GameEventType::UseBomb, 6, "UseBomb"},
        {GameEventType::GoToLobby, 7, "GoToLobby"},
        {GameEventType::Restart, 8, "Restart"},
        {GameEventType::Continue, 9, "Continue"},
        {GameEventType::PoolObject, 10, "PoolObject"},
        {GameEventType::UpdateSpriteShipAndPlanet, 11, "UpdateSpriteShipAndPlanet"},
        {GameEventType::ActivatePauseBt, 12, "ActivatePauseBt"},
        {GameEventType::DeactivatePauseBt, 13, "DeactivatePauseBt"},
        {GameEventType::RefreshEffectOnOff, 14, "RefreshEffectOnOff"},
        {GameEventType::TutorialEvt, 15, "TutorialEvt"},
        {GameEventType::SpawnEnemy, 16, "SpawnEnemy"},
        {GameEventType::TurorialEnd, 17, "TurorialEnd"},
        {GameEventType::kUpdateMainPageUiEvt, 18, "kUpdateMainPageUiEvt"},
        {GameEventType::kClickMouseEvt, 19, "kClickMouseEvt"},
        {GameEventType::kNotifyChangeGamePageTypeEvt, 20, "kNotifyChangeGamePageTypeEvt"},
        {GameEventType::kNotifyOpenPopupEvt, 21, "kNotifyOpenPopupEvt"},
        {GameEventType::kNotifyClosePopupEvt, 22, "kNotifyClosePopupEvt"},
        {GameEventType::kPlatformLoginEvt, 23, "kPlatformLoginEvt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.type), c.value) << c.name;
        EXPECT_EQ(ToString(c.type), c.name) << c.value;
    }
    // 24 is one past the last listed value; a number without a name must give a fixed text.
    EXPECT_EQ(ToString(static_cast<GameEventType>(24)), "Unknown");
}

TEST(PickupTypeTest, NumbersAndNames) {
    EXPECT_EQ(static_cast<int32_t>(PickupType::Turret), 0);
    EXPECT_EQ(static_cast<int32_t>(PickupType::SpeedFire), 1);
    EXPECT_EQ(static_cast<int32_t>(PickupType::PlanetShield), 2);
    EXPECT_EQ(ToString(PickupType::Turret), "Turret");
    EXPECT_EQ(ToString(PickupType::SpeedFire), "SpeedFire");
    EXPECT_EQ(ToString(PickupType::PlanetShield), "PlanetShield");
    EXPECT_EQ(ToString(static_cast<PickupType>(3)), "Unknown");
}

TEST(EventMsgTest, ConstructorsTakeSenderThenReceiver) {
    // Sender and receiver get different numbers, so swapping the two arguments cannot go
    // unnoticed.
    const EventMsg bare(GameEventType::UpdateUi, 7, 9);
    EXPECT_EQ(bare._evtType, GameEventType::UpdateUi);
    EXPECT_EQ(bare._senderIndex, 7);
    EXPECT_EQ(bare._receverIndex, 9);
    EXPECT_FALSE(bare._params.has_value());

    // With a payload, the indices follow it and keep the same order.
    const EventMsg loaded(GameEventType::TakeDamageToPlanet, {{"damage", 5}}, 3, 4);
    EXPECT_EQ(loaded._senderIndex, 3);
    EXPECT_EQ(loaded._receverIndex, 4);
    ASSERT_TRUE(loaded._params.has_value());
    EXPECT_EQ(loaded._params->size(), 1u);

    const EventMsg defaults(GameEventType::UseBomb);
    EXPECT_EQ(defaults._senderIndex, 0);
    EXPECT_EQ(defaults._receverIndex, 0);
}

// One payload of every kind, as the senders of the game fill them.
EventMsg MixedMessage() {
    // Keys are deliberately not in alphabetical order here, which lets the JSON test show that the
    // output is sorted.
    return EventMsg(
        GameEventType::SpawnEnemy,
        {{"enemy", "meteor"}, {"angle", 22.5f}, {"damage", -3}, {"isDmg", true}, {"type", PickupType::PlanetShield}});
}

TEST(EventMsgTest, TypedReadsReturnTheStoredValues) {
    const EventMsg msg = MixedMessage();
    EXPECT_EQ(msg.GetString("enemy"), "meteor");
    EXPECT_FLOAT_EQ(msg.GetFloat("angle"), 22.5f);
    EXPECT_EQ(msg.GetInt("damage"), -3);
    EXPECT_TRUE(msg.GetBool("isDmg"));
    EXPECT_EQ(msg.GetPickupType("type"), PickupType::PlanetShield);
}

TEST(EventMsgTest, KeysAreCaseSensitive) {
    const EventMsg msg = MixedMessage();
    // "damage" exists, but a key that differs in one capital letter counts as missing.
    EXPECT_THROW(msg.GetInt("Damage"), std::out_of_range);
}

TEST(EventMsgTest, MissingKeyThrowsOutOfRangeNamingIt) {
    // A key can be missing in two ways: the payload lacks it, or there is no payload. Both must
    // end in the same exception type.
    const EventMsg loaded = MixedMessage();
    const EventMsg bare(GameEventType::UpdateUi);
    struct Case {
        const EventMsg* msg;
        std::string_view event;
    };
    for (const Case& c : {Case{&loaded, "SpawnEnemy"}, Case{&bare, "UpdateUi"}}) {
        try {
            c.msg->GetInt("hp");
            // Reached only when the read returned normally, which would otherwise let the test
            // pass without checking anything.
            ADD_FAILURE() << "no exception for " << c.event;
        } catch (const std::out_of_range& e) {
            EXPECT_THAT(e.what(), AllOf(HasSubstr("\"hp\""), HasSubstr(c.event)));
        }
    }
}

// Reads demand the exact stored kind. Even int to float, or int to PickupType and back, is refused
// instead of converted.
TEST(EventMsgTest, WrongKindThrowsBadVariantAccessNamingKeyAndKinds) {
    const EventMsg msg = MixedMessage();
    struct Case {
        std::function<void()> read;
        std::string_view key;
        std::string_view stored;
        std::string_view asked;
    };
    const Case cases[] = {
        {[&] { msg.GetInt("angle"); }, "angle", "float", "int"},
        {[&] { msg.GetFloat("damage"); }, "damage", "int", "float"},
        {[&] { msg.GetBool("damage"); }, "damage", "int", "bool"},
        {[&] { msg.GetString("isDmg"); }, "isDmg", "bool", "string"},
        {[&] { msg.GetPickupType("damage"); }, "damage", "int", "PickupType"},
        {[&] { msg.GetInt("type"); }, "type", "PickupType", "int"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no exception reading " << c.key << " as " << c.asked;
        } catch (const std::bad_variant_access& e) {
            // For the first case this builds: "angle" is float, not int.
            const std::string expected =
                "\"" + std::string(c.key) + "\" is " + std::string(c.stored) + ", not " + std::string(c.asked);
            EXPECT_THAT(e.what(), HasSubstr(expected));
        }
    }
}

TEST(EventMsgTest, ParamsToJsonWritesEveryKind) {
    // A PickupType is written by name, while numbers and booleans keep their JSON types.
    EXPECT_EQ(MixedMessage().ParamsToJson().dump(),
              R"({"angle":22.5,"damage":-3,"enemy":"meteor","isDmg":true,"type":"PlanetShield"})");
}

// Widening 0.1f to double before printing would give 0.10000000149011612, so the writer has to use
// the shortest text for the float itself.
TEST(EventMsgTest, ParamsToJsonWritesFloatsInTheirShortestForm) {
    const EventMsg msg(GameEventType::SpawnEnemy, {{"angle", 0.1f}, {"big", 3.0e38f}, {"tiny", -1.5e-7f}});
    EXPECT_EQ(msg.ParamsToJson().dump(), R"({"angle":0.1,"big":3e+38,"tiny":-1.5e-07})");
}

TEST(EventMsgTest, ParamsToJsonIsAnEmptyObjectWithoutPayload) {
    const nlohmann::ordered_json bare = EventMsg(GameEventType::UpdateUi).ParamsToJson();
    // A default JSON value is null and would dump as "null", so the type is checked as well as the
    // text.
    EXPECT_TRUE(bare.is_object());
    EXPECT_EQ(bare.dump(), "{}");
    // A payload that is present but empty must look the same as no payload.
    EXPECT_EQ(EventMsg(GameEventType::UpdateUi, EventParams{}).ParamsToJson().dump(), "{}");
}

// The payload keeps its values in key order whatever order they came in, the first of a
// repeated key, and refuses more values than it holds.
TEST(EventMsgTest, PayloadIsInKeyOrderKeepsTheFirstOfARepeatedKeyAndHasALimit) {
    // "a" comes with 1 and later with 9, and 1 stays. "B" sorts before "a" because upper-case
    // letters have lower character codes.
    const EventMsg msg(GameEventType::UpdateUi, {{"b", 2}, {"a", 1}, {"c", 3}, {"a", 9}, {"B", 4}});
    EXPECT_EQ(msg.ParamsToJson().dump(), R"({"B":4,"a":1,"b":2,"c":3})");
    EXPECT_EQ(msg.GetInt("a"), 1);
    EXPECT_EQ(msg._params->size(), 4u);
    // Seven pairs but six different keys: a repeated key takes no room, so this fits.
    EXPECT_NO_THROW(EventParams({{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"6", 7}}));
    // A seventh different key is over the limit and throws instead of being dropped silently.
    EXPECT_THROW(EventParams({{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"7", 7}}),
                 std::length_error);
}

}  // namespace
}  // namespace og
