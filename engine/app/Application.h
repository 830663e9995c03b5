#pragma once
// What the game asks of the device and the process: language, network, identity, quitting,
// opening links, frame rate and screen sleep. The live runtime owns the answers, so each
// runtime starts from the start-up state; backends and the command line fill them in.
// Without a live runtime the questions get the start-up answers and a change throws
// std::logic_error.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage { English, Korean, Japanese, Chinese, Other };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Application {
public:
    // Opens a link outside the game; returns whether it was handed over.
    using UrlLauncher = std::function<bool(const std::string& url)>;

    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    // The language of a locale name such as "ko_KR.UTF-8"; English when empty or unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Three dot-separated parts, e.g. "com.example.game".
    static const std::string& identifier();
    static const std::string& version();
    // Set by the game at start-up; throws std::invalid_argument unless the identifier has
    // exactly three non-empty dot-separated parts.
    static void SetIdentity(std::string identifier, std::string version);
    static bool isDebugBuild();

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool quitRequested();

    // Only http and https links are opened; anything else is refused with a warning. Each
    // link is traced ("open_url") and handed to the launcher, when one is set; without one
    // (headless, scripted, bot and replayed runs) nothing is launched.
    static bool OpenURL(std::string_view url);
    static void SetUrlLauncher(UrlLauncher launcher);
    // The desktop launcher: runs xdg-open with the link as its one argument, no shell.
    static bool LaunchWithSystemOpener(const std::string& url);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool keepScreenAwake();
    static void SetKeepScreenAwake(bool awake);

    static bool isFocused();
    static void SetFocused(bool focused);

    // The live runtime's answers back to the start-up state.
    static void Reset();

    // True for an http:// or https:// link with a host and no spaces or control characters.
    static bool IsWebUrl(std::string_view url);
};

// One runtime's answers, read and changed through Application.
struct ApplicationState {
    SystemLanguage language = SystemLanguage::English;
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    std::string identifier = "com.unnamed.game";
    std::string version = "0.0.0";
    bool quitRequested = false;
    Application::UrlLauncher launcher;
    int targetFrameRate = -1;
    bool keepScreenAwake = false;
    bool focused = true;
};

}  // namespace engine
