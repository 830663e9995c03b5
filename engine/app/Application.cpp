/*
 * Answers the static queries of Application from one installed ApplicationState and writes changes
 * back to it. Getters go through Read, which falls back to a constant start-up record when nothing
 * is installed, while setters go through Change, which needs a live one. Opening a link checks it,
 * traces it and then calls the stored launcher, in that order, so a refused link is neither traced
 * nor launched. The list of spawned opener processes lives outside that record and so outlasts a
 * Reset.
 */
#include "engine/app/Application.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "engine/trace/Trace.h"

extern char** environ;

namespace engine {

namespace {
// Returns a reference into the record, not a copy. What identifier() and version() pass on
// therefore shows later changes and must not be kept past the life of the live state.
const ApplicationState& Read() {
    static const ApplicationState startUp;
    const ApplicationState* live = Installed<ApplicationState>::Get();
    return live ? *live : startUp;
}

ApplicationState& Change() { return Installed<ApplicationState>::Require("the application state"); }

// Only the text is lowered, so the prefix must be given in lower case: "KO_KR" matches "ko", but
// nothing matches "KO".
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

SystemLanguage Application::systemLanguage() { return Read().language; }
void Application::SetSystemLanguage(SystemLanguage language) { Change().language = language; }

SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    if (StartsWithNoCase(locale, "ko")) return SystemLanguage::Korean;
    if (StartsWithNoCase(locale, "ja")) return SystemLanguage::Japanese;
    if (StartsWithNoCase(locale, "zh")) return SystemLanguage::Chinese;
    // "C" and "POSIX" are compared whole, because a prefix test on "c" would also take in locales
    // such as "cs_CZ".
    if (locale.empty() || locale == "C" || locale == "POSIX" || StartsWithNoCase(locale, "en"))
        return SystemLanguage::English;
    return SystemLanguage::Other;
}

NetworkReachability Application::internetReachability() { return Read().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { Change().reachability = reachability; }

const std::string& Application::identifier() { return Read().identifier; }
const std::string& Application::version() { return Read().version; }

void Application::SetIdentity(std::string identifier, std::string version) {
    size_t parts = 1;
    // The test for empty comes first, since front() and back() need at least one character.
    bool emptyPart = identifier.empty() || identifier.front() == '.' || identifier.back() == '.';
    for (size_t i = 0; i < identifier.size(); ++i) {
        if (identifier[i] != '.') continue;
        ++parts;
        if (i + 1 < identifier.size() && identifier[i + 1] == '.') emptyPart = true;
    }
    // Counting dots is not enough: "a..b" also gives 3 parts and is caught only by emptyPart. The
    // check runs before either field is written, so a rejected identifier leaves the old identity
    // whole.
    if (parts != 3 || emptyPart)
        throw std::invalid_argument("package identifier needs three dot-separated parts: " + identifier);
    Change().identifier = std::move(identifier);
    Change().version = std::move(version);
}

bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Application::Quit() { Change().quitRequested = true; }
bool Application::quitRequested() { return Read().quitRequested; }

bool Application::IsWebUrl(std::string_view url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes above 0x7F would be negative where char is signed and would
        // count as control characters. As it is, UTF-8 text in a link passes.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebUrl(url)) {
        Log::Warning("Refused to open a link that is not http or https");
        return false;
    }
    const std::string link(url);
    Trace::Emit("open_url", {{"url", link}});
    const Application::UrlLauncher& launcher = Read().launcher;
    // With no launcher set, the link still counts as handed over, so callers see success in
    // headless runs.
    return launcher ? launcher(link) : true;
}

void Application::SetUrlLauncher(UrlLauncher launcher) { Change().launcher = std::move(launcher); }

bool Application::LaunchWithSystemOpener(const std::string& url) {
    // Reap our openers that finished since the last call; they exit quickly.
    static std::vector<pid_t> openers;
    // waitpid returns 0 only while the child is still running. A reaped child gives its pid and an
    // error gives -1, and both drop the entry. The newest finished opener stays a zombie until the
    // next call.
    std::erase_if(openers, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself. Success means that the
    // process was started, not that the link was opened.
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warning("Could not start xdg-open to open a link");
        return false;
    }
    openers.push_back(pid);
    return true;
}

int Application::targetFrameRate() { return Read().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Change().targetFrameRate = fps; }
bool Application::keepScreenAwake() { return Read().keepScreenAwake; }
void Application::SetKeepScreenAwake(bool awake) { Change().keepScreenAwake = awake; }
bool Application::isFocused() { return Read().focused; }
void Application::SetFocused(bool focused) { Change().focused = focused; }

void Application::Reset() {
    // Replacing the whole record also clears the launcher and a pending quit request. Unlike the
    // setters, this does nothing when no state is live.
    if (ApplicationState* live = Installed<ApplicationState>::Get()) *live = ApplicationState{};
}

}  // namespace engine
