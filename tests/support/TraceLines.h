#pragma once
// Reads back what the trace wrote so far: closes it, parses its lines and opens it afresh
// at the same path, so a test can take the lines of each step in turn.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/trace/Trace.h"

namespace og::test {

class TraceLines {
public:
    explicit TraceLines(std::filesystem::path path) : _path(std::move(path)) { engine::Trace::Open(_path.string()); }
    ~TraceLines() { engine::Trace::Close(); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    // The lines of kind `kind` written since the last Take.
    std::vector<nlohmann::json> Take(std::string_view kind) {
        engine::Trace::Close();
        std::vector<nlohmann::json> lines;
        std::ifstream in(_path);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json parsed = nlohmann::json::parse(line);
            if (parsed.value("k", "") == kind) lines.push_back(std::move(parsed));
        }
        engine::Trace::Open(_path.string());
        return lines;
    }

    // Appends the text field `field` of each line of kind `kind` since the last Take to `out`.
    void TakeField(std::string_view kind, std::string_view field, std::vector<std::string>& out) {
        for (const nlohmann::json& line : Take(kind)) out.push_back(line.at(std::string(field)).get<std::string>());
    }

private:
    std::filesystem::path _path;
};

}  // namespace og::test
