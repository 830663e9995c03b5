#pragma once
// The loopback web server of http_test_server.py, with the log of what it was sent.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace og::test {

class HttpTestServer {
public:
    // `cloudItems`: the items /cloud's GetItem answers from (see http_test_server.py).
    explicit HttpTestServer(const std::filesystem::path& cloudItems = {}) {
        const std::string python = FindProgram("python3");
        const auto script = std::filesystem::path(ORBITGUARD_TESTS_DIR) / "support" / "http_test_server.py";
        const int port = FreeLoopbackPort();
        if (!python.empty())
            _server =
                std::make_unique<LocalServer>(std::vector<std::string>{python, script.string(), std::to_string(port),
                                                                       requestLog().string(), cloudItems.string()},
                                              port, _dir.path() / "server.txt");
    }
    bool ready() const { return _server && _server->ready(); }
    std::string url(const std::string& path) const { return _server->base() + path; }
    std::filesystem::path requestLog() const { return _dir.path() / "requests.jsonl"; }
    // What the server was sent, in order.
    std::vector<nlohmann::json> requests() const { return ReadJsonLines(requestLog()); }

private:
    TempDir _dir;
    std::unique_ptr<LocalServer> _server;
};

}  // namespace og::test
