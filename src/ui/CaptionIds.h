#pragma once
// Caption ids the UI looks up through ResourceMgr::GetCapt. Every id here must exist in both
// caption tables ("caption-kr", "caption-en"); the table checker verifies that against kAll.
// Tutorial page captions are not listed: the tutorial table names them itself.

#include <array>
#include <string_view>

namespace og::CaptionId {

// Message popups: the exit question and their buttons.
inline constexpr std::string_view kConfirmExit = "confirm_exit";
inline constexpr std::string_view kOk = "ok";
inline constexpr std::string_view kCancel = "cancel";

// Connecting popup shown during web requests.
inline constexpr std::string_view kConnecting = "connecting";
inline constexpr std::string_view kConnectingByDelayServer = "connecting_by_delay_server";

// Lobby page.
inline constexpr std::string_view kTutorial = "tutorial";
inline constexpr std::string_view kBestScore = "best_score";

// Stage HUD guide panel.
inline constexpr std::string_view kGuideDesc = "guide_desc";

// Game result popup.
inline constexpr std::string_view kScore = "score";
inline constexpr std::string_view kContinue = "continue";

// Option popups: the pause popup's and the lobby settings popup's titles, the slider label.
inline constexpr std::string_view kPause = "pause";
inline constexpr std::string_view kSetting = "setting";
inline constexpr std::string_view kSlideSensitivity = "slide_sensitivity";

// Language popup: its title and one label per LangType value ("lang_" + the value).
inline constexpr std::string_view kLanguage = "language";
inline constexpr std::string_view kLang0 = "lang_0";
inline constexpr std::string_view kLang1 = "lang_1";
inline constexpr std::string_view kLang2 = "lang_2";
inline constexpr std::string_view kLang3 = "lang_3";
inline constexpr std::string_view kLang4 = "lang_4";

// Cloud popup.
inline constexpr std::string_view kCloud = "cloud";
inline constexpr std::string_view kCloudSavedData = "cloud_saved_data";
inline constexpr std::string_view kCloudLoad = "cloud_load";
inline constexpr std::string_view kCloudLocalData = "cloud_local_data";
inline constexpr std::string_view kCloudSave = "cloud_save";
inline constexpr std::string_view kCloudLoadConfirm = "cloud_load_confirm";
inline constexpr std::string_view kCloudLoadFailed = "cloud_load_failed";

// The notice of a save that failed during play, one per cause.
inline constexpr std::string_view kSaveFailedLocked = "save_failed_locked";
inline constexpr std::string_view kSaveFailedReadOnly = "save_failed_read_only";
inline constexpr std::string_view kSaveFailedDiskFull = "save_failed_disk_full";
inline constexpr std::string_view kSaveFailed = "save_failed";

// Shop popup: one tab label per tab ("shop_tab_" + the tab index; tab 0 ships, tab 1 planets),
// the row's select button, and the sold-out mark of the shop list rows.
inline constexpr std::string_view kShopTab0 = "shop_tab_0";
inline constexpr std::string_view kShopTab1 = "shop_tab_1";
inline constexpr std::string_view kSelect = "select";
inline constexpr std::string_view kShopSoldOut = "shop_sold_out";

// Formation popup: title, description and the slot's weight line.
inline constexpr std::string_view kMapTeam = "map_team";
inline constexpr std::string_view kMapFormationDesc = "map_formation_desc";
inline constexpr std::string_view kCommander = "commander";
inline constexpr std::string_view kMapLockedSlot = "map_locked_slot";

// Fixed button and label texts of the page and popup layouts.
inline constexpr std::string_view kStart = "start";
inline constexpr std::string_view kShop = "shop";
inline constexpr std::string_view kRanking = "ranking";
inline constexpr std::string_view kSound = "sound";
inline constexpr std::string_view kEffect = "effect";
inline constexpr std::string_view kRestart = "restart";
inline constexpr std::string_view kHome = "home";
inline constexpr std::string_view kResume = "resume";
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kEquipped = "equipped";
inline constexpr std::string_view kUnlockRandom = "unlock_random";
inline constexpr std::string_view kFreeGold = "free_gold";
inline constexpr std::string_view kDoubleGold = "double_gold";
inline constexpr std::string_view kGold = "gold";

// The desktop game-services screens: the leaderboard and the sign-in prompt.
inline constexpr std::string_view kLeaderboardTitle = "leaderboard_title";
inline constexpr std::string_view kLeaderboardEmpty = "leaderboard_empty";
inline constexpr std::string_view kLeaderboardRank = "leaderboard_rank";  // {rank}, {score}
inline constexpr std::string_view kLeaderboardNoRank = "leaderboard_no_rank";
inline constexpr std::string_view kSignInQuestion = "sign_in_question";
inline constexpr std::string_view kSignInAccept = "sign_in_accept";
inline constexpr std::string_view kSignInDecline = "sign_in_decline";

// One line per group above, in the same order.
// clang-format off
inline constexpr std::array kAll{
    kConfirmExit, kOk, kCancel,
    kConnecting, kConnectingByDelayServer,
    kTutorial, kBestScore,
    kGuideDesc,
    kScore, kContinue,
    kPause, kSetting, kSlideSensitivity,
    kLanguage, kLang0, kLang1, kLang2, kLang3, kLang4,
    kCloud, kCloudSavedData, kCloudLoad, kCloudLocalData, kCloudSave, kCloudLoadConfirm, kCloudLoadFailed,
    kShopTab0, kShopTab1, kSelect, kShopSoldOut,
    kMapTeam, kMapFormationDesc, kCommander, kMapLockedSlot,
    kStart, kShop, kRanking, kSound, kEffect, kRestart, kHome, kResume, kClose,
    kEquipped, kUnlockRandom, kFreeGold, kDoubleGold, kGold,
    kSaveFailedLocked, kSaveFailedReadOnly, kSaveFailedDiskFull, kSaveFailed,
    kLeaderboardTitle, kLeaderboardEmpty, kLeaderboardRank, kLeaderboardNoRank,
    kSignInQuestion, kSignInAccept, kSignInDecline,
};
// clang-format on

}  // namespace og::CaptionId
