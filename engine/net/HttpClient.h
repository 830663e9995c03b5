#pragma once
// Web requests that never hold up a frame: transfers advance inside Pump(), which the runtime
// calls once per frame on the main thread, and callbacks run there too. Only http and https
// are spoken, TLS peers are verified, and every transfer has a connect and a total time limit
// and a cap on the reply size.
//
// Delivery: by default a reply is handed over on the first frame after it arrives. With a
// fixed delay (headless runs) it is handed over exactly that many frames after its request,
// the frame waiting for it if need be, so the same servers give the same run. A reply source
// (a replay) answers requests from a recording and sends nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/UrlEncoding.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;  // 0 when no reply came
    std::string body;
    std::string error;    // transport failure; empty when a reply came, whatever its status
    HttpHeaders headers;  // only those the game reads (kReadHeaders)

    bool transportOk() const { return error.empty(); }
    bool ok() const { return transportOk() && status >= 200 && status < 300; }
    // The transport error, or "HTTP <status>" for an error status; empty when ok().
    std::string Describe() const;
    // The value of a kept header (name compared without case); empty when absent.
    std::string Header(std::string_view name) const;
};

// The reply headers kept in HttpResponse::headers, and so in recordings.
inline constexpr const char* kReadHeaders[] = {"Date"};

struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxResponseBytes = 8u << 20;
};

// A reply handed to the game: the request it answers (numbered from 0 in the order requests
// went to the network in this run) and how many frames after it the reply came.
struct HttpExchange {
    uint64_t sequence = 0;
    std::string method;
    std::string url;
    HttpResponse response;
    uint64_t frames = 0;
};

class HttpClient {
public:
    using Limits = HttpLimits;
    using Callback = std::function<void(const HttpResponse&)>;
    using ExchangeSink = std::function<void(const HttpExchange&)>;
    // Answers request `sequence`; nothing when it has no answer for it.
    using ReplySource = std::function<std::optional<HttpExchange>(uint64_t sequence, const HttpRequest&)>;

    explicit HttpClient(Limits limits = {});
    ~HttpClient();  // drops unfinished transfers without calling back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Pumps every live client and counts a frame; the runtime calls this once per frame.
    static void PumpAll();
    // Whether any live client has a request not yet handed back.
    static bool AnyInFlight();

    // The live runtime's delivery settings; Reset() restores the defaults (as replies
    // arrive, no sink, no source, sequence and frame count at 0). Sending, pumping or
    // setting one with no runtime live throws std::logic_error.
    static void SetFixedDelay(std::optional<uint64_t> frames);
    static void SetExchangeSink(ExchangeSink sink);
    static void SetReplySource(ReplySource source);
    static void Reset();

    // Returns at once; `done` runs in a later Pump(), exactly once, unless this client goes
    // first. With no network reachable the request fails without being sent.
    void Send(HttpRequest request, Callback done);
    void Get(std::string url, Callback done);
    void PostForm(std::string url, const FormFields& fields, Callback done);

    void Pump();
    size_t pending() const;
    const Limits& limits() const { return _limits; }
    void SetLimits(Limits limits) { _limits = limits; }

private:
    struct Transfer;
    struct Completed;
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(Transfer& transfer, int curlCode);
    // Hands the transfer's reply (or `error`) over as its delivery settings say.
    void Complete(Transfer& transfer, std::string error, long status);
    void Perform();
    void WaitFor(uint64_t frame);

    Limits _limits;
    void* _multi = nullptr;  // CURLM*, kept out of this header; made with the first transfer
    std::vector<std::unique_ptr<Transfer>> _running;
    std::vector<Completed> _completed;
};

// One runtime's way of handing replies over, and its request and frame counts.
struct HttpDelivery {
    std::optional<uint64_t> fixedDelay;
    HttpClient::ExchangeSink sink;
    HttpClient::ReplySource source;
    uint64_t nextSequence = 0;
    uint64_t frame = 0;  // PumpAll calls so far
};

}  // namespace engine
