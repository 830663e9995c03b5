#pragma once
// Web requests that never hold up a frame: transfers advance inside Pump(), which the runtime
// calls once per frame on the main thread, and callbacks run there too. Only http and https
// are spoken, TLS peers are verified, and every transfer has a connect and a total time limit
// and a cap on the reply size.

#include <cstddef>
#include <functional>
#include <memory>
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
    long status = 0;     // 0 when no reply came
    std::string body;
    std::string error;   // transport failure; empty when a reply came, whatever its status

    bool transportOk() const { return error.empty(); }
    bool ok() const { return transportOk() && status >= 200 && status < 300; }
    // The transport error, or "HTTP <status>" for an error status; empty when ok().
    std::string Describe() const;
};

struct HttpLimits {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxResponseBytes = 8u << 20;
};

class HttpClient {
public:
    using Limits = HttpLimits;
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(Limits limits = {});
    ~HttpClient();  // drops unfinished transfers without calling back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Pumps every live client; the runtime calls this once per frame.
    static void PumpAll();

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
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(Transfer& transfer, int curlCode);

    Limits _limits;
    void* _multi = nullptr;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> _running;
    std::vector<std::pair<Callback, HttpResponse>> _completed;
};

}  // namespace engine
