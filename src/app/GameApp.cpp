#include "app/GameApp.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "app/AssetFolder.h"
#include "app/Bot.h"
#include "app/CheckTablesCommand.h"
#include "app/NumberOption.h"
#include "app/ShopCommand.h"
#include "app/PlayCommand.h"
#include "app/SaveTransferCommand.h"
#include "app/ServiceOptions.h"
#include "core/GameScenes.h"
#include "engine/app/Application.h"
#include "engine/backend/FrameTimeLog.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/DesktopBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/script/InputRecording.h"
#include "engine/script/ScenarioScript.h"
#include "engine/services/PlatformServices.h"
#include "engine/store/PreferenceStore.h"
#include "engine/trace/Trace.h"
#include "services/AwsSettings.h"

namespace og {

namespace {
struct Options {
    bool headless = false;
    std::optional<uint64_t> frames;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string tracePath;
    std::string scriptPath;
    bool offline = false;
    std::string onlineSettingsPath;
    std::string lang;
    ServiceOptions services;
    std::string exportSave;
    std::string importSave;
    std::optional<std::string> checkTablesDir;
    bool fullscreen = false;
    std::string window;
    std::string screenshotPath;
    std::string screen;
    std::string frameTimesPath;
    std::string aspect;
    bool autoAspect = false;
    bool bot = false;
    std::string recordPath;
    std::string replayPath;
    std::optional<std::string> assetsDir;
};

constexpr const char* kPreferencesFile = "prefs.sqlite";

// "540x960" as a window size; nothing unless both sides are positive.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char x = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || (x != 'x' && x != 'X')) return {};
    if (width <= 0 || height <= 0) return {};
    return std::pair{width, height};
}

// "9:16" as a target ratio; nothing unless both terms are positive.
std::optional<std::pair<float, float>> ParseAspect(const std::string& text) {
    float width = 0;
    float height = 0;
    char colon = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%f%c%f%c", &width, &colon, &height, &rest) != 3 || colon != ':') return {};
    if (!(width > 0 && height > 0)) return {};
    return std::pair{width, height};
}

CLI::Validator SizeValidator(bool (*parses)(const std::string&), const char* expected, const char* name) {
    return CLI::Validator([parses, expected](const std::string& text) { return parses(text) ? std::string{} : expected; },
                          name);
}

// Exit code 2 for anything the user typed wrong.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Orbit Guard: guard the planet from the ships that fly in from the ring.", "orbitguard"};
    app.add_flag("--headless", o.headless,
                 "No window or sound; fixed 1/60 s frames (also with --script or --replay, or with no display)");
    app.add_option("--frames", o.frames, "Stop after N frames (N at least 1)")->check(WholeNumber(1))->type_name("N");
    app.add_option("--seed", o.seed, "Seed of the random source, 0 or more (default: a fresh one each run)")
        ->check(WholeNumber(0))
        ->type_name("N");
    app.add_option("--data-dir", o.dataDir,
                   "Where saved progress lives (default: $XDG_DATA_HOME/orbitguard, else ~/.local/share/orbitguard)")
        ->type_name("DIR");
    app.add_option("--trace", o.tracePath, "Write the trace to FILE: one JSON object per line")->type_name("FILE");
    app.add_option("--script", o.scriptPath,
                   "Drive the run from a scenario script; the run ends when the script does (headless unless "
                   "--window or --screenshot is given too and there is a display)")
        ->check(CLI::ExistingFile)
        ->type_name("FILE");
    app.add_flag("--offline", o.offline, "The device reports no network reachability");
    app.add_option("--online-settings", o.onlineSettingsPath,
                   "Read the online settings (the keys of the shipped Config/online.json) from FILE instead")
        ->type_name("FILE");
    app.add_option("--lang", o.lang, "Device language (default: from LANG)")->check(CLI::IsMember({"kr", "en"}));
    app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    const auto sizeParses = [](const std::string& text) { return ParseWindowSize(text).has_value(); };
    app.add_option("--window", o.window, "Window size in window coordinates, e.g. 540x960")
        ->check(SizeValidator(sizeParses, "expected WIDTHxHEIGHT", "WxH"));
    app.add_option("--screen", o.screen,
                   "The device screen the game sees, in pixels (default 1080x1920); a window shows it letterboxed")
        ->check(SizeValidator(sizeParses, "expected WIDTHxHEIGHT", "WxH"));
    app.add_option("--aspect", o.aspect, "Target ratio of the main camera (default 9:16); bars fill the rest")
        ->check(SizeValidator([](const std::string& text) { return ParseAspect(text).has_value(); },
                              "expected WIDTH:HEIGHT", "W:H"));
    app.add_flag("--auto-aspect", o.autoAspect, "Derive the main camera's ratio from the screen");
    CLI::Option* frames = app.get_option("--frames");
    app.add_option("--screenshot", o.screenshotPath,
                   "With --frames N: write the window after frame N to FILE as PNG, then quit (needs a display, "
                   "or SDL_VIDEODRIVER=dummy)")
        ->type_name("FILE")
        ->needs(frames)
        ->excludes("--headless");
    app.add_option("--frame-times", o.frameTimesPath,
                   "Write each frame's wall time to FILE, one line per frame: its whole length and its work "
                   "without the pacing wait, in milliseconds")
        ->type_name("FILE");
    app.add_flag("--bot", o.bot, "Let the built-in player play, through the same input as a person");
    app.add_option("--record", o.recordPath, "Write the seed and every input event with its frame to FILE")
        ->type_name("FILE");
    app.add_option("--replay", o.replayPath, "Play a recording back headless, with its seed")
        ->check(CLI::ExistingFile)
        ->type_name("FILE")
        ->excludes("--script")
        ->excludes("--bot")
        ->excludes("--seed")
        ->excludes("--screenshot");
    AddServiceOptions(app, o.services);
    auto* exportSave =
        app.add_option("--export-save", o.exportSave, "Write the saved progress to FILE as one text, then exit")
            ->type_name("FILE");
    app.add_option("--import-save", o.importSave, "Replace the saved progress by the text in FILE, then exit")
        ->check(CLI::ExistingFile)
        ->type_name("FILE")
        ->excludes(exportSave);
    std::string checkTablesDir;
    CLI::Option* checkTables =
        app.add_option("--check-tables", checkTablesDir,
                       "Check the game's tables under DIR (default: the shipped assets) and exit: 0 when sound, "
                       "1 with one line per problem")
            ->expected(0, 1)
            ->type_name("[DIR]");
    app.add_option("--assets", o.assetsDir,
                   "The folder holding the game's assets (default: the ORBITGUARD_ASSETS variable, else assets/ "
                   "beside the program, else ../share/orbitguard/ from it)")
        ->type_name("DIR");
    app.set_version_flag("--version", std::string("orbitguard ") + ORBITGUARD_VERSION, "Print the name and version");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "orbitguard: " << e.what() << "\nRun 'orbitguard --help' for the options.\n";
        return 2;
    }
    if (checkTables->count() > 0) o.checkTablesDir = checkTablesDir;
    return std::nullopt;
}

