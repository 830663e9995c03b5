/*
 * Passes messages to the engine log and debug lines to its debug drawing. Only the Log overload
 * that takes a channel consults the two channel lists; plain messages, warnings and errors go
 * straight through. Both lists are shared by the whole program and handed out by reference, so a
 * change made by one caller affects every later channel check.
 */
#include "util/LogHelper.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ScreenEffects.h"

namespace og {

namespace {
constexpr std::string_view kRootChannel = "root";
}  // namespace

// Starts with the root channel, which lets every channel through. To limit output to chosen
// channels, root has to be removed, not just others added.
std::vector<std::string>& LogHelper::loggerProperties() {
    static std::vector<std::string> channels{std::string(kRootChannel)};
    return channels;
}

std::vector<std::string>& LogHelper::exceptloggerProperties() {
    static std::vector<std::string> channels;
    return channels;
}

// The exception list is checked first and wins even over root. With "root" logged and "net"
// excepted, "net" is refused and "ui" passes; a channel in neither list is refused once root is
// gone.
bool LogHelper::CanLogging(std::string_view logType) {
    const auto& excepted = exceptloggerProperties();
    if (std::find(excepted.begin(), excepted.end(), logType) != excepted.end()) return false;
    const auto& logged = loggerProperties();
    return std::any_of(logged.begin(), logged.end(),
                       [&](const std::string& channel) { return channel == kRootChannel || channel == logType; });
}

bool LogHelper::isDebugBuild() { return engine::Application::isDebugBuild(); }

void LogHelper::Log(std::string_view message) { engine::Log::Info(message); }

void LogHelper::Log(std::string_view logType, std::string_view message) {
    if (CanLogging(logType)) engine::Log::Info(message);
}

void LogHelper::Log(std::string_view message, const engine::Object* context) { engine::Log::Info(message, context); }

void LogHelper::LogError(std::string_view message) { engine::Log::Error(message); }

void LogHelper::LogError(std::string_view message, const engine::Object* context) {
    engine::Log::Error(message, context);
}

void LogHelper::LogWarning(std::string_view message) { engine::Log::Warning(message); }

void LogHelper::LogWarning(std::string_view message, const engine::Object* context) {
    engine::Log::Warning(message, context);
}

void LogHelper::DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color, float duration, bool depthTest) {
    engine::DebugDraw::Current().Line({start, end, color, duration, depthTest});
}

// `dir` carries the length as well as the direction: from (1, 0, 0) with (0, 2, 0) the line ends
// at (1, 2, 0).
void LogHelper::DrawRay(engine::Vec3 start, engine::Vec3 dir, engine::Color color, float duration, bool depthTest) {
    DrawLine(start, start + dir, color, duration, depthTest);
}

}  // namespace og
