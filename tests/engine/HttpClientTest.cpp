// The web-request client against a loopback server started by the test.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Runtime.h"
#include "support/HttpTestServer.h"

namespace {

// Runs a real client against a local web server, with replies handed over as the runtime steps.
// Members are destroyed in reverse order, so the client goes first, then the runtime, and the
// server last.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reachability is set on the Application as a whole and not on one client, and the offline
        // test changes it, so every test sets it again.
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        if (!_server.ready()) GTEST_SKIP() << "python3 is needed for the loopback web server";
    }

    // Steps frames until `done` or the wall-clock limit; returns the frames stepped.
    int StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        // The limit is wall-clock time because the server answers in real time, however many
        // frames are stepped. Running out of time is not reported, so callers check their own
        // condition afterwards. A `done` that stays false turns the call into a plain wait that
        // keeps frames running.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < limit) {
            _runtime.Step(1.0f / 60.0f);
            ++frames;
            // Gives the server time to work, so the loop does not step frames as fast as the
            // processor allows.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }

    // Makes a request look synchronous by stepping frames until its callback has filled `got`.
    // With no completion the test is marked failed and a default response comes back, so the
    // caller's own checks can still run.
    engine::HttpResponse Fetch(engine::HttpRequest request) {
        std::optional<engine::HttpResponse> got;
        _client.Send(std::move(request), [&](const engine::HttpResponse& r) { got = r; });
        StepUntil([&] { return got.has_value(); });
        EXPECT_TRUE(got.has_value()) << "no completion";
        return got.value_or(engine::HttpResponse{});
    }

    og::test::HttpTestServer _server;
    engine::Runtime _runtime;
    engine::HttpClient _client;
};

}  // namespace

TEST_F(HttpClientTest, GetDeliversStatusAndBodyOnALaterFrame) {
    bool called = false;
    engine::HttpResponse got;
    _client.Get(_server.url("/echo?a=1"), [&](const engine::HttpResponse& r) {
        called = true;
        got = r;
    });
    EXPECT_FALSE(called);  // never inside Send
    // A request counts as pending from Get until its callback has been handed the reply, which is
    // why the count is back at 0 below.
    EXPECT_EQ(_client.pending(), 1u);
    StepUntil([&] { return called; });
    ASSERT_TRUE(called);
    EXPECT_TRUE(got.ok()) << got.Describe();
    EXPECT_EQ(got.status, 200);
    const auto echo = nlohmann::json::parse(got.body);
    EXPECT_EQ(echo["method"], "GET");
    EXPECT_EQ(echo["query"], "a=1");
    EXPECT_EQ(_client.pending(), 0u);
}

TEST_F(HttpClientTest, FormPostIsPercentEncoded) {
    std::optional<engine::HttpResponse> got;
    _client.PostForm(_server.url("/echo"), {{"name", "A b&c=d/é"}, {"x~y", "1+2"}},
                     [&](const engine::HttpResponse& r) { got = r; });
    StepUntil([&] { return got.has_value(); });
    ASSERT_TRUE(got && got->ok());
    const auto echo = nlohmann::json::parse(got->body);
    EXPECT_EQ(echo["method"], "POST");
    EXPECT_EQ(echo["contentType"], "application/x-www-form-urlencoded");
    // The space becomes %20 and not a plus, é becomes its two UTF-8 bytes %C3%A9, and ~ stays as
    // it is. The & and = inside a value are escaped as %26 and %3D, so the bare ones can only
    // separate fields. The plus becomes %2B, because a form reader takes a bare one for a space.
    EXPECT_EQ(echo["body"], "name=A%20b%26c%3Dd%2F%C3%A9&x~y=1%2B2");
}

TEST_F(HttpClientTest, AnErrorStatusIsAReplyNotATransportFailure) {
    const engine::HttpResponse got = Fetch({"GET", _server.url("/status/404"), {}, ""});
    // transportOk says only that a reply arrived; ok also looks at the status.
    EXPECT_TRUE(got.transportOk());
    EXPECT_FALSE(got.ok());
    EXPECT_EQ(got.status, 404);
    EXPECT_EQ(got.Describe(), "HTTP 404");
}

TEST_F(HttpClientTest, ATransferPastTheTimeLimitFails) {
    // The second figure limits the transfer, in milliseconds: 300 against a reply that takes three
    // seconds.
    _client.SetLimits({2000, 300, 1u << 20});
    const auto start = std::chrono::steady_clock::now();
    const engine::HttpResponse got = Fetch({"GET", _server.url("/slow?s=3"), {}, ""});
    // Two seconds lies between the limit and the server's delay, so passing means the transfer was
    // cut short and not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(got.transportOk());
    // The first letter is left out so that "Timed" and "timed" both match.
    EXPECT_NE(got.error.find("imed out"), std::string::npos) << got.error;
}

