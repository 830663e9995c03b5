#pragma once
// Fresh platform services for one test: the given settings, the device online, the trace
// written to a throwaway file, and real frames pumped on demand. Everything is reset after.

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/PlatformServices.h"
#include "engine/trace/Trace.h"
#include "support/TempDir.h"

namespace og::test {

class ServiceHarness {
public:
    // A frame length exact in binary, so delays land on predictable frames.
    static constexpr float kFrame = 1.0f / 64.0f;

    // The services are the live runtime's; with none live, the harness makes its own.
    explicit ServiceHarness(engine::ServiceSettings settings = {}) {
        if (!engine::Runtime::Current()) _runtime.emplace();
        engine::Trace::Open((dir.path() / "trace.jsonl").string());
        engine::PlatformServices::Configure(std::move(settings));
    }
    ~ServiceHarness() { engine::Trace::Close(); }
    ServiceHarness(const ServiceHarness&) = delete;
    ServiceHarness& operator=(const ServiceHarness&) = delete;

    static void SetOnline(bool online) {
        engine::Application::SetInternetReachability(online ? engine::NetworkReachability::ViaLocalAreaNetwork
                                                            : engine::NetworkReachability::NotReachable);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::PlatformServices::Frame(kFrame);
    }
    // Whole frames covering `seconds`.
    void Pump(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    double now() const { return engine::PlatformServices::queue().now(); }

    // Ends the trace and returns its lines of `kind` (all when empty).
    std::vector<nlohmann::json> TraceLines(const std::string& kind = "") {
        engine::Trace::Close();
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir.path() / "trace.jsonl", std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (kind.empty() || j.at("k") == kind) lines.push_back(std::move(j));
        }
        return lines;
    }

    TempDir dir;

private:
    std::optional<engine::Runtime> _runtime;
};

}  // namespace og::test
