/*
 * Turns a command line into one complete run of the game and an exit code. RunGame parses the text
 * into Options, sets the asset root and resolves the files that options name, then hands over to
 * Run. Run derives a RecordedDevice from the options or a recording, applies it to process-wide
 * engine state, opens the save store and either moves a save or stacks input drivers on a backend
 * and runs the main loop. Much of that state is static, so the order of set-up matters and Run
 * undoes part of it at the end. Problems travel up as exit codes or as exceptions that RunGame
 * reports.
 */
#include "app/GameApp.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "app/AssetFolder.h"
#include "app/Bot.h"
#include "app/BotSkill.h"
#include "app/CheckTablesCommand.h"
#include "app/NumberOption.h"
#include "app/PlayCommand.h"
#include "app/RecordedDevice.h"
#include "app/RunSummary.h"
#include "app/SaveStore.h"
#include "app/SaveTransferCommand.h"
#include "app/ServiceOptions.h"
#include "app/ShopCommand.h"
#include "data/TableCheck.h"
#include "engine/app/Application.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/runtime/FrameTimeLog.h"
#include "game/GameScenes.h"
#if ORBITGUARD_WINDOW
#include "engine/backend/desktop/DesktopModule.h"
#endif
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFailure.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Screen.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/InputRecording.h"
#include "engine/script/ScenarioScript.h"
#include "engine/script/ScriptBackend.h"
#include "engine/services/PlatformServices.h"
#include "engine/store/PreferenceStore.h"
#include "engine/trace/Trace.h"
#include "services/AwsSettings.h"
#include "ui/CaptionIds.h"

