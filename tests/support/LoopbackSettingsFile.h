#pragma once
// Writes an online settings file (for the binary's --online-settings) whose every address is
// the closed loopback port, so a game run online in a test reaches nothing but this machine.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/LoopbackCloud.h"

namespace og::test {

inline std::filesystem::path WriteLoopbackSettings(const std::filesystem::path& path) {
    const std::string closed = LoopbackCloud::kClosed;
    const nlohmann::json settings{{"apiBaseUrl", closed + "api/"},  {"region", "local"},
                                  {"identityPoolId", "local:test"}, {"cognitoEndpoint", closed},
                                  {"dynamoDbEndpoint", closed},     {"houseAdsBucketUrl", closed + "bucket/"}};
    std::ofstream(path, std::ios::binary) << settings.dump(2) << "\n";
    return path;
}

}  // namespace og::test
