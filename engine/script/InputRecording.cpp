/*
 * Writes a run's input and web replies to a text file as they happen, and reads such a file back
 * to drive a second run. Both backends wrap another one and number frames alike: PumpEvents
 * handles the input of the current frame, then FrameDelta settles its length and moves the count
 * on, so the two have to be called in turn, PumpEvents first. Parse checks the whole file before a
 * replay starts and keeps events in file order, lengths by frame and replies by request number.
 * Web replies travel through hooks on HttpClient, which the constructors install and the
 * destructors remove.
 */
#include "engine/script/InputRecording.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/core/OutputFailure.h"
#include "engine/input/Input.h"
#include "engine/net/UrlEncoding.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/script/PointerCommands.h"
#include "engine/script/ScriptText.h"

namespace engine {

namespace {
constexpr std::string_view kMagic = "orbitguard-input";
// Script commands a recording never holds: what they did is recorded instead.
constexpr std::array<std::string_view, 2> kScriptOnly = {"wait", "click"};

template <class T>
bool ParseWhole(const std::string& text, T& value) {
    // from_chars stops at the first character it can't use, so without the end check "12x" would
    // pass as 12. An empty text, a leading space or a number too large for T also gives false.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The words after the frame number, joined again.
std::string Rest(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 1; i < words.size(); ++i) out += (i > 1 ? " " : "") + words[i];
    return out;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps a reply body byte for byte, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "FRAME reply SEQ FRAMES METHOD URL STATUS [date=D] [error=E] [body=B | file=NAME]".
HttpExchange ParseReply(const std::vector<std::string>& words, const std::string& folder) {
    const char* usage = "usage: FRAME reply SEQ FRAMES METHOD URL STATUS [date=D] [error=E] [body=B | file=NAME]";
    HttpExchange e;
    // words[0] is the frame and words[1] is "reply", so the fixed fields run from 2 to 6: "41
    // reply 0 3 POST URL 200" has exactly the seven needed. The size is tested first because the
    // other tests index into words.
    if (words.size() < 7 || !ParseWhole(words[2], e.sequence) || !ParseWhole(words[3], e.frames) || e.frames == 0 ||
        !ParseWhole(words[6], e.response.status))
        throw std::invalid_argument(usage);
    e.method = words[4];
    e.url = PercentDecode(words[5]);
    for (size_t i = 7; i < words.size(); ++i) {
        // The first '=' splits the word, so a value may hold more of them. When body or file is
        // repeated, the last one wins.
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos) throw std::invalid_argument(usage);
        const std::string key = words[i].substr(0, eq);
        const std::string value = PercentDecode(words[i].substr(eq + 1));
        if (key == "date")
            e.response.headers.emplace_back("Date", value);
        else if (key == "error")
            e.response.error = value;
        else if (key == "body")
            e.response.body = value;
        else if (key == "file")
            e.response.body = ReadWholeFile(std::filesystem::path(folder) / value);
        else
            throw std::invalid_argument(usage);
    }
    return e;
}
}  // namespace

std::optional<std::string> RecordingHeader::Get(std::string_view key) const {
    // When a key appears twice, the first value is returned.
    for (const auto& [name, value] : settings)
        if (name == key) return value;
    return std::nullopt;
}

RecordingBackend::RecordingBackend(Backend& inner, const std::string& path, const RecordingHeader& header)
    : BackendDecorator(inner), _path(path), _out(path, std::ios::binary | std::ios::trunc) {
    if (!_out) throw std::runtime_error("cannot write the recording " + path);
    _out << kMagic << ' ' << kInputRecordingVersion << " seed " << header.seed;
    for (const auto& [key, value] : header.settings) _out << ' ' << key << ' ' << value;
    _out << '\n';
    // Flushing now makes a failed header write show up in the constructor instead of at the first
    // event.
    _out.flush();
    if (!_out) throw std::runtime_error("cannot write the recording " + path + ": " + std::strerror(errno));
    // The hook holds this object's address. It is installed after the last throw, because a
    // constructor that throws runs no destructor to remove it.
    HttpClient::SetExchangeSink([this](const HttpExchange& exchange) { WriteReply(exchange); });
}

RecordingBackend::~RecordingBackend() {
    HttpClient::SetExchangeSink(nullptr);
    // Covers a run stopped from outside, where PumpEvents had no chance to write the end line.
    if (!_ended) Write("end");
}

void RecordingBackend::WriteReply(const HttpExchange& e) {
    std::string line = "reply " + std::to_string(e.sequence) + " " + std::to_string(e.frames) + " " + e.method + " " +
                       PercentEncode(e.url) + " " + std::to_string(e.response.status);
    if (const std::string date = e.response.Header("Date"); !date.empty()) line += " date=" + PercentEncode(date);
    if (!e.response.error.empty()) line += " error=" + PercentEncode(e.response.error);
    // A body of exactly kInlineBodyBytes still goes in the line.
    if (e.response.body.size() > kInlineBodyBytes) {
        const std::filesystem::path folder = _path + ".replies";
        std::filesystem::create_directories(folder);
        const std::string name = std::to_string(e.sequence);
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << e.response.body;
        // The name is relative to the recording's own folder, which is where Load looks: reply 3
        // of runs/a.txt is stored in runs/a.txt.replies/3 and written as a.txt.replies/3.
        line += " file=" + PercentEncode(folder.filename().string() + "/" + name, true);
    } else if (!e.response.body.empty()) {
        line += " body=" + PercentEncode(e.response.body);
    }
    // Replies come inside the frame step, after FrameDelta has moved on to the next frame.
    _out << (_frame > 0 ? _frame - 1 : 0) << ' ' << line << '\n';
    _out.flush();
}

ScenarioRunner::NoteSink RecordingBackend::NoteSink() {
    // The returned function uses this backend, so the runner must drop it before the backend is
    // destroyed.
    return [this](const std::string& line) { Write(line); };
}

void RecordingBackend::Write(std::string_view command) {
    _out << _frame << ' ' << command << '\n';
    _out.flush();  // a run cut short keeps what it recorded
    if (!_out) OutputFailure::Report("cannot write the recording " + _path + ": " + std::strerror(errno));
}

bool RecordingBackend::PumpEvents(Runtime& runtime) {
    // Focus and screen size are noted before the inner backend runs and compared afterwards, so
    // the lines show the net change: one undone within the same pump leaves no line.
    _focused = Application::isFocused();
    _screenWidth = Screen::width();
    _screenHeight = Screen::height();
    const bool quitBefore = Application::quitRequested();
    const bool go = inner().PumpEvents(runtime);
    WriteInput(runtime);
    if (!quitBefore && Application::quitRequested()) Write("quit");
    if (!go) {
        Write("end");
        // Keeps the destructor from adding a second end line, which Parse would refuse.
        _ended = true;
        return false;
    }
    return true;
}

void RecordingBackend::WriteInput(Runtime& runtime) {
    if (Application::isFocused() != _focused) Write(Application::isFocused() ? "focus gained" : "focus lost");
    if (Screen::width() != _screenWidth || Screen::height() != _screenHeight)
        Write("screen " + std::to_string(Screen::width()) + " " + std::to_string(Screen::height()));
    const Input& input = runtime.input();
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        const bool down = input.GetKeyDown(key);
        const bool up = input.GetKeyUp(key);
        const std::string name = "key " + std::string(KeyName(key));
        if (down && up) {
            // Held now: it was let go, then pressed again.
            if (input.GetKey(key)) {
                // "press" replays as down then up and would leave the key released; these two
                // lines in this order leave it held.
                Write(name + " up");
                Write(name + " down");
            } else {
                Write(name + " press");
            }
        } else if (down || up) {
            Write(name + (down ? " down" : " up"));
        }
    }
    for (const PointerEvent& e : input.pointer().events()) Write(PointerCommandLine(e.phase, e.position));
}

