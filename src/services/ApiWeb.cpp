/*
 * Sends requests through one HTTP client and counts the open ones to drive the connecting
 * indicator. GetUrl adds to the count and RequestEnded takes away, so a call to GetUrl needs a
 * request that ends. Replies pass from Send to Recv, which checks their form before running the
 * callback; a failure is logged and the caller is not told.
 */
#include "services/ApiWeb.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/UrlEncoding.h"
#include "services/AwsSettings.h"

namespace og {

namespace {
// A function-local static is built on first use, so the indicator can be set before an ApiWeb
// instance exists.
ApiWeb::ConnectingIndicator& Indicator() {
    static ApiWeb::ConnectingIndicator indicator;
    return indicator;
}

void ShowConnecting(bool shown) {
    if (Indicator()) Indicator()(shown);
}
}  // namespace

std::string ApiWeb::GetParam(const std::vector<std::pair<std::string, std::string>>& table) {
    std::string query = "?";
    for (const auto& [key, value] : table) {
        // A size of 1 means just the "?", so the first pair gets no "&": a=1 and b=2 give
        // "?a=1&b=2".
        if (query.size() > 1) query += '&';
        query += engine::PercentEncode(key) + "=" + engine::PercentEncode(value);
    }
    return query;
}

void ApiWeb::SetConnectingIndicator(ConnectingIndicator indicator) { Indicator() = std::move(indicator); }

std::string ApiWeb::GetUrl(const std::string& protocol) {
    if (_openRequests++ == 0) ShowConnecting(true);
    return AwsSettings::Get().apiBaseUrl + protocol;
}

void ApiWeb::GetProtocol(const std::string& protocol, const std::string& parameters, OnRecvWeb cb) {
    engine::HttpRequest request;
    request.url = GetUrl(protocol) + parameters;
    Send(std::move(request), std::move(cb));
}

void ApiWeb::PostProtocol(const std::string& protocol, const engine::FormFields& body, OnRecvWeb cb) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = GetUrl(protocol);
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = engine::EncodeForm(body);
    Send(std::move(request), std::move(cb));
}

void ApiWeb::Send(engine::HttpRequest request, OnRecvWeb cb) {
    _http.Send(std::move(request), [this, cb = std::move(cb)](const engine::HttpResponse& response) {
        // Counted off before the checks, so that a failed request also lets the indicator go down.
        RequestEnded();
        if (!response.ok()) {
            engine::Log::Error("ApiWeb request failed: " + response.Describe());
            return;
        }
        Recv(response.body, cb);
    });
}

void ApiWeb::RequestEnded() {
    if (_openRequests > 0 && --_openRequests == 0) ShowConnecting(false);
}

void ApiWeb::Recv(const std::string& text, const OnRecvWeb& cb) {
    engine::Log::Info("ApiWeb reply: " + text);
    // With exceptions off, broken text gives a discarded value, which is not an object and is
    // refused below.
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object()) {
        engine::Log::Error("ApiWeb reply is not a JSON object");
        return;
    }
    const auto code = reply.find("ResultCode");
    // The range is checked before the narrowing to int: 3000000000 is refused, not wrapped. A code
    // written as 1.0 or "1" is refused too.
    if (code == reply.end() || !code->is_number_integer() || code->get<long long>() < INT32_MIN ||
        code->get<long long>() > INT32_MAX) {
        engine::Log::Error("ApiWeb reply has no whole-number \"ResultCode\"");
        return;
    }
    if (cb) cb(reply, code->get<int>());
}

void ApiWeb::OnDestroy() {
    // Unfinished requests die with the client; the indicator must not stay up for them.
    if (_openRequests > 0) ShowConnecting(false);
    _openRequests = 0;
}

}  // namespace og