namespace og {

namespace {
// What the command line said, before any default that depends on the machine is applied. An empty
// string or an unset optional means the option was not given, so "--seed 0" is still told apart
// from no seed at all.
struct Options {
    bool headless = false;
    std::optional<uint64_t> frames;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string tracePath;
    std::string scriptPath;
    bool offline = false;
    std::string onlineSettingsPath;
    std::optional<AwsSettings> onlineSettings;  // read from onlineSettingsPath
    std::string lang;
    ServiceOptions services;
    std::string exportSave;
    std::string importSave;
    // Has three states: unset when the check was not asked for, set but empty for a bare
    // --check-tables, which RunGame turns into the asset root, and set to a folder otherwise.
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
    std::string botSkill;
    BotSkill skill;  // resolved from botSkill
    std::string summaryPath;
    std::string tablesDir;
    std::string uiDumpPath;
    std::string clock;
    uint64_t replyFrames = 3;
    std::optional<std::string> assetsDir;
};

// "540x960" as a window size; nothing unless both sides are positive.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    int width = 0;
    int height = 0;
    char x = 0;
    char rest = 0;
    // The fourth conversion exists only to catch trailing text: "540x960" fills three fields and
    // passes, "540x960p" fills four and "540x" two, and both are refused.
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
    // Written as a negated "greater than" so that a NaN, which %f can read, is refused as well;
    // testing for "less than or equal to zero" would let it through.
    if (!(width > 0 && height > 0)) return {};
    return std::pair{width, height};
}

// Wraps a yes/no parser as a CLI11 check, where an empty string means the value passes. The parser
// is a plain function pointer, so only lambdas without captures fit, and `expected` is kept as a
// pointer, so it must be a literal or otherwise outlive the parse.
CLI::Validator SizeValidator(bool (*parses)(const std::string&), const char* expected, const char* name) {
    return CLI::Validator(
        [parses, expected](const std::string& text) { return parses(text) ? std::string{} : expected; }, name);
}

// Exit code 2 for anything the user typed wrong.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Fills `o` and returns nothing when the run should go on, or the exit code when the program is
// finished: 0 after help or version, 2 after a mistake in the options. Checks here look at one
// value or at which options go together; files are only tested for existence, and their contents
// are read later.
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
    // The options below refer to earlier ones by pointer or by name, and CLI11 looks a name up at
    // once, so an option must be added before another one needs or excludes it. That is why
    // --replay comes after --script, --bot, --seed and --screenshot.
    CLI::Option* frames = app.get_option("--frames");
    app.add_option("--screenshot", o.screenshotPath,
                   "With --frames N: write the window after frame N to FILE as PNG, then quit (needs a display, "
                   "or SDL_VIDEODRIVER=dummy)")
        ->type_name("FILE")
        ->needs(frames)
        ->excludes("--headless");
    app.add_option("--ui-dump", o.uiDumpPath,
                   "Write every widget's name, object path and rectangle in window pixels to FILE, one JSON "
                   "line each time the layout changes (needs a window)")
        ->excludes("--headless");
    app.add_option("--frame-times", o.frameTimesPath,
                   "Write each frame's wall time to FILE, one line per frame: its whole length and its work "
                   "without the pacing wait, in milliseconds")
        ->type_name("FILE");
    app.add_flag("--bot", o.bot, "Let the built-in player play, through the same input as a person");
    app.add_option("--bot-skill", o.botSkill,
                   "How well the bot plays: novice, casual, skilled, or a JSON profile FILE (default: the bot as "
                   "it always played)")
        ->needs("--bot");
    app.add_option("--summary", o.summaryPath,
                   "Write one JSON object summing up the run (rounds, kills, planet deaths, pickups, gold) to FILE");
    app.add_option("--tables", o.tablesDir,
                   "Play with the tables under DIR (the folder holding Json/) instead of the shipped ones; they "
                   "must pass --check-tables")
        ->check(CLI::ExistingDirectory);
    app.add_option("--record", o.recordPath, "Write the seed and every input event with its frame to FILE")
        ->type_name("FILE");
    app.add_option("--replay", o.replayPath, "Play a recording back headless (its seed included)")
        ->check(CLI::ExistingFile)
        ->type_name("FILE")
        ->excludes("--script")
        ->excludes("--bot")
        ->excludes("--seed")
        ->excludes("--screenshot");
    app.add_option("--clock", o.clock,
                   "The instant the game clock starts at, e.g. 2026-01-01T00:00:00Z (default: a window run the wall "
                   "clock, a headless run 2026-01-01T00:00:00Z)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return engine::GameClock::ParseUtc(text) ? std::string{} : std::string("expected YYYY-MM-DDTHH:MM:SSZ");
            },
            "UTC"));
    app.add_option("--reply-frames", o.replyFrames,
                   "Headless runs: a web reply reaches the game this many frames after its request (default 3)")
        ->check(CLI::PositiveNumber);
    AddServiceOptions(app, o.services);
    auto* exportSave =
        app.add_option("--export-save", o.exportSave, "Write the saved progress to FILE as one text, then exit")
            ->type_name("FILE");
    app.add_option("--import-save", o.importSave, "Replace the saved progress by the text in FILE, then exit")
        ->check(CLI::ExistingFile)
        ->type_name("FILE")
        ->excludes(exportSave);
    // A local string receives the folder because the option may come without a value. The option's
    // count, not the text, then decides whether the check was asked for.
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
    // Help and version are reported by CLI11 as exceptions derived from ParseError, so their
    // handlers must stay ahead of the general one, or --help would end with code 2.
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
#if !ORBITGUARD_WINDOW
    if (!o.window.empty() || o.fullscreen) {
        std::cerr << "orbitguard: this build has no window (configured with ORBITGUARD_WINDOW=OFF); "
                     "leave out --window and --fullscreen to run it headless\n";
        return 2;
    }
#endif
    return std::nullopt;
}

// The window unless asked for none, driven by a script, or there is no display to show it on.
// A script runs in the window when it has a screenshot to take (that is how given screens are
// shot) or a window size (a scripted run a player can watch, or time).
bool OpensWindow(const Options& o) {
#if ORBITGUARD_WINDOW
    // Asked anew by DeviceFromOptions, MakeBackend, RunFrames and Run, which must all get the same
    // answer, so it depends on nothing but the options and the display. For example, --script
    // alone runs headless, --script with --window 540x960 opens a window if there is a display,
    // and adding --headless to that closes it off again.
    return !o.headless && o.replayPath.empty() && engine::DesktopDisplayAvailable() &&
           (o.scriptPath.empty() || !o.screenshotPath.empty() || !o.window.empty());
#else
    (void)o;
    return false;
#endif
}

