// The web-API client against a loopback server started by the test.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "services/ApiWeb.h"
#include "services/AwsSettings.h"
#include "support/HttpTestServer.h"

namespace {

// Only lines at Error level count, so the same words logged at a lower level don't satisfy a test.
bool Logged(const engine::LogCapture& log, std::string_view part) {
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

struct Reply {
    nlohmann::json body;
    int code = 0;
};

// A skip in SetUp keeps the test body from running, but TearDown still runs, so it must work when
// _api was never set.
class ApiWebTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        if (!_server.ready()) GTEST_SKIP() << "python3 is needed for the loopback web server";
        // The short type name is the alias declared further down; member function bodies see the
        // whole class. The base address is swapped before the client is first asked for.
        AwsSettings settings = og::AwsSettings::Get();
        settings.apiBaseUrl = _server.url("/dev/");
        og::AwsSettings::Set(settings);
        og::ApiWeb::SetConnectingIndicator([this](bool shown) { _indicator.push_back(shown); });
        _api = og::ApiWeb::Instance();
        ASSERT_NE(_api, nullptr);
    }
    // The indicator hook is static and its lambda holds this fixture, so it must be cleared before
    // the fixture goes.
    void TearDown() override { og::ApiWeb::SetConnectingIndicator(nullptr); }

    // Replies arrive only as frames are stepped, while the server needs real time, hence the short
    // sleep. The wall-clock limit keeps a stuck request from hanging the test; it passes silently,
    // so the caller's checks must catch it.
    void StepUntilIdle(double seconds = 10.0) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (_api->openRequests() > 0 && std::chrono::steady_clock::now() < limit) {
            _runtime.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more frame after the count reaches zero, so work left for the next step is done
        // before the checks.
        _runtime.Step(1.0f / 60.0f);
    }
    og::ApiWeb::OnRecvWeb Collect() {
        return [this](const nlohmann::json& body, int code) { _replies.push_back({body, code}); };
    }

    using AwsSettings = og::AwsSettings;
    og::test::HttpTestServer _server;
    // Declared after the server and so destroyed before it: the runtime ends while the server
    // still answers.
    engine::Runtime _runtime;
    og::ApiWeb* _api = nullptr;
    std::vector<bool> _indicator;
    std::vector<Reply> _replies;
};

}  // namespace

// The pairs keep the order given and are not sorted. Names are encoded like values, and a space
// becomes %20 rather than a plus; no pairs still give the question mark.
TEST(ApiWebParams, QueryStringInOrderWithEveryPartEncoded) {
    EXPECT_EQ(og::ApiWeb::GetParam({{"a", "1"}, {"b", "2"}}), "?a=1&b=2");
    EXPECT_EQ(og::ApiWeb::GetParam({{"b", "2"}, {"a", "1"}}), "?b=2&a=1");
    EXPECT_EQ(og::ApiWeb::GetParam({}), "?");
    EXPECT_EQ(og::ApiWeb::GetParam({{"name", "Kim & Lee"}, {"x=y", "a+b/c?"}}),
              "?name=Kim%20%26%20Lee&x%3Dy=a%2Bb%2Fc%3F");
}

TEST_F(ApiWebTest, GetWithoutParametersAsksForTheBaseAddressAndProtocol) {
    _api->GetProtocol("echo", "", Collect());
    // The indicator is up before any frame has run, so the call itself shows it.
    EXPECT_EQ(_indicator, std::vector<bool>{true});
    StepUntilIdle();
    ASSERT_EQ(_replies.size(), 1u);
    EXPECT_EQ(_replies[0].code, 0);
    const auto seen = _server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["path"], "/dev/echo");
    EXPECT_EQ(seen[0]["query"], "");
    EXPECT_EQ(_indicator, (std::vector<bool>{true, false}));
}

TEST_F(ApiWebTest, GetCarriesEncodedParametersAndHandsTheReplyOn) {
    _api->GetProtocol("echo", og::ApiWeb::GetParam({{"user", "a&b"}, {"n", "1"}}), Collect());
    StepUntilIdle();
    ASSERT_EQ(_replies.size(), 1u);
    // The server returns the query as it arrived, so %26 shows that the ampersand stayed inside
    // the value and did not start a new parameter.
    EXPECT_EQ(_replies[0].body["query"], "user=a%26b&n=1");
    EXPECT_EQ(_replies[0].body["method"], "GET");
}

