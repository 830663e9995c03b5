// The house-ads reads against local emulators: moto_server for Cognito Identity and DynamoDB,
// and the loopback test server for failures moto cannot give.

#include "services/AwsComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/UrlEncoding.h"
#include "support/HouseAdsEmulator.h"
#include "support/HttpTestServer.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kRegion = og::test::kEmulatorRegion;
using og::test::AdItem;
using og::test::Call;
using og::test::CreateTable;
using og::test::Dynamo;
using og::test::kAnyKeys;
using og::test::PutItem;
using og::test::StartMoto;

bool ErrorLogged(const engine::LogCapture& log, std::string_view part) {
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

class AwsComponentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _dir = new og::test::TempDir;
        _moto = StartMoto(*_dir).release();
        if (!_moto) return;
        const std::string base = _moto->base();
        _poolId = og::test::CreateHouseAdsCloud(base);
        PutItem(base, "HouseAdsGrp",
                {{"Id", {{"S", "list"}}}, {"Apps", {{"L", {{{"S", "orbitguard"}}, {{"S", "starfall"}}}}}}});
        PutItem(base, "HouseAds", AdItem("starfall"));
        PutItem(base, "HouseAds", AdItem("orbitguard"));
    }
    static void TearDownTestSuite() {
        delete _moto;
        _moto = nullptr;
        delete _dir;
    }

    void SetUp() override {
        if (!_moto) GTEST_SKIP() << "moto_server is not installed (pip install 'moto[server]'); skipping the emulator tests";
        ASSERT_FALSE(_poolId.empty());
        engine::Application::Reset();
        engine::Application::SetIdentity("com.example.orbitguard", "1.0");
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        _settings = og::AwsSettings::Get();
        _settings.region = kRegion;
        _settings.identityPoolId = _poolId;
        _settings.cognitoEndpoint = _moto->base() + "/";
        _settings.dynamoDbEndpoint = _moto->base() + "/";
        _settings.houseAdsBucketUrl = "http://127.0.0.1:1/bucket/";
        og::AwsSettings::Set(_settings);
    }
    void TearDown() override { engine::Application::Reset(); }

    og::AwsComponent& Make() {
        og::AwsSettings::Set(_settings);
        return _runtime.CreateObject("GameMgr").AddComponent<og::AwsComponent>();
    }
    // Steps until the component has nothing in flight.
    void Settle(og::AwsComponent& aws) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        do {
            _runtime.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (aws.http().pending() > 0 && std::chrono::steady_clock::now() < limit);
    }

    static inline og::test::TempDir* _dir = nullptr;
    static inline og::test::LocalServer* _moto = nullptr;
    static inline std::string _poolId;
    og::AwsSettings _settings;
    engine::Runtime _runtime;
    std::vector<og::HouseAdsDb> _found;
};

}  // namespace

TEST_F(AwsComponentTest, TheChainGivesTheOtherAppsRecord) {
    auto& aws = Make();
    ASSERT_TRUE(aws.hasDbContext());
    for (int i = 0; i < 3; ++i) aws.FindHouseAdsDb([this](const og::HouseAdsDb& r) { _found.push_back(r); });
    Settle(aws);
    ASSERT_EQ(_found.size(), 3u);
    for (const auto& r : _found) {
        EXPECT_EQ(r.Id, "starfall");
        EXPECT_EQ(r.AosUrl, "https://play.example.com/starfall");
        EXPECT_EQ(r.IosUrl, "https://apps.example.com/starfall");
        EXPECT_EQ(og::AwsComponent::GetUrl(r.GifPath), "http://127.0.0.1:1/bucket/gifs/starfall.gif");
    }
}

TEST_F(AwsComponentTest, AMissingRecordLogsAndCallsNothing) {
    auto& aws = Make();
    engine::LogCapture log;
    aws.RandomHouseAdsDb({"ghost", "orbitguard"}, [this](const og::HouseAdsDb& r) { _found.push_back(r); });
    Settle(aws);
    EXPECT_TRUE(_found.empty());
    EXPECT_TRUE(ErrorLogged(log, "HouseAds record \"ghost\" does not exist"));
}

TEST_F(AwsComponentTest, OnlyThisAppListedShowsNothing) {
    auto& aws = Make();
    engine::LogCapture log;
    aws.RandomHouseAdsDb({"orbitguard"}, [this](const og::HouseAdsDb& r) { _found.push_back(r); });
    Settle(aws);
    EXPECT_TRUE(_found.empty());
    EXPECT_TRUE(ErrorLogged(log, "no other app"));
}

TEST_F(AwsComponentTest, AnUnknownPoolLogsWithoutTheReply) {
    _settings.identityPoolId = "ap-northeast-2:not-a-pool";
    auto& aws = Make();
    engine::LogCapture log;
    aws.FindHouseAdsDb([this](const og::HouseAdsDb& r) { _found.push_back(r); });
    Settle(aws);
    EXPECT_TRUE(_found.empty());
    EXPECT_TRUE(ErrorLogged(log, "GetId failed: HTTP 500"));
}

