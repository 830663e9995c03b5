#pragma once
// Files of one JSON object per line, such as the trace and the analytics log, parsed whole.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace og::test {

inline std::vector<nlohmann::json> ParseJsonLines(std::istream& in) {
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

inline std::vector<nlohmann::json> ParseJsonLines(const std::string& text) {
    std::istringstream in(text);
    return ParseJsonLines(in);
}

// Nothing when the file is missing.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return ParseJsonLines(in);
}

// The trace lines of kind `kind` (their "k"), in order.
inline std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& lines, std::string_view kind) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& line : lines)
        if (line.value("k", "") == kind) out.push_back(line);
    return out;
}

}  // namespace og::test
