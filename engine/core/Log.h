#pragma once
// The engine log: three levels, any number of sinks. Sinks receive every line in order;
// tests add a capturing sink, the trace adds one, the console adds one.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

class Object;

struct LogLine {
    LogLevel level;
    std::string_view text;
    const Object* context;  // the engine object the line is about, or null
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    using SinkId = int;

    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

    // Returns an id for RemoveSink. Sinks added while a line is written see the next line.
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

private:
    struct Entry {
        SinkId id;
        Sink sink;
    };
    static std::vector<Entry>& Sinks();
};

// Collects log lines for as long as it lives; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::SinkId _id;
};

}  // namespace engine