TEST_F(ApiWebTest, PostSendsAnEncodedForm) {
    _api->PostProtocol("echo", {{"score", "120"}, {"name", "Ra y"}}, Collect());
    StepUntilIdle();
    ASSERT_EQ(_replies.size(), 1u);
    EXPECT_EQ(_replies[0].body["method"], "POST");
    EXPECT_EQ(_replies[0].body["body"], "score=120&name=Ra%20y");
    EXPECT_EQ(_replies[0].body["contentType"], "application/x-www-form-urlencoded");
}

TEST_F(ApiWebTest, BadRepliesAndFailuresCallNothingLogAndHideTheIndicator) {
    // The bad replies cover text that isn't JSON, an array instead of an object, and a ResultCode
    // that is absent, a string, or 5000000000, which is over the 2147483647 a 32-bit int can hold.
    const struct {
        std::string parameters;
        const char* protocol;
        const char* logged;
    } cases[] = {
        {og::ApiWeb::GetParam({{"text", "hello"}}), "json", "not a JSON object"},
        {og::ApiWeb::GetParam({{"text", "[1,2]"}}), "json", "not a JSON object"},
        {og::ApiWeb::GetParam({{"text", R"({"a":1})"}}), "json", "ResultCode"},
        {og::ApiWeb::GetParam({{"text", R"({"ResultCode":"7"})"}}), "json", "ResultCode"},
        {og::ApiWeb::GetParam({{"text", R"({"ResultCode":5000000000})"}}), "json", "ResultCode"},
        {"", "status/500", "HTTP 500"},
        {"", "status/404", "HTTP 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + c.parameters);
        // A new capture for each case, so an earlier case's error can't satisfy this one; _replies
        // is not cleared because it must stay empty throughout.
        engine::LogCapture log;
        _indicator.clear();
        _api->GetProtocol(c.protocol, c.parameters, Collect());
        StepUntilIdle();
        EXPECT_TRUE(_replies.empty());
        EXPECT_TRUE(Logged(log, c.logged));
        EXPECT_EQ(_indicator, (std::vector<bool>{true, false}));
    }
}

TEST_F(ApiWebTest, ATimeoutCallsNothing) {
    // The lowered limits make the client give up before the page's delayed reply.
    _api->http().SetLimits({1000, 300, 1u << 20});
    engine::LogCapture log;
    _api->GetProtocol("slow", "?s=2", Collect());
    StepUntilIdle();
    EXPECT_TRUE(_replies.empty());
    EXPECT_TRUE(Logged(log, "ApiWeb request failed"));
    EXPECT_EQ(_api->openRequests(), 0);
    _api->http().SetLimits({});
}

TEST_F(ApiWebTest, OverlappingRequestsKeepTheIndicatorUpUntilTheLastEnds) {
    _api->GetProtocol("slow", "?s=0.6", Collect());
    _api->GetProtocol("echo", "", Collect());
    EXPECT_EQ(_api->openRequests(), 2);
    EXPECT_EQ(_indicator, std::vector<bool>{true});
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Stops at the first reply instead of at idle, so the slow request is still open for the
    // checks that follow.
    while (_replies.empty() && std::chrono::steady_clock::now() < limit) {
        _runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(_api->openRequests(), 1);
    EXPECT_EQ(_indicator, std::vector<bool>{true});
    StepUntilIdle();
    EXPECT_EQ(_replies.size(), 2u);
    // Two requests give one show and one hide: the indicator follows the first start and the last
    // end, not each request.
    EXPECT_EQ(_indicator, (std::vector<bool>{true, false}));
}

TEST_F(ApiWebTest, OneInstanceOnly) {
    EXPECT_EQ(og::ApiWeb::Instance(), _api);
    // The newcomer must not take the first one's place as the shared instance, even after a frame
    // has run.
    auto& second = _runtime.CreateObject("another").AddComponent<og::ApiWeb>();
    _runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(og::ApiWeb::Instance(), _api);
    EXPECT_NE(&second, _api);
}