float RecordingBackend::FrameDelta() {
    const float delta = inner().FrameDelta();
    // A standard length is left out, and ReplayBackend then asks its own inner backend. That one
    // has to return kStandardFrameDelta for the frames to match.
    if (delta != kStandardFrameDelta) Write("dt " + ExactNumber(delta));
    ++_frame;  // the frame's input and length are written; what follows belongs to the next
    return delta;
}

InputRecording InputRecording::Parse(std::string_view text, const ScenarioRunner& runner, const std::string& folder) {
    InputRecording recording;
    bool header = false;
    uint64_t lastFrame = 0;
    const int lines = ForEachScriptLine(text, [&](int lineNumber, const std::vector<std::string>& words) {
        if (!header) {
            int& fileVersion = recording.version;
            // The first line that isn't skipped has to be the header. Its size is checked before
            // any word is indexed.
            if (words.size() < 4 || words[0] != kMagic || words[2] != "seed" ||
                !ParseWhole(words[3], recording.header.seed))
                throw ScriptError(lineNumber, "expected the header: orbitguard-input VERSION seed N [KEY VALUE]...");
            if (!ParseWhole(words[1], fileVersion) || fileVersion < 1 || fileVersion > kInputRecordingVersion)
                throw ScriptError(lineNumber, "unsupported recording version " + words[1] + " (this game reads 1 to " +
                                                  std::to_string(kInputRecordingVersion) + ")");
            // Magic, version, "seed" and N make four words, so with whole pairs the total stays
            // even. Version 1 allows no pairs.
            if ((fileVersion == 1 && words.size() != 4) || words.size() % 2 != 0)
                throw ScriptError(lineNumber, "the header's settings come in KEY VALUE pairs");
            for (size_t i = 4; i < words.size(); i += 2) recording.header.settings.emplace_back(words[i], words[i + 1]);
            header = true;
            return;
        }
        if (recording.endFrame) throw ScriptError(lineNumber, "nothing may follow end");
        uint64_t frame = 0;
        if (words.size() < 2 || !ParseWhole(words[0], frame))
            throw ScriptError(lineNumber, "expected: FRAME COMMAND [ARGUMENTS]");
        // Equal frames are fine, as one frame can have many lines. ReplayBackend walks the events
        // with a single index and relies on this order.
        if (frame < lastFrame) throw ScriptError(lineNumber, "frame " + words[0] + " comes before an earlier line's");
        lastFrame = frame;
        const std::string& command = words[1];
        if (command == "end") {
            if (words.size() != 2) throw ScriptError(lineNumber, "usage: FRAME end");
            recording.endFrame = frame;
        } else if (command == "dt") {
            float delta = 0;
            // from_chars also reads "inf" and "nan", hence the finite check. Zero is allowed, and
            // a second dt for the same frame replaces the first.
            if (words.size() != 3 || !ParseWhole(words[2], delta) || !std::isfinite(delta) || delta < 0)
                throw ScriptError(lineNumber, "usage: FRAME dt SECONDS (not negative)");
            recording.frameDeltas[frame] = delta;
        } else if (command == "reply" && recording.version >= 2) {
            try {
                HttpExchange reply = ParseReply(words, folder);
                const uint64_t sequence = reply.sequence;
                // emplace leaves the first reply in place and returns false for a repeated request
                // number.
                if (!recording.replies.emplace(sequence, std::move(reply)).second)
                    throw std::invalid_argument("a second reply to request " + words[2]);
            } catch (const std::exception& e) {
                throw ScriptError(lineNumber, e.what());
            }
        } else {
            for (std::string_view name : kScriptOnly)
                if (name == command) throw ScriptError(lineNumber, "not a recorded command: " + command);
            try {
                // Run just for its checks; the action is dropped, and ReplayBackend parses the
                // stored text again when its frame comes.
                runner.Parse(Rest(words));
            } catch (const std::invalid_argument& e) {
                throw ScriptError(lineNumber, e.what());
            }
            recording.events.push_back({frame, lineNumber, Rest(words)});
        }
    });
    if (!header) throw ScriptError(lines, "empty recording: expected the header orbitguard-input VERSION seed N");
    return recording;
}

