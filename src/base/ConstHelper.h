/*
 * Gathers compile-time constants as static members, so they are used without an object. The texts
 * are views of string literals and stay valid for the whole run; those with {0} or {1} are
 * patterns whose numbers give the position of the argument.
 */
#pragma once
// Game-wide constants: scene names, template paths, text formats, joystick tuning.

#include <string_view>

namespace og {

struct ConstHelper {
    static constexpr int kInvalidValue = -1;

    static constexpr std::string_view kPregameScene = "PreGameScene";
    static constexpr std::string_view kGameScene = "GameScene";
    static constexpr std::string_view kBattleScene = "BattleScene";

    // A pattern, unlike the full paths below it: "Panel" would give "Prefabs/Ui/Etc/Panel".
    static constexpr std::string_view kUiPfPath = "Prefabs/Ui/Etc/{0}";
    static constexpr std::string_view kGameSceneUiPfPath = "Prefabs/Ui/SceneUi/GameSceneUi";
    static constexpr std::string_view kPreGameSceneUiPfPath = "Prefabs/Ui/SceneUi/PreGameSceneUi";
    static constexpr std::string_view kCoinPfPath = "Prefabs/Etc/Coin";
    static constexpr std::string_view HealItemPfPath = "Prefabs/Etc/HealMoveItem";
    // A bare name without a folder, as is the next one, so neither serves as a path by itself.
    static constexpr std::string_view DamageUiPfName = "DamageUi";
    static constexpr std::string_view kGoldUiPfName = "GoldUi";

    static constexpr std::string_view kQuestion = "???";
    static constexpr std::string_view kLvString = "LV";
    static constexpr std::string_view kPlusValue = "+{0}";
    static constexpr std::string_view kCountValue = "X{0}";
    static constexpr std::string_view kMulti2Value = "{0}x{1}";
    // The parentheses and the x belong to the text: 5 and 2 give "5(x2)", where the pattern above
    // gives "5x2".
    static constexpr std::string_view kMultiParentheses2Value = "{0}(x{1})";
    static constexpr std::string_view kLevelFormat = "LV. {0}";
    static constexpr std::string_view kPercent = "{0}%";
    static constexpr std::string_view kPlusPercent = "+{0}%";
    static constexpr std::string_view kValSlashVal = "({0}/{1})";
    static constexpr std::string_view kEffectSkipEventName = "skip";

    static constexpr int MaxSlideSensitivity = 4;
    static constexpr float JoystickDefaultDeadJone = 0.05f;
    static constexpr float JoystickDeadJone = 0.1f;
};

}  // namespace og
