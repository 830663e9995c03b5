#pragma once
// The lobby between stages: gold, best score and leaderboard rank; the buttons that start a
// stage or the tutorial and open the shop, the leaderboard and the settings; and a house-ad
// banner playing another app's GIF that opens its store page when tapped.

#include <string>

#include "base/EventMsg.h"
#include "effects/GifImageWidget.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/pages/MainPanelUi.h"

namespace engine {
class Runtime;
}

namespace og {

struct HouseAdsDb;

class LobbyUi final : public MainPanelUi {
public:
    // The page object "Lobby" under `parent`: the labels "MoneyLb", "BestScoreTitleLb",
    // "BestScoreLb", "RankingLb"; the buttons "GoBt", "TutorialBt", "CollectionBt",
    // "RankingBt", "OptionBt" and the banner "HouseAdsBt" holding "GifImage".
    static LobbyUi& Build(engine::Runtime& rt, engine::SceneObject& parent);

    // The base opening; the play goes idle, the leaderboard reloads when signed in, and a
    // fresh house ad is asked for when online (the banner is disabled offline).
    void OpenUi() override;
    // A GIF load cut short by leaving the lobby is dropped, so the next visit can load again.
    void CloseUi(GamePageType activeMenu) override;
    void RegisterEventListener() override;
    void UnregisterEventListener() override;
    // Gold, best score and rank ("?" while unknown).
    void Refresh() override;
    void HandleEventType(const EventMsg& eventMsg);

    void OnClickGoBt();
    void OnClickToturialBt();
    void OnClickCollectionBt();
    void OnClickRankingBt();
    void OnClickOptionBt();
    void OnClickHouseAdsBt();

    // Loads the GIF at the bucket path `url` into the banner and plays it.
    engine::Routine ViewGifCoroutine(std::string url);
    void ShowHouseAdBox(bool shown);

    const std::string& url() const { return _url; }

private:
    void EnterStage(bool isTutorial);
    void OnHouseAd(const HouseAdsDb& record);

    engine::Ref<engine::Label> _moneyLb;
    engine::Ref<engine::Label> _tutorialLb;
    engine::Ref<engine::Label> _bestScoreLb;
    engine::Ref<engine::Label> _bestScoreTitleLb;
    engine::Ref<engine::Label> _rankingLb;
    engine::Ref<engine::Button> _houseAdsBt;
    engine::Ref<GifImageWidget> _gifImage;
    std::string _url;
    std::string _adApp;   // the advertised app's key
    int _shownGold = -1;  // what the last "hud" trace line said
};

}  // namespace og
