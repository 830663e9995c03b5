/*
 * Passes each log line to the registered sinks, in the order they were added. The three level
 * methods all go through Write, which calls the sinks synchronously from one process-wide list.
 * LogCapture is such a sink, registered by its constructor and removed by its destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>

#include "engine/core/EnumNames.h"

namespace engine {

namespace {
constexpr EnumName<LogLevel> kLevelNames[] = {
    {LogLevel::Info, "info"}, {LogLevel::Warning, "warning"}, {LogLevel::Error, "error"}};
}  // namespace

std::string_view ToString(LogLevel level) { return NameIn(kLevelNames, level, "info"); }

std::vector<Log::Entry>& Log::Sinks() {
    static std::vector<Entry> sinks;
    return sinks;
}

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    const LogLine line{level, text, context};
    // Index loop: a sink may add or remove sinks while it runs.
    auto& sinks = Sinks();
    const size_t count = sinks.size();
    for (size_t i = 0; i < count && i < sinks.size(); ++i) {
        // Called through a copy, since a sink that changes the list could otherwise destroy or
        // move the function while it runs.
        Sink sink = sinks[i].sink;
        sink(line);
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    static SinkId next = 0;
    Sinks().push_back({++next, std::move(sink)});
    // Ids count up from 1 and are not reused, so removing an id twice does no harm.
    return next;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const Entry& e) { return e.id == id; });
}

LogCapture::LogCapture()
    : _id(Log::AddSink([this](const LogLine& line) {
          // The text is copied because the line holds only a view of it.
          _lines.push_back({line.level, std::string(line.text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_id); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& l) { return l.level == level && l.text == text; });
}

}  // namespace engine