// The device and clock the options ask for; a replay reads them from its recording instead.
RecordedDevice DeviceFromOptions(const Options& o) {
    RecordedDevice d;
    // An instant given with --clock wins. Without one, only a window run reads the real time; a
    // headless run starts from a fixed instant so that repeated runs see the same clock.
    if (const auto at = engine::GameClock::ParseUtc(o.clock))
        d.clock = *at;
    else if (OpensWindow(o))  // the one read of the wall clock, in whole seconds as a header keeps it
        d.clock = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    else
        d.clock = engine::GameClock::DefaultStart();
    d.screenWidth = engine::Screen::kDefaultWidth;
    d.screenHeight = engine::Screen::kDefaultHeight;
    // The text already passed the same parser during option parsing, so no result here means
    // --screen was not given and the default size stays.
    if (const auto size = ParseWindowSize(o.screen)) std::tie(d.screenWidth, d.screenHeight) = *size;
    d.aspect = o.aspect;
    d.autoAspect = o.autoAspect;
    const char* locale = std::getenv("LANG");
    // --lang was limited to "kr" and "en" when parsed, so whatever is not "kr" here is English.
    // The LANG variable counts only when the option is absent, and a missing variable is passed on
    // as empty text instead of a null pointer.
    d.language = o.lang.empty() ? engine::Application::LanguageFromLocale(locale ? locale : "")
                                : (o.lang == "kr" ? engine::SystemLanguage::Korean : engine::SystemLanguage::English);
    d.offline = o.offline;
    d.ads = o.services.ads;
    d.adUser = o.services.adUser;
    d.signIn = o.services.signIn;
    d.onlineSettings = o.onlineSettings;
    return d;
}

// Puts the device into the engine's static state and seeds the runtime's random source. It takes
// everything from `d` and `seed`, not from the options, so a replay gets the recorded values. Call
// it after the asset root is set, since it reads Config/app.json from there; an unreadable file,
// broken JSON or a missing packageIdentifier throws, and RunGame ends with code 1.
void ConfigureDevice(engine::Runtime& runtime, const RecordedDevice& d, uint64_t seed, bool desktopOpensLinks) {
    engine::Application::SetSystemLanguage(d.language);
    engine::Application::SetInternetReachability(d.offline ? engine::NetworkReachability::NotReachable
                                                           : engine::NetworkReachability::ViaLocalAreaNetwork);
    // Only a person at the window gets links opened; every other run traces them.
    if (desktopOpensLinks) engine::Application::SetUrlLauncher(engine::Application::LaunchWithSystemOpener);
    engine::GameClock::SetStart(d.clock);
    if (d.onlineSettings) AwsSettings::Set(*d.onlineSettings);

    const std::string configPath = (engine::Resources::root() / "Config/app.json").string();
    std::ifstream in(configPath);
    if (!in) throw std::runtime_error("cannot read " + configPath);
    const auto config = nlohmann::json::parse(in);
    engine::Application::SetIdentity(config.at("packageIdentifier").get<std::string>(), ORBITGUARD_VERSION);

    runtime.random().Seed(seed);
    engine::Screen::SetResolution(d.screenWidth, d.screenHeight);
}

// Starts from the play field's own fit and replaces only what the device asks for. An aspect of
// "9:16" sets widthAspect to 9 and heightAspect to 16; without a readable one both keep their
// values from kPlayFieldFit.
CameraFit MainCameraFit(const RecordedDevice& d) {
    CameraFit fit = kPlayFieldFit;
    fit.autoAspect = d.autoAspect;
    if (const auto aspect = ParseAspect(d.aspect)) std::tie(fit.widthAspect, fit.heightAspect) = *aspect;
    return fit;
}

std::filesystem::path DataDirectory(const Options& o) {
    return o.dataDir.empty() ? engine::PreferenceStore::DefaultDirectory("orbitguard")
                             : std::filesystem::path(o.dataDir);
}

// Chooses between window and headless. `runner` is null unless a script was loaded, and only the
// desktop backend receives it; RunFrames adds the script itself when headless. Options that need a
// window throw when there is none, instead of being dropped quietly.
std::unique_ptr<engine::Backend> MakeBackend(const Options& o, engine::ScenarioRunner* runner) {
#if ORBITGUARD_WINDOW
    if (OpensWindow(o)) {
        engine::DesktopOptions desktop;
        desktop.script = runner;
        desktop.fullscreen = o.fullscreen;
        if (const auto size = ParseWindowSize(o.window)) std::tie(desktop.windowWidth, desktop.windowHeight) = *size;
        desktop.screenshot = o.screenshotPath;
        desktop.uiDump = o.uiDumpPath;
        if (o.frames) desktop.screenshotFrame = *o.frames;
        return engine::LoadDesktopBackend(ExecutableDir(), desktop);
    }
#endif
    if (!o.screenshotPath.empty())
        throw std::runtime_error(
            "--screenshot needs a display (set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=dummy)");
    if (!o.uiDumpPath.empty()) throw std::runtime_error("--ui-dump needs a window (set DISPLAY or WAYLAND_DISPLAY)");
    // Only a run that fell back to headless for want of a display gets this notice. With
    // --headless, a script or a replay, running without a window is expected.
    if (!o.headless && !runner && o.replayPath.empty())
        std::fprintf(stderr,
                     "orbitguard: no display (none of DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER is set); "
                     "running headless\n");
    return std::make_unique<engine::HeadlessBackend>();
}