void ConfigureDevice(const Options& o, uint64_t seed) {
    engine::Application::Reset();
    const char* locale = std::getenv("LANG");
    engine::Application::SetSystemLanguage(
        o.lang.empty() ? engine::Application::LanguageFromLocale(locale ? locale : "")
                       : (o.lang == "kr" ? engine::SystemLanguage::Korean : engine::SystemLanguage::English));
    engine::Application::SetInternetReachability(o.offline ? engine::NetworkReachability::NotReachable
                                                           : engine::NetworkReachability::ViaLocalAreaNetwork);

    const std::string configPath = (engine::Resources::root() / "Config/app.json").string();
    std::ifstream in(configPath);
    if (!in) throw std::runtime_error("cannot read " + configPath);
    const auto config = nlohmann::json::parse(in);
    engine::Application::SetIdentity(config.at("packageIdentifier").get<std::string>(), ORBITGUARD_VERSION);

    engine::Random::Global().Seed(seed);
    engine::Screen::Reset();
    if (const auto size = ParseWindowSize(o.screen)) engine::Screen::SetResolution(size->first, size->second);
}

CameraFit MainCameraFit(const Options& o) {
    CameraFit fit = kPlayFieldFit;
    fit.autoAspect = o.autoAspect;
    if (const auto aspect = ParseAspect(o.aspect)) std::tie(fit.widthAspect, fit.heightAspect) = *aspect;
    return fit;
}