TEST_F(AwsComponentTest, DatabaseFailuresLogAndCallNothing) {
    og::test::HttpTestServer web;
    if (!web.ready()) GTEST_SKIP() << "python3 is needed for the loopback web server";
    const struct {
        std::string path;
        const char* logged;
    } cases[] = {
        {"/status/500", "failed: HTTP 500"},
        {"/json?text=nope", "the reply is not a JSON object"},
        {"/slow?s=3", "imed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        _settings.dynamoDbEndpoint = web.url(c.path);
        auto& aws = Make();
        aws.http().SetLimits({1000, 500, 1u << 20});
        engine::LogCapture log;
        aws.FindHouseAdsDb([this](const og::HouseAdsDb& r) { _found.push_back(r); });
        Settle(aws);
        EXPECT_TRUE(_found.empty());
        EXPECT_TRUE(ErrorLogged(log, c.logged));
    }
}

TEST_F(AwsComponentTest, KeysNeverReachTheLog) {
    engine::LogCapture log;
    auto& aws = Make();
    aws.FindHouseAdsDb([this](const og::HouseAdsDb& r) { _found.push_back(r); });
    Settle(aws);
    ASSERT_EQ(_found.size(), 1u);
    const auto keys = Call({"POST", _moto->base() + "/",
                            {{"Content-Type", "application/x-amz-json-1.1"},
                             {"X-Amz-Target", "AWSCognitoIdentityService.GetCredentialsForIdentity"}},
                            R"({"IdentityId":"x"})"});
    const auto c = nlohmann::json::parse(keys.body)["Credentials"];
    for (const auto& line : log.Lines())
        for (const char* name : {"SecretKey", "SessionToken"})
            EXPECT_EQ(line.text.find(c[name].get<std::string>()), std::string::npos) << line.text;
}

TEST_F(AwsComponentTest, OfflineAtCreationMakesNoRequest) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto& aws = Make();
    EXPECT_FALSE(aws.hasDbContext());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    aws.FindHouseAdsDb([this](const og::HouseAdsDb& r) { _found.push_back(r); });
    EXPECT_EQ(aws.http().pending(), 0u);
    Settle(aws);
    EXPECT_TRUE(_found.empty());
}

namespace {

engine::HttpResponse Iam(const std::string& base, const engine::FormFields& form) {
    engine::SignableRequest signable{"POST", "/",
                                     {{"Content-Type", "application/x-www-form-urlencoded"}, {"Host", base.substr(7)}},
                                     engine::EncodeForm(form)};
    engine::SigV4::Sign(signable, kAnyKeys, {"us-east-1", "iam"}, engine::SigV4::AmzDate(std::time(nullptr)));
    return Call({"POST", base + "/", std::move(signable.headers), std::move(signable.body)});
}

std::string XmlText(const std::string& xml, const std::string& tag) {
    const size_t start = xml.find("<" + tag + ">");
    if (start == std::string::npos) return {};
    const size_t from = start + tag.size() + 2;
    return xml.substr(from, xml.find("</" + tag + ">", from) - from);
}

}  // namespace

// moto checks signatures only when told to, after a few free set-up actions; its Cognito keys
// are not IAM keys, so this proves the signer with an IAM user's own key instead.
TEST(AwsSignatureCheck, ASignedGetItemIsAcceptedAndATamperedOneRefused) {
    og::test::TempDir dir;
    const auto moto = StartMoto(dir, {"INITIAL_NO_AUTH_ACTION_COUNT=5"});
    if (!moto) GTEST_SKIP() << "moto_server is not installed (pip install 'moto[server]'); skipping the emulator tests";
    const std::string base = moto->base();
    ASSERT_TRUE(Iam(base, {{"Action", "CreateUser"}, {"UserName", "game"}, {"Version", "2010-05-08"}}).ok());
    const auto key = Iam(base, {{"Action", "CreateAccessKey"}, {"UserName", "game"}, {"Version", "2010-05-08"}});
    ASSERT_TRUE(key.ok()) << key.body;
    const engine::AwsCredentials user{XmlText(key.body, "AccessKeyId"), XmlText(key.body, "SecretAccessKey"), ""};
    ASSERT_FALSE(user.accessKeyId.empty());
    const char* policy = R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"*","Resource":"*"}]})";
    ASSERT_TRUE(Iam(base, {{"Action", "PutUserPolicy"}, {"UserName", "game"}, {"PolicyName", "all"},
                           {"PolicyDocument", policy}, {"Version", "2010-05-08"}})
                    .ok());
    CreateTable(base, "HouseAds");
    PutItem(base, "HouseAds", AdItem("starfall"));

    const nlohmann::json get = {{"TableName", "HouseAds"}, {"Key", {{"Id", {{"S", "starfall"}}}}}};
    const auto good = Dynamo(base, "GetItem", get, user);
    ASSERT_EQ(good.status, 200) << good.body;
    EXPECT_EQ(og::HouseAdsDb::FromItem(nlohmann::json::parse(good.body)["Item"])->GifPath, "gifs/starfall.gif");

    engine::AwsCredentials wrongSecret = user;
    wrongSecret.secretAccessKey.back() = wrongSecret.secretAccessKey.back() == 'A' ? 'B' : 'A';
    const auto tampered = Dynamo(base, "GetItem", get, wrongSecret);
    EXPECT_EQ(tampered.status, 403);
    EXPECT_NE(tampered.body.find("SignatureDoesNotMatch"), std::string::npos) << tampered.body;

    engine::SignableRequest signable{"POST", "/",
                                     {{"Content-Type", "application/x-amz-json-1.0"},
                                      {"Host", base.substr(7)},
                                      {"X-Amz-Target", "DynamoDB_20120810.GetItem"}},
                                     get.dump()};
    engine::SigV4::Sign(signable, user, {kRegion, "dynamodb"}, engine::SigV4::AmzDate(std::time(nullptr)));
    signable.body[signable.body.find("starfall")] = 'S';  // changed after signing
    const auto changed = Call({"POST", base + "/", signable.headers, signable.body});
    EXPECT_EQ(changed.status, 403) << changed.body;
}