// The script commands that reach into the game.
void AddGameCommands(engine::ScenarioRunner& runner) {
    // The runner that checks a recording, the one that runs the script and the one the bot uses
    // are all set up through here, so they know the same commands. A command added to just one of
    // them would make a recording that uses it fail its check on replay.
    AddPlayCommand(runner);
    AddShopCommand(runner);
}

// The recording to replay, checked whole before anything runs, its header read over the
// device; exit code 2 when malformed.
std::optional<engine::InputRecording> LoadRecording(const Options& o, const engine::ScenarioRunner& runner,
                                                    RecordedDevice& device, int& exitCode) {
    try {
        engine::InputRecording recording = engine::InputRecording::Load(o.replayPath, runner);
        ReadDevice(recording.header, device);
        // A header's aspect never went through the option validator, so it is checked here;
        // otherwise MainCameraFit would ignore a malformed one and play with the default ratio.
        if (!device.aspect.empty() && !ParseAspect(device.aspect))
            throw std::invalid_argument("the header's aspect is not valid: " + device.aspect);
        if (!recording.endFrame)
            std::cerr << "orbitguard: " << o.replayPath
                      << ": the recording has no end line: the run that wrote it was cut short (killed, or its "
                         "disk full); replaying what it holds\n";
        return recording;
    } catch (const engine::ScriptError& e) {
        std::cerr << "orbitguard: " << o.replayPath << ": " << e.what() << "\n";
    } catch (const std::invalid_argument& e) {
        std::cerr << "orbitguard: " << o.replayPath << ": line 1: " << e.what() << "\n";
    }
    exitCode = 2;
    return std::nullopt;
}

// Builds the header from a copy of the device, because the blank sign-in answer is filled in for
// the file only and the caller's device must keep its own.
engine::RecordingHeader HeaderOf(const RecordedDevice& device, uint64_t seed) {
    engine::RecordingHeader header{seed, {}};
    RecordedDevice written = device;
    if (written.signIn.empty()) written.signIn = "accept";  // a recorded run answers as its replay will
    WriteDevice(written, header);
    return header;
}

// Runs the frames with the drivers the options ask for stacked on the backend: a script
// (a window runs its own), a replay feeds the recorded input, the bot plays after them, and
// a recording writes what all of them fed in.
uint64_t RunFrames(const Options& o, engine::Runtime& runtime, engine::Backend& backend, engine::ScenarioRunner& runner,
                   bool scripted, std::optional<engine::InputRecording> replay, const engine::RecordingHeader& header,
                   engine::FrameTimeLog* frameTimes) {
    const uint64_t seed = header.seed;
    // `top` is the outermost driver so far: each step wraps it and becomes the new top, so with a
    // bot and a recording the order from the inside out is backend, bot, recording. The wrappers
    // hold on to what they wrap, so they live in locals declared in the same order and are
    // destroyed in reverse, outermost first.
    engine::Backend* top = &backend;
    std::optional<engine::ScriptBackend> script;
    // In a window the desktop backend already holds this runner from MakeBackend, so wrapping it
    // again here would drive the same script twice.
    if (scripted && !OpensWindow(o)) top = &script.emplace(*top, runner);
    std::optional<engine::ReplayBackend> replaying;
    if (replay) top = &replaying.emplace(*top, std::move(*replay), runner);
    // The bot issues its commands through a runner of its own, apart from the script's. It is
    // declared before the bot, which refers to it, and so outlives it.
    engine::ScenarioRunner botCommands(runtime);
    AddGameCommands(botCommands);
    std::optional<Bot> bot;
    if (o.bot) top = &bot.emplace(*top, botCommands, seed, o.skill);
    std::optional<engine::RecordingBackend> recording;
    // The recorder goes on last so that input from every layer below passes through it. Both
    // runners also send it their notes, whichever of them is in use.
    if (!o.recordPath.empty()) {
        top = &recording.emplace(*top, o.recordPath, header);
        runner.SetNoteSink(recording->NoteSink());
        botCommands.SetNoteSink(recording->NoteSink());
    }
    const uint64_t frames = engine::RunMainLoop(runtime, *top, {o.frames, frameTimes});
    // The runner belongs to Run and is still read after this function returns, while the recording
    // is destroyed here, so the runner must let go of its sink first. The bot's runner ends with
    // this function and needs no such step.
    runner.SetNoteSink(nullptr);
    return frames;
}

