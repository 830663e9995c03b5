/*
 * Runs placements of rewarded video through a cycle kept in ServiceState::placements: Load marks
 * one as loading, the network's answer makes it ready or not, Show spends it, and closing the
 * video loads it again. Initialize with a non-empty game id must come first, or Load does nothing.
 * Failures are posted to the queue, so onResult does not run inside Show for them.
 */
#include "engine/services/VideoAds.h"

#include "engine/core/EnumNames.h"
#include "engine/services/ServiceState.h"

namespace engine {

namespace {
constexpr std::string_view kKind = "video";
constexpr EnumName<VideoShowResult> kResultNames[] = {{VideoShowResult::Finished, "finished"},
                                                      {VideoShowResult::Skipped, "skipped"},
                                                      {VideoShowResult::Failed, "failed"}};
}  // namespace

std::string_view ToString(VideoShowResult result) { return NameIn(kResultNames, result, "failed"); }

bool VideoAds::isSupported() { return true; }

void VideoAds::Initialize(const std::string& gameId, bool testMode) {
    ServiceState& state = State();
    state.videoInitialized = !gameId.empty();
    state.videoTestMode = testMode;
    TraceAd("initialize", kKind, state.videoInitialized ? (testMode ? "test_mode" : "ok") : "no_game_id");
}

bool VideoAds::isInitialized() { return State().videoInitialized; }
bool VideoAds::testMode() { return State().videoTestMode; }

void VideoAds::Load(std::string placementId) {
    ServiceState& state = State();
    if (!state.videoInitialized) return;
    ServiceState::Placement& placement = state.placements[placementId];
    if (placement.loading || placement.ready) return;
    placement.loading = true;
    // Placements live as long as the state; a Reset drops the queue with it.
    state.videoNetwork.Load([id = std::move(placementId)](std::optional<AdError> error) {
        ServiceState::Placement& p = State().placements[id];
        p.loading = false;
        // After a failed load both flags are false, so the next Load, or a Show that finds the
        // placement not ready, asks again.
        p.ready = !error;
        TraceAd("load", kKind, error ? ToString(*error) : "loaded");
    });
}

bool VideoAds::IsReady(std::string_view placementId) {
    const auto& placements = State().placements;
    // find, unlike operator[], adds no entry for a placement that was only asked about.
    const auto it = placements.find(placementId);
    return it != placements.end() && it->second.ready;
}

void VideoAds::Show(std::string placementId, ShowDone onResult) {
    ServiceState& state = State();
    const auto fail = [&](std::string_view why) {
        TraceAd("show", kKind, why);
        state.queue.Post([onResult = std::move(onResult)] { onResult(VideoShowResult::Failed); });
    };
    if (!IsReady(placementId)) {
        fail("not_ready");
        Load(std::move(placementId));
        return;
    }
    if (state.videoNetwork.TakeShowFailure() || state.overlay.busy()) {
        fail("failed");
        return;
    }
    // Cleared before the overlay opens; still set at closing, it would make Load(id) return
    // without loading.
    state.placements[placementId].ready = false;
    state.overlay.Open(
        std::string(kKind), state.settings.ads.rewarded, [] {},
        [id = std::move(placementId), onResult = std::move(onResult)](bool completed) {
            const VideoShowResult result = completed ? VideoShowResult::Finished : VideoShowResult::Skipped;
            TraceAd("close", kKind, ToString(result));
            // Loading starts before the caller hears the result, so a Load of the same placement
            // from onResult finds it under way and does nothing.
            Load(id);
            onResult(result);
        });
    TraceAd("show", kKind, "shown");
}

}  // namespace engine
