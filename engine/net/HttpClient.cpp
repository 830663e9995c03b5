/*
 * Sends web requests and hands their replies to callbacks from a per-frame pump. Send refuses a
 * request, answers it from the reply source or starts a curl transfer; each path ends in
 * _completed, from which Pump delivers what is due. The clients share one HttpDelivery, whose
 * frame and sequence counters date and order the requests. With a fixed delay set, Pump blocks
 * until the transfers due by then have ended, so a reply's frame does not depend on network speed.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <regex>

#include "engine/app/Application.h"
#include "engine/core/Installed.h"
#include "engine/core/Log.h"
#include "engine/net/CurlLibrary.h"

namespace engine {

namespace {

// Clients join in their constructor and leave in their destructor, so the pointers here are to
// live ones.
std::vector<HttpClient*>& LiveClients() {
    static std::vector<HttpClient*> clients;
    return clients;
}

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

HttpDelivery& D() { return Installed<HttpDelivery>::Require("the web-request delivery"); }

// The largest value, so Pump's sort puts refused requests after the numbered ones.
constexpr uint64_t kNoSequence = std::numeric_limits<uint64_t>::max();

bool SameName(std::string_view a, std::string_view b) {
    // Equal lengths are checked first because strncasecmp reads up to a.size() characters of both,
    // and a view need not end in a zero.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsReadHeader(std::string_view name) {
    for (const char* kept : kReadHeaders)
        if (SameName(name, kept)) return true;
    return false;
}

// curl's message without the wall-clock figures it carries ("... after 1607 ms: ..."), which
// would make two runs of the same game read differently.
std::string WithoutTimings(const std::string& text) {
    static const std::regex timing(" after [0-9]+ (ms|milliseconds)");
    return std::regex_replace(text, timing, "");
}

}  // namespace

// A reply waiting for its frame; `due` empty: the next pump.
struct HttpClient::Completed {
    Callback done;
    HttpResponse response;
    std::optional<uint64_t> due;
    uint64_t sequence = kNoSequence;  // kNoSequence: never went to the network
    // The shared frame count at sending, from which the sink's delay is measured.
    uint64_t sentAt = 0;
    std::string method;
    std::string url;
};

// One request on its way through curl. curl holds raw pointers to this object, its error buffer
// and its request body, so it must keep its address until the easy handle is gone; _running
// therefore holds it by unique_ptr.
struct HttpClient::Transfer {
    HttpRequest request;
    Callback done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    uint64_t sequence = 0;
    uint64_t sentAt = 0;
    HttpHeaders replyHeaders;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (!easy && !headers) return;  // curl was never needed
        const CurlLibrary& curl = CurlLibrary::Get();
        // The handle goes before the header list, which it refers to until then. Freeing a null
        // list does nothing.
        if (easy) curl.easy_cleanup(easy);
        curl.slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // Checked before appending, so the body never exceeds the limit: with 90 of 100 bytes
        // held, a chunk of 10 is kept and one of 11 ends the transfer.
        if (t.body.size() + bytes > t.maxBytes) {
            t.tooLarge = true;
            return 0;  // makes curl stop with a write error
        }
        t.body.append(data, bytes);
        return bytes;
    }

    static size_t Header(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) t.replyHeaders.clear();  // a redirect's reply is not the last
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && IsReadHeader(line.substr(0, colon))) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            // The line arrives with its line ending: "Name: abc\r\n" leaves "abc".
            while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
                value.remove_suffix(1);
            t.replyHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        }
        // The whole line counts as taken even when it was not kept; any other number makes curl
        // abort the transfer.
        return size * count;
    }
};

std::string HttpResponse::Describe() const {
    // The error comes before the status, because a transfer can fail after a 200 has already
    // arrived.
    if (!error.empty()) return error;
    if (!ok()) return "HTTP " + std::to_string(status);
    return {};
}

std::string HttpResponse::Header(std::string_view name) const {
    // The first match wins when a header is repeated.
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

HttpClient::HttpClient(Limits limits) : _limits(limits) { LiveClients().push_back(this); }

HttpClient::~HttpClient() {
    std::erase(LiveClients(), this);
    // The multi handle is made by the first Start that gets curl, so a client without one has no
    // transfers to undo and need not open the library here.
    if (!_multi) return;
    const CurlLibrary& curl = CurlLibrary::Get();
    // curl wants easy handles removed before they are cleaned up, and the multi handle cleaned up
    // last. Clearing _running does the middle step through ~Transfer. Callbacks still waiting are
    // dropped without a call.
    for (auto& t : _running) curl.multi_remove_handle(Multi(_multi), t->easy);
    _running.clear();
    curl.multi_cleanup(Multi(_multi));
}

void HttpClient::PumpAll() {
    // A callback may create or destroy clients; walk a copy and skip the ones gone since.
    // The copy keeps its storage, so a frame allocates nothing. A call from inside a
    // callback returns at once: the walk under way reaches every client.
    static std::vector<HttpClient*> clients;
    static bool walking = false;
    if (walking) return;
    // Resets the flag even if a callback throws; left set, it would turn every later call away.
    struct Walk {
        Walk() { walking = true; }
        ~Walk() { walking = false; }
    } walk;
    // Advanced once per walk and before any client's turn, so all of them compare due frames with
    // the same number.
    ++D().frame;
    clients.assign(LiveClients().begin(), LiveClients().end());
    for (HttpClient* c : clients)
        if (std::find(LiveClients().begin(), LiveClients().end(), c) != LiveClients().end()) c->Pump();
}

bool HttpClient::AnyInFlight() {
    return std::any_of(LiveClients().begin(), LiveClients().end(),
                       [](const HttpClient* c) { return c->pending() > 0; });
}

// Clearing one with no runtime live has nothing to clear (a recorder outliving its run).
void HttpClient::SetFixedDelay(std::optional<uint64_t> frames) {
    if (frames || Installed<HttpDelivery>::Get()) D().fixedDelay = frames;
}
void HttpClient::SetExchangeSink(ExchangeSink sink) {
    if (sink || Installed<HttpDelivery>::Get()) D().sink = std::move(sink);
}
void HttpClient::SetReplySource(ReplySource source) {
    if (source || Installed<HttpDelivery>::Get()) D().source = std::move(source);
}
void HttpClient::Reset() {
    // Replaces counters, delay, sink and source together, and does nothing when no delivery is
    // installed.
    if (HttpDelivery* live = Installed<HttpDelivery>::Get()) *live = HttpDelivery{};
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
    // A refusal is queued like a reply, with no due frame, so its callback runs from a pump and
    // not inside Send.
    const auto refuse = [&](const char* why) {
        Completed refused;
        refused.done = std::move(transfer->done);
        refused.response.error = why;
        _completed.push_back(std::move(refused));
    };
    if (Application::internetReachability() == NetworkReachability::NotReachable)
        return refuse("No network is reachable");
    if (!Application::IsWebUrl(transfer->request.url)) return refuse("Not an http or https address");
    // Numbered only after both checks, so a refusal uses up no number. The reply source is asked
    // by this number, which makes the order of requests matter in a replay.
    transfer->sequence = D().nextSequence++;
    transfer->sentAt = D().frame;
    if (D().source) {
        Completed reply{
            std::move(transfer->done), {}, {}, transfer->sequence, transfer->sentAt, transfer->request.method,
            transfer->request.url};
        if (auto recorded = D().source(transfer->sequence, transfer->request)) {
            reply.response = std::move(recorded->response);
            // Counted from this run's sending: a request sent in frame 10 with 3 recorded frames
            // is due in frame 13.
            reply.due = transfer->sentAt + recorded->frames;
        } else {
            const std::string what = "request " + std::to_string(transfer->sequence) + " (" + transfer->request.method +
                                     " " + transfer->request.url + ")";
            Log::Error("Replay: the recording holds no reply to " + what);
            // The due frame stays empty here, so the error goes out at the next pump; the network
            // is not tried instead.
            reply.response.error = "No recorded reply";
        }
        _completed.push_back(std::move(reply));
        return;
    }
    Start(std::move(transfer));
}

void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
    Transfer& t = *transfer;
    const CurlLibrary* loaded = nullptr;
    try {
        loaded = &CurlLibrary::Get();
    } catch (const LibraryUnavailable& e) {
        // As a transport failure, handed over where a reply would have been.
        Complete(t, std::string("No web requests: ") + e.what(), {});
        return;
    }
    const CurlLibrary& curl = *loaded;
    if (!_multi) _multi = curl.multi_init();
    t.easy = curl.easy_init();
    t.maxBytes = _limits.maxResponseBytes;
    CURL* e = t.easy;
    const auto setopt = curl.easy_setopt;
    setopt(e, CURLOPT_URL, t.request.url.c_str());
    setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Send checked only the first address, so redirect targets are held to the same schemes here.
    setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(e, CURLOPT_MAXREDIRS, 5L);
    setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    setopt(e, CURLOPT_NOSIGNAL, 1L);
    setopt(e, CURLOPT_CONNECTTIMEOUT_MS, _limits.connectTimeoutMs);
    setopt(e, CURLOPT_TIMEOUT_MS, _limits.totalTimeoutMs);
    // Ends a transfer early when the reply announces too large a size; Transfer::Write catches one
    // that does not.
    setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_limits.maxResponseBytes));
    setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    setopt(e, CURLOPT_WRITEDATA, &t);
    setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::Header);
    setopt(e, CURLOPT_HEADERDATA, &t);
    setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // Perform gets from curl's message back to the Transfer through this pointer.
    setopt(e, CURLOPT_PRIVATE, &t);
    if (t.request.method == "GET") {
        setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        // This changes only the method word; the options below still send the request as a POST
        // with its body.
        if (t.request.method != "POST") setopt(e, CURLOPT_CUSTOMREQUEST, t.request.method.c_str());
        setopt(e, CURLOPT_POST, 1L);
        // curl does not copy this body, which lives in the Transfer. The size is given separately,
        // so the body may contain zero bytes.
        setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    }
    // No "Expect: 100-continue" pause on larger bodies.
    t.headers = curl.slist_append(t.headers, "Expect:");
    // curl copies each string into the list, so the joined temporary need not outlive its
    // statement.
    for (const auto& [name, value] : t.request.headers)
        t.headers = curl.slist_append(t.headers, (name + ": " + value).c_str());
    setopt(e, CURLOPT_HTTPHEADER, t.headers);
    curl.multi_add_handle(Multi(_multi), e);
    _running.push_back(std::move(transfer));
}

void HttpClient::Finish(Transfer& t, int curlCode) {
    const CurlLibrary& curl = CurlLibrary::Get();
    long status = 0;
    curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // Asked before the curl code: a body stopped by Transfer::Write comes back as a plain write
    // error, which would hide the reason.
    if (t.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        error = "Reply larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (curlCode == CURLE_OPERATION_TIMEDOUT) {
        error = "Timed out: no whole reply within the limits (" + std::to_string(_limits.connectTimeoutMs) +
                " ms to connect, " + std::to_string(_limits.totalTimeoutMs) + " ms in all)";
    } else if (curlCode != CURLE_OK) {
        // The buffer holds the detailed message when curl wrote one; otherwise the general text
        // for the code is used.
        error = WithoutTimings(t.errorText[0] ? t.errorText : curl.easy_strerror(static_cast<CURLcode>(curlCode)));
    }
    Complete(t, std::move(error), status);
}

void HttpClient::Complete(Transfer& t, std::string error, long status) {
    HttpResponse response;
    response.status = status;
    response.error = std::move(error);
    // A failed transfer passes on its status and error but no body or headers, so a partial reply
    // is not mistaken for a whole one.
    if (response.error.empty()) {
        response.body = std::move(t.body);
        response.headers = std::move(t.replyHeaders);
    }
    std::optional<uint64_t> due;
    // Counted from sending, not arrival: sent in frame 10 with a delay of 5, a reply is due in
    // frame 15 whether it came in frame 11 or 14.
    if (D().fixedDelay) due = t.sentAt + *D().fixedDelay;
    _completed.push_back(
        {std::move(t.done), std::move(response), due, t.sequence, t.sentAt, t.request.method, t.request.url});
}

// Blocks until no running transfer is due by `frame`. A fixed delay must be set, since the test
// reads it unchecked.
void HttpClient::WaitFor(uint64_t frame) {
    const auto due = [&] {
        return std::any_of(_running.begin(), _running.end(),
                           [&](const auto& t) { return t->sentAt + *D().fixedDelay <= frame; });
    };
    // curl's own time limits end every transfer, so this wait is bounded.
    while (due()) {
        CurlLibrary::Get().multi_poll(Multi(_multi), nullptr, 0, 100, nullptr);
        // Moves ended transfers out of _running, which is what lets the loop finish.
        Perform();
    }
}

void HttpClient::Pump() {
    // Comes first, so a transfer that has just ended can be delivered in this same pump.
    Perform();
    if (D().fixedDelay) WaitFor(D().frame);
    // Callbacks may send new requests; those complete on a later pump. Replies of one pump
    // go in the order of their requests, however the network ordered them.
    std::vector<Completed> ready;
    std::vector<Completed> later;
    for (Completed& c : _completed) (!c.due || *c.due <= D().frame ? ready : later).push_back(std::move(c));
    // Put back before any callback runs, because a callback's Send may append to _completed.
    _completed = std::move(later);
    // Stable, so refusals, which share one sequence value, keep the order they were made in.
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Completed& a, const Completed& b) { return a.sequence < b.sequence; });
    // The loop uses the local list and the shared delivery but no member, so a callback may
    // destroy this client midway.
    for (Completed& c : ready) {
        if (c.sequence != kNoSequence && D().sink)
            D().sink({c.sequence, c.method, c.url, c.response, D().frame - c.sentAt});
        if (c.done) c.done(c.response);
    }
}

void HttpClient::Perform() {
    if (!_multi) return;
    const CurlLibrary& curl = CurlLibrary::Get();
    int stillRunning = 0;
    if (!_running.empty()) curl.multi_perform(Multi(_multi), &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl.multi_info_read(Multi(_multi), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied out before the handle is removed, as curl's message does not outlive that call.
        const int code = msg->data.result;
        curl.multi_remove_handle(Multi(_multi), msg->easy_handle);
        Finish(*t, code);
        // Last, because it destroys the Transfer and its easy handle, which Finish still reads.
        std::erase_if(_running, [t](const auto& r) { return r.get() == t; });
    }
}

// Replies waiting for their frame count too; those a pump is handing out have already left.
size_t HttpClient::pending() const { return _running.size() + _completed.size(); }

}  // namespace engine