void WriteSummary(const Options& o, const RunSummary& summary, uint64_t seed, uint64_t frames) {
    RunSummary::Json out = {{"seed", seed},
                            {"skill", o.bot ? o.skill.name : ""},
                            {"tables", o.tablesDir.empty() ? engine::Resources::root().string() : o.tablesDir}};
    // Merges the counted results into the object above; a key present in both would take the value
    // from the summary.
    out.update(summary.ToJson(frames));
    std::ofstream file(o.summaryPath, std::ios::binary);
    file << out.dump() << "\n";
    // A file that could not be opened leaves the stream failed as well, so this one test after the
    // flush covers opening and writing.
    if (!file.flush()) throw std::runtime_error("cannot write the summary file " + o.summaryPath);
}

// --tables: the folder must hold sound tables before the game reads a line of them.
std::optional<int> UseTables(const Options& o) {
    // Returns an exit code to stop with, or nothing to go on, also when --tables was not given. It
    // runs the same check as --check-tables, and only a list without problems lets the Json folder
    // be redirected; other assets still come from the asset root.
    if (o.tablesDir.empty()) return std::nullopt;
    const auto problems = TableCheck::Run(o.tablesDir, CaptionId::kAll);
    if (!problems.empty()) {
        std::cerr << "orbitguard: the tables under " << o.tablesDir << " do not pass the check:\n";
        for (const std::string& line : problems) std::cerr << "  " << line << "\n";
        return 2;
    }
    engine::Resources::SetFolderRoot("Json", o.tablesDir);
    return std::nullopt;
}