std::filesystem::path DataDirectory(const Options& o) {
    return o.dataDir.empty() ? engine::PreferenceStore::DefaultDirectory("orbitguard") : std::filesystem::path(o.dataDir);
}

// The window unless asked for none, driven by a script, or there is no display to show it on.
// A script runs in the window when it has a screenshot to take (that is how given screens are
// shot) or a window size (a scripted run a player can watch, or time).
bool OpensWindow(const Options& o) {
    return !o.headless && o.replayPath.empty() && engine::DesktopDisplayAvailable() &&
           (o.scriptPath.empty() || !o.screenshotPath.empty() || !o.window.empty());
}

std::unique_ptr<engine::Backend> MakeBackend(const Options& o, engine::ScenarioRunner* runner) {
    if (OpensWindow(o)) {
        engine::DesktopOptions desktop;
        desktop.script = runner;
        desktop.fullscreen = o.fullscreen;
        if (const auto size = ParseWindowSize(o.window)) std::tie(desktop.windowWidth, desktop.windowHeight) = *size;
        desktop.screenshot = o.screenshotPath;
        if (o.frames) desktop.screenshotFrame = *o.frames;
        return engine::MakeDesktopBackend(desktop);
    }
    if (!o.screenshotPath.empty())
        throw std::runtime_error(
            "--screenshot needs a display (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=dummy)");
    if (!o.headless && !runner && o.replayPath.empty())
        std::fprintf(stderr,
                     "orbitguard: no display (none of DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER is set); "
                     "running headless\n");
    return std::make_unique<engine::HeadlessBackend>(runner);
}

// The script commands that reach into the game.
void AddGameCommands(engine::ScenarioRunner& runner) {
    AddPlayCommand(runner);
    AddShopCommand(runner);
}

// The recording to replay, checked whole before anything runs; exit code 2 when malformed.
std::optional<engine::InputRecording> LoadRecording(const Options& o, const engine::ScenarioRunner& runner,
                                                    int& exitCode) {
    try {
        return engine::InputRecording::Load(o.replayPath, runner);
    } catch (const engine::ScriptError& e) {
        std::cerr << "orbitguard: " << o.replayPath << ": " << e.what() << "\n";
        exitCode = 2;
    }
    return std::nullopt;
}

// Runs the frames with the drivers the options ask for stacked on the backend: a replay
// feeds the recorded input, the bot plays after it, and a recording writes what all of
// them fed in.
uint64_t RunFrames(const Options& o, engine::Runtime& runtime, engine::Backend& backend,
                   engine::ScenarioRunner& runner, std::optional<engine::InputRecording> replay, uint64_t seed,
                   engine::FrameTimeLog* frameTimes) {
    engine::Backend* top = &backend;
    std::optional<engine::ReplayBackend> replaying;
    if (replay) top = &replaying.emplace(*top, std::move(*replay), runner);
    engine::ScenarioRunner botCommands(runtime);
    AddGameCommands(botCommands);
    std::optional<Bot> bot;
    if (o.bot) top = &bot.emplace(*top, botCommands, seed);
    std::optional<engine::RecordingBackend> recording;
    if (!o.recordPath.empty()) {
        top = &recording.emplace(*top, o.recordPath, seed);
        runner.SetNoteSink(recording->NoteSink());
        botCommands.SetNoteSink(recording->NoteSink());
    }
    const uint64_t frames = engine::RunMainLoop(runtime, *top, {o.frames, frameTimes});
    runner.SetNoteSink(nullptr);
    return frames;
}

