#pragma once
// The second video-ad network: placements of rewarded videos, loaded by the network itself
// after Initialize and after each show, over its own simulated network. Results come on
// the main thread from the service pump.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class VideoShowResult { Finished, Skipped, Failed };
std::string_view ToString(VideoShowResult result);

class VideoAds {
public:
    using ShowDone = std::function<void(VideoShowResult)>;

    // Whether the network runs on this platform.
    static bool isSupported();
    static void Initialize(const std::string& gameId, bool testMode);
    static bool isInitialized();
    static bool testMode();
    // Starts loading the placement's content unless it is loading or ready.
    static void Load(std::string placementId);
    static bool IsReady(std::string_view placementId);
    // Plays the placement's video in the overlay. Finished when the countdown completed,
    // Skipped when closed before, Failed when nothing could be shown (a new load starts).
    static void Show(std::string placementId, ShowDone onResult);
};

}  // namespace engine