TEST_F(HttpClientTest, AReplyOverTheSizeLimitFails) {
    // The third figure is the largest body in bytes, and it is inclusive: 1000 bytes pass and 1001
    // fail. A reply over it delivers no part of its body.
    _client.SetLimits({2000, 5000, 1000});
    const engine::HttpResponse fits = Fetch({"GET", _server.url("/big?n=1000"), {}, ""});
    EXPECT_TRUE(fits.ok());
    EXPECT_EQ(fits.body.size(), 1000u);
    const engine::HttpResponse over = Fetch({"GET", _server.url("/big?n=1001"), {}, ""});
    EXPECT_FALSE(over.transportOk());
    EXPECT_TRUE(over.body.empty());
    EXPECT_EQ(over.error, "Reply larger than 1000 bytes");
}

TEST_F(HttpClientTest, OverlappingRequestsEachCompleteOnceWithoutHoldingTheFrame) {
    std::vector<std::string> order;
    // The slow request goes out first, so the expected order, fast before slow, shows that neither
    // waits for the other.
    _client.Get(_server.url("/slow?s=0.5"),
                [&](const engine::HttpResponse& r) { order.push_back("slow" + std::to_string(r.status)); });
    _client.Get(_server.url("/echo"),
                [&](const engine::HttpResponse& r) { order.push_back("fast" + std::to_string(r.status)); });
    const auto start = std::chrono::steady_clock::now();
    _runtime.Step(1.0f / 60.0f);
    // One step has to return well before the slow reply's 500 ms are up, or the transfer would be
    // holding the frame.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    StepUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"fast200", "slow200"}));
    // Keeps stepping after both have completed, so that a second callback for either would be
    // counted.
    StepUntil([] { return false; }, 0.1);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(HttpClientTest, OfflineFailsAtOnceWithoutSending) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    bool called = false;
    engine::HttpResponse got;
    _client.Get(_server.url("/echo"), [&](const engine::HttpResponse& r) {
        called = true;
        got = r;
    });
    // Even a failure known at once is not reported inside Get; the single step below delivers it.
    EXPECT_FALSE(called);
    _runtime.Step(1.0f / 60.0f);
    ASSERT_TRUE(called);
    EXPECT_EQ(got.error, "No network is reachable");
    // The server's own log shows that the request never left the client.
    EXPECT_TRUE(_server.requests().empty());
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
    // A file address would read from the local disk, so the client accepts schemes by name. The
    // last entry has no scheme at all and gets the same error.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1", "not a url"}) {
        const engine::HttpResponse got = Fetch({"GET", url, {}, ""});
        EXPECT_EQ(got.error, "Not an http or https address") << url;
    }
}

TEST_F(HttpClientTest, AClientDestroyedMidTransferNeverCallsBack) {
    bool called = false;
    {
        engine::HttpClient shortLived;
        shortLived.Get(_server.url("/slow?s=0.3"), [&](const engine::HttpResponse&) { called = true; });
        // One step with the transfer under way, then the client is destroyed at the end of the
        // block. The half second waited below is longer than the server's 0.3, so the reply's time
        // passes while `called` still exists to record it.
        _runtime.Step(1.0f / 60.0f);
    }
    StepUntil([] { return false; }, 0.5);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, NothingListeningIsATransportFailure) {
    // A free port has no listener, so the connection fails and the status stays 0, meaning that no
    // HTTP reply came.
    const int port = og::test::FreeLoopbackPort();
    const engine::HttpResponse got = Fetch({"GET", "http://127.0.0.1:" + std::to_string(port) + "/", {}, ""});
    EXPECT_FALSE(got.transportOk());
    EXPECT_EQ(got.status, 0);
}

// With a fixed delay a reply comes exactly that many frames after its request: a fast one
// waits, a slow one holds the frame up until it arrives, and a failure keeps its place too.
TEST_F(HttpClientTest, AFixedDelayHandsEachReplyOverThatManyFramesAfterItsRequest) {
    engine::HttpClient::SetFixedDelay(4);
    std::vector<std::pair<std::string, uint64_t>> got;  // what came, at which frame
    // Makes a callback that adds its label and the current frame number to `got`. The label is
    // kept as a pointer, which is enough for the string literals passed here.
    const auto note = [&](const char* what) {
        return [&got, what, this](const engine::HttpResponse& r) {
            got.emplace_back(std::string(what) + (r.ok() ? "" : " failed"), _runtime.time().frameCount);
        };
    };
    _client.Get(_server.url("/slow?s=0.5"), note("slow"));
    _client.Get(_server.url("/echo"), note("fast"));
    // The first two requests leave at frame 0 and are due at 4. This step puts the third at frame
    // 1, so it is due at 5.
    _runtime.Step(1.0f / 60.0f);
    _client.Get(_server.url("/status/503"), note("503"));
    // Runs on to frame 7, two past the last reply due, so a late or repeated one would show. There
    // is no sleep between steps, so the step to frame 4 itself has to wait for the slow reply.
    for (int i = 0; i < 6; ++i) _runtime.Step(1.0f / 60.0f);
    const std::vector<std::pair<std::string, uint64_t>> expected{{"slow", 4}, {"fast", 4}, {"503 failed", 5}};
    EXPECT_EQ(got, expected) << "in request order, each on its frame";
}
