#pragma once
// The game's logging front: info lines filtered by channel, warnings and errors always,
// and debug lines for the scene view.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace og {

class LogHelper {
public:
    // Channels that are logged; "root" (the initial single entry) lets every channel through.
    static std::vector<std::string>& loggerProperties();
    // Channels that are never logged, whatever loggerProperties holds; initially empty.
    static std::vector<std::string>& exceptloggerProperties();
    // Whether lines of channel `logType` are written.
    static bool CanLogging(std::string_view logType);

    // Whether the running build is a debug build.
    static bool isDebugBuild();

    // Info level, always.
    static void Log(std::string_view message);
    // Info level, only when CanLogging(logType).
    static void Log(std::string_view logType, std::string_view message);
    // Info level, always, about `context`.
    static void Log(std::string_view message, const engine::Object* context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::Object* context);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const engine::Object* context);

    // A debug line kept for `duration` seconds.
    static void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color, float duration, bool depthTest);
    // A debug line from `start` to `start + dir`.
    static void DrawRay(engine::Vec3 start, engine::Vec3 dir, engine::Color color, float duration, bool depthTest);
};

}  // namespace og