// Carries out one run with options that RunGame has already resolved. Set-up goes from the device
// to the tables, the save store, the services and the trace, because each later step may use the
// earlier ones. A bad script or a failed screenshot only sets exitCode, so the clean-up at the end
// still happens.
int Run(const Options& o) {
    std::optional<engine::InputRecording> replay;
    int exitCode = 0;
    RecordedDevice device = DeviceFromOptions(o);
    // The recording is read before the real runtime exists, since its header replaces the device
    // values that ConfigureDevice is about to apply. The probe runtime lives only in this block
    // and is gone before the real one is made.
    if (!o.replayPath.empty()) {
        engine::Runtime probe;  // the runner's commands, to check the recording with
        engine::ScenarioRunner checker(probe);
        AddGameCommands(checker);
        replay = LoadRecording(o, checker, device, exitCode);
        if (!replay) return exitCode;
    }
    // One runtime for the whole run: the device, the seed and the store are its own.
    engine::Runtime runtime;
    // Output failures are kept outside this function, so the record is cleared first; the test at
    // the end then reports only what went wrong during this run.
    engine::OutputFailure::Reset();
    // A recording's seed comes first, then --seed, then a fresh random one. The optional itself is
    // tested, not its value, so a seed of 0 is used as given.
    const uint64_t seed = replay ? replay->header.seed : o.seed ? *o.seed : std::random_device{}();
    const bool playerAtWindow = OpensWindow(o) && !o.bot && o.scriptPath.empty();
    ConfigureDevice(runtime, device, seed, playerAtWindow);
    // A window takes replies as they come (and records when); every other run takes each a
    // fixed number of frames after its request, so the same servers give the same run.
    if (!OpensWindow(o)) engine::HttpClient::SetFixedDelay(o.replyFrames);
    if (const auto code = UseTables(o)) return *code;
    const std::filesystem::path dataDir = DataDirectory(o);
    // An export only reads: it takes no lock and writes nothing, so it works on read-only media.
    const bool readsOnly = !o.exportSave.empty();
    SaveStore saves = readsOnly ? SaveStore::ForReading(dataDir) : SaveStore::ForWriting(dataDir);
    engine::PreferenceStore& store = saves.store();
    runtime.SetPreferences(&store);
    // The bot cannot answer a prompt drawn in the window; a person or a script can. A recorded
    // run answers from the options as its headless replay will, so the two sign in alike.
    if (!readsOnly) {
        // The device's answers replace those from the command line because a replay has read them
        // from its recording; without a replay they are the same values.
        ServiceOptions services = o.services;
        services.ads = device.ads;
        services.adUser = device.adUser;
        services.signIn = device.signIn;
        try {
            ConfigureServices(services, store.path(), OpensWindow(o) && !o.bot && o.recordPath.empty());
        } catch (const engine::PreferenceStoreError& e) {
            throw SaveStoreError(SaveStore::Describe(dataDir, e));
        }
    }
    if (!o.tracePath.empty()) engine::Trace::Open(o.tracePath);
    std::optional<RunSummary> summary;
    if (!o.summaryPath.empty())
        engine::Trace::SetObserver(
            [&summary = summary.emplace()](uint64_t frame, std::string_view kind, const engine::Trace::Fields& fields) {
                summary.Add(frame, kind, fields);
            });

    const auto console = engine::Log::AddSink([](const engine::LogLine& line) {
        std::printf("[%s] %.*s\n", std::string(engine::ToString(line.level)).c_str(),
                    static_cast<int>(line.text.size()), line.text.data());
        std::fflush(stdout);  // a run killed with its display keeps every line it logged
    });

    // Moving a save needs the store but no backend, scene or frame. The two options exclude each
    // other, so an empty export path here means an import.
    if (!o.exportSave.empty() || !o.importSave.empty()) {
        exitCode = o.exportSave.empty() ? ImportSave(o.importSave) : ExportSave(o.exportSave);
    } else {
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
        // A script that failed to load skips the whole run but not the clean-up below. The backend
        // and frame log made in this block are destroyed at its end, before the runtime is shut
        // down.
        if (exitCode == 0) {
            std::optional<engine::FrameTimeLog> frameTimes;
            if (!o.frameTimesPath.empty()) frameTimes.emplace(o.frameTimesPath);
            std::unique_ptr<engine::Backend> backend = MakeBackend(o, scripted ? &runner : nullptr);
            // The scene is asked for by name, so the game's content has to be registered before
            // it.
            RegisterGameContent(runtime, MainCameraFit(device));
            runtime.LoadSceneAsync("PreGameScene");
            // `replay` is moved from here and must not be read afterwards; the seed and the device
            // were copied out of it earlier.
            const uint64_t frames = RunFrames(o, runtime, *backend, runner, scripted, std::move(replay),
                                              HeaderOf(device, seed), frameTimes ? &*frameTimes : nullptr);
            if (frameTimes) frameTimes->Flush();
            if (summary) WriteSummary(o, *summary, seed, frames);
            std::printf("orbitguard: ran %llu frames, ended in %s\n", static_cast<unsigned long long>(frames),
                        runtime.activeSceneName().c_str());
            // Checked after the summary is written, so a failed script still leaves its results.
            // The second case catches a run that stopped short of its picture: with --frames 300
            // and a script that ends after 120 frames, 120 is less than 300 and the code is 2.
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
    // The store, the log sink's state and the summary were made after the runtime and would be
    // destroyed before it. Shutting down explicitly lets the runtime finish while they still
    // exist; only then are the sink and the observer taken away.
    runtime.Shutdown();
    engine::Log::RemoveSink(console);
    engine::PlatformServices::Reset();
    engine::Trace::SetObserver(nullptr);
    engine::Trace::Close();
    engine::Resources::SetFolderRoot({}, {});
    // Looked at after the trace is closed, so that a failure while closing counts too. It takes
    // precedence over exitCode: a run that would have ended with 0 or 2 ends with 1 if some output
    // was lost.
    if (const auto& failure = engine::OutputFailure::first()) {
        std::cerr << "orbitguard: " << *failure << "\n";
        return 1;
    }
    return exitCode;
}
}  // namespace

// The steps depend on their order: the asset root must be set before the table check and Run use
// it, and the table check returns before any skill or settings file is read. Bad skill and
// settings files get code 2 here, while whatever Run throws becomes a message and code 1.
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
    if (!options.botSkill.empty()) {
        try {
            options.skill = BotSkill::Resolve(options.botSkill);
        } catch (const BotSkillError& e) {
            std::cerr << "orbitguard: --bot-skill: " << e.what() << "\n";
            return 2;
        }
    }
    if (!options.onlineSettingsPath.empty()) {
        try {
            options.onlineSettings = AwsSettings::Load(options.onlineSettingsPath);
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