InputRecording InputRecording::Load(const std::string& path, const ScenarioRunner& runner) {
    // A bare file name has an empty parent path, which becomes "." below.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return Parse(ReadScriptFile(path, "recording"), runner, folder.empty() ? "." : folder);
}

ReplayBackend::ReplayBackend(Backend& inner, InputRecording recording, ScenarioRunner& runner)
    : BackendDecorator(inner), _recording(std::move(recording)), _runner(runner) {
    if (_recording.version < 2) return;
    HttpClient::SetReplySource([this](uint64_t sequence, const HttpRequest& request) -> std::optional<HttpExchange> {
        // Matched by order and method: the addresses may differ (another --online-settings).
        const auto found = _recording.replies.find(sequence);
        if (found == _recording.replies.end() || found->second.method != request.method) return std::nullopt;
        return found->second;
    });
}

ReplayBackend::~ReplayBackend() {
    // Version 1 installed no source, so there is none of its own to remove.
    if (_recording.version >= 2) HttpClient::SetReplySource(nullptr);
}

bool ReplayBackend::PumpEvents(Runtime& runtime) {
    if (!inner().PumpEvents(runtime)) return false;
    // Runs this frame's events in file order and stops at the first later one. An exact match is
    // enough because events are sorted and _frame grows by one per FrameDelta.
    for (; _next < _recording.events.size() && _recording.events[_next].frame == _frame; ++_next)
        _runner.Parse(_recording.events[_next].command)(_runner);
    // The recorded run stopped after this frame's input, before stepping it. A recording cut
    // short (no end line) ends after the frame of its last input.
    const uint64_t end = _recording.endFrame         ? *_recording.endFrame
                         : _recording.events.empty() ? 0
                                                     : _recording.events.back().frame + 1;
    // With "900 end", frame 899 is stepped, while frame 900 gets its input and returns false.
    // Without an end line and with the last event at 41, end is 42, so frame 41 is still stepped.
    // Lengths and replies don't count towards that fallback.
    return _frame < end;
}

float ReplayBackend::FrameDelta() {
    // The length is looked up for the frame just pumped, and then the count moves on.
    const auto found = _recording.frameDeltas.find(_frame++);
    return found != _recording.frameDeltas.end() ? found->second : inner().FrameDelta();
}

}  // namespace engine
