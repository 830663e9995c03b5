/*
 * Turns events into JSON lines in a buffered file and passes the same events to an observer. The
 * writer and the observer are shared statics that Emit looks up on every call. While a file is
 * open, a log sink feeds log lines back through Emit.
 */
#include "engine/trace/Trace.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/OutputFailure.h"
#include "engine/core/World.h"

namespace engine {

struct Trace::Writer {
    std::string path;
    std::FILE* file = nullptr;
    Log::SinkId logSink = 0;
    // The sink goes first, so no log line is emitted for a file being closed.
    ~Writer() {
        Log::RemoveSink(logSink);
        if (file && std::fclose(file) != 0) Failed();
    }
    void Failed() const { OutputFailure::Report("cannot write the trace file " + path + ": " + std::strerror(errno)); }
};

std::unique_ptr<Trace::Writer>& Trace::Current() {
    static std::unique_ptr<Writer> writer;
    return writer;
}

void Trace::Open(const std::string& path) {
    // Closing first flushes the old file before the same path may be truncated; if opening then
    // fails, no trace stays open.
    Close();
    auto writer = std::make_unique<Writer>();
    writer->path = path;
    writer->file = std::fopen(path.c_str(), "wb");
    if (!writer->file) throw std::runtime_error("cannot write the trace file " + path);
    writer->logSink = Log::AddSink([](const LogLine& line) {
        Emit("log", {{"level", ToString(line.level)}, {"text", line.text}});
    });
    Current() = std::move(writer);
}

void Trace::Close() { Current().reset(); }

Trace::Observer& Trace::CurrentObserver() {
    static Observer observer;
    return observer;
}

void Trace::SetObserver(Observer observer) { CurrentObserver() = std::move(observer); }

bool Trace::enabled() { return Current() != nullptr || CurrentObserver() != nullptr; }

void Trace::Emit(std::string_view kind, const Fields& fields) {
    const World* world = World::Current();
    const uint64_t frame = world ? world->time().frameCount : 0;
    if (const Observer& observer = CurrentObserver()) observer(frame, kind, fields);
    Writer* writer = Current().get();
    if (!writer) return;
    Fields line = Fields::object();
    // Insertion order is kept, so frame 12, kind "hit" and {"n":3} give {"f":12,"k":"hit","n":3};
    // a field named f or k would overwrite these values.
    line["f"] = frame;
    line["k"] = kind;
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    // Invalid UTF-8 becomes the replacement character instead of throwing.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), writer->file) != text.size()) writer->Failed();
}

void Trace::Emit(std::string_view kind) { Emit(kind, Fields::object()); }

void Trace::Flush() {
    Writer* writer = Current().get();
    if (writer && std::fflush(writer->file) != 0) writer->Failed();
}

}  // namespace engine
