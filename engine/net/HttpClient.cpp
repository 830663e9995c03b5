#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/app/Application.h"

namespace engine {

namespace {

std::vector<HttpClient*>& LiveClients() {
    static std::vector<HttpClient*> clients;
    return clients;
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

}  // namespace

struct HttpClient::Transfer {
    HttpRequest request;
    Callback done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (t.body.size() + bytes > t.maxBytes) {
            t.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t.body.append(data, bytes);
        return bytes;
    }
};

std::string HttpResponse::Describe() const {
    if (!error.empty()) return error;
    if (!ok()) return "HTTP " + std::to_string(status);
    return {};
}

HttpClient::HttpClient(Limits limits) : _limits(limits) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    LiveClients().push_back(this);
}

HttpClient::~HttpClient() {
    std::erase(LiveClients(), this);
    for (auto& t : _running) curl_multi_remove_handle(Multi(_multi), t->easy);
    _running.clear();
    curl_multi_cleanup(Multi(_multi));
}

void HttpClient::PumpAll() {
    // A callback may create or destroy clients; walk a copy and skip the ones gone since.
    // The copy keeps its storage, so a frame allocates nothing. A call from inside a
    // callback returns at once: the walk under way reaches every client.
    static std::vector<HttpClient*> clients;
    static bool walking = false;
    if (walking) return;
    struct Walk {
        Walk() { walking = true; }
        ~Walk() { walking = false; }
    } walk;
    clients.assign(LiveClients().begin(), LiveClients().end());
    for (HttpClient* c : clients)
        if (std::find(LiveClients().begin(), LiveClients().end(), c) != LiveClients().end()) c->Pump();
}

void HttpClient::Get(std::string url, Callback done) {
    HttpRequest request;
    request.url = std::move(url);
    Send(std::move(request), std::move(done));
}

void HttpClient::PostForm(std::string url, const FormFields& fields, Callback done) {
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.body = EncodeForm(fields);
    Send(std::move(request), std::move(done));
}

void HttpClient::Send(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        _completed.emplace_back(std::move(transfer->done), HttpResponse{0, {}, "No network is reachable"});
        return;
    }
    if (!Application::IsWebUrl(transfer->request.url)) {
        _completed.emplace_back(std::move(transfer->done), HttpResponse{0, {}, "Not an http or https address"});
        return;
    }
    Start(std::move(transfer));
}

void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
    Transfer& t = *transfer;
    t.easy = curl_easy_init();
    t.maxBytes = _limits.maxResponseBytes;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, _limits.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, _limits.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_limits.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (t.request.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        if (t.request.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.request.method.c_str());
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    }
    // No "Expect: 100-continue" pause on larger bodies.
    t.headers = curl_slist_append(t.headers, "Expect:");
    for (const auto& [name, value] : t.request.headers)
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    curl_multi_add_handle(Multi(_multi), e);
    _running.push_back(std::move(transfer));
}

void HttpClient::Finish(Transfer& t, int curlCode) {
    HttpResponse response;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (t.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        response.error = "Reply larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        response.error = t.errorText[0] ? t.errorText : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
    if (response.error.empty()) response.body = std::move(t.body);
    _completed.emplace_back(std::move(t.done), std::move(response));
}

void HttpClient::Pump() {
    int stillRunning = 0;
    if (!_running.empty()) curl_multi_perform(Multi(_multi), &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(_multi), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        const int code = msg->data.result;
        curl_multi_remove_handle(Multi(_multi), msg->easy_handle);
        Finish(*t, code);
        std::erase_if(_running, [t](const auto& r) { return r.get() == t; });
    }
    // Callbacks may send new requests; those complete on a later pump.
    auto completed = std::move(_completed);
    _completed.clear();
    for (auto& [done, response] : completed)
        if (done) done(response);
}

size_t HttpClient::pending() const { return _running.size() + _completed.size(); }

}  // namespace engine
