#pragma once
// The game's client for its own web API: GET and form POST to the API base address, the
// JSON reply handed with its "ResultCode" to the caller. One hidden instance lives for the
// whole run; requests may overlap.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Singletons.h"
#include "engine/net/HttpClient.h"

namespace og {

class ApiWeb final : public DontDestroySingleton<ApiWeb> {
public:
    using OnRecvWeb = std::function<void(const nlohmann::json& reply, int resultCode)>;
    // Told true when the first open request starts and false when the last one ends; the
    // connecting popup hooks in here once the popup manager exists.
    using ConnectingIndicator = std::function<void(bool shown)>;

    // "?" then key=value pairs joined by "&", in the given order. Keys and values are
    // percent-encoded, so a value holding "&" or "=" cannot split into more parameters.
    static std::string GetParam(const std::vector<std::pair<std::string, std::string>>& table);

    // Both return at once; `cb` runs on a later frame, and only for a good reply.
    void GetProtocol(const std::string& protocol, const std::string& parameters, OnRecvWeb cb);
    void PostProtocol(const std::string& protocol, const engine::FormFields& body, OnRecvWeb cb);
    // Shows the connecting indicator (one more open request) and gives the address.
    std::string GetUrl(const std::string& protocol);
    void Recv(const std::string& text, const OnRecvWeb& cb);

    static void SetConnectingIndicator(ConnectingIndicator indicator);
    int openRequests() const { return _openRequests; }
    engine::HttpClient& http() { return _http; }

protected:
    void OnDestroy() override;

private:
    void Send(engine::HttpRequest request, OnRecvWeb cb);
    void RequestEnded();

    engine::HttpClient _http;
    int _openRequests = 0;
};

}  // namespace og