int Run(const Options& o) {
    std::optional<engine::InputRecording> replay;
    int exitCode = 0;
    if (!o.replayPath.empty()) {
        engine::Runtime probe;  // the runner's commands, to check the recording with
        engine::ScenarioRunner checker(probe);
        AddGameCommands(checker);
        replay = LoadRecording(o, checker, exitCode);
        if (!replay) return exitCode;
    }
    const uint64_t seed = replay ? replay->seed : o.seed ? *o.seed : std::random_device{}();
    ConfigureDevice(o, seed);
    engine::PreferenceStore store(DataDirectory(o) / kPreferencesFile);
    engine::PreferenceStore::SetCurrent(&store);
    // The bot cannot answer a prompt drawn in the window; a person or a script can. A recorded
    // run answers from the options as its headless replay will, so the two sign in alike.
    ConfigureServices(o.services, store.path(), OpensWindow(o) && !o.bot && o.recordPath.empty());
    if (!o.tracePath.empty()) engine::Trace::Open(o.tracePath);

    const auto console = engine::Log::AddSink([](const engine::LogLine& line) {
        std::printf("[%s] %.*s\n", std::string(engine::ToString(line.level)).c_str(), static_cast<int>(line.text.size()),
                    line.text.data());
    });

    if (!o.exportSave.empty() || !o.importSave.empty()) {
        engine::Runtime runtime;  // holds the table loaders
        exitCode = o.exportSave.empty() ? ImportSave(o.importSave) : ExportSave(o.exportSave);
    } else {
        engine::Runtime runtime;
        engine::ScenarioRunner runner(runtime);
        AddGameCommands(runner);
        bool scripted = false;
        if (!o.scriptPath.empty()) {
            try {
                runner.LoadFile(o.scriptPath);
                scripted = true;
            } catch (const engine::ScriptError& e) {
                std::cerr << "orbitguard: " << o.scriptPath << ": " << e.what() << "\n";
                exitCode = 2;
            }
        }
        if (exitCode == 0) {
            std::optional<engine::FrameTimeLog> frameTimes;
            if (!o.frameTimesPath.empty()) frameTimes.emplace(o.frameTimesPath);
            std::unique_ptr<engine::Backend> backend = MakeBackend(o, scripted ? &runner : nullptr);
            RegisterGameContent(runtime, MainCameraFit(o));
            runtime.LoadSceneAsync("PreGameScene");
            const uint64_t frames = RunFrames(o, runtime, *backend, runner, std::move(replay), seed,
                                              frameTimes ? &*frameTimes : nullptr);
            if (frameTimes) frameTimes->Flush();
            std::printf("orbitguard: ran %llu frames, ended in %s\n", static_cast<unsigned long long>(frames),
                        runtime.activeSceneName().c_str());
            if (const auto& failure = runner.failure()) {
                std::cerr << "orbitguard: " << o.scriptPath << ": " << failure->what() << "\n";
                exitCode = 2;
            } else if (!o.screenshotPath.empty() && o.frames && frames < *o.frames) {
                std::cerr << "orbitguard: --screenshot: the " << (scripted ? "script" : "run") << " ended after frame "
                          << frames << ", before frame " << *o.frames << "; nothing was written\n";
                exitCode = 2;
            }
        }
    }
    engine::Log::RemoveSink(console);
    engine::PlatformServices::Reset();
    engine::Trace::Close();
    engine::PreferenceStore::SetCurrent(nullptr);
    return exitCode;
}
}  // namespace

int RunGame(int argc, char** argv) {
    Options options;
    if (const auto code = ParseOptions(argc, argv, options)) return *code;
    try {
        engine::Resources::SetRoot(
            FindAssetFolder(options.assetsDir, std::getenv("ORBITGUARD_ASSETS"), ExecutableDir()));
    } catch (const AssetFolderError& e) {
        std::cerr << "orbitguard: " << e.what() << "\n";
        return 1;
    }
    if (options.checkTablesDir)
        return RunCheckTables(options.checkTablesDir->empty() ? engine::Resources::root().string()
                                                              : *options.checkTablesDir);
    if (!options.onlineSettingsPath.empty()) {
        try {
            AwsSettings::Set(AwsSettings::Load(options.onlineSettingsPath));
        } catch (const AwsSettingsError& e) {
            std::cerr << "orbitguard: " << e.what() << "\n";
            return 2;
        }
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "orbitguard: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace og
