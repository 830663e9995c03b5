// The house-ads reads. The request chain runs against local emulators: Cognito Identity from
// moto_server, DynamoDB from dynalite and from moto. Failures that no emulator gives come
// from the loopback test server standing in for both services.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/net/UrlEncoding.h"
#include "engine/runtime/Runtime.h"
#include "services/AwsComponent.h"
#include "support/HouseAdsEmulator.h"
#include "support/HttpTestServer.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

using og::test::kAnyKeys;
using og::test::kEmulatorRegion;

// A substring match on Error lines only; the capture must have been made before the code that
// logs.
bool ErrorLogged(const engine::LogCapture& log, std::string_view part) {
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

// A runtime with one AwsComponent made from `settings`, for an app whose key is "orbitguard".
class HouseAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last part of this identifier is the app key, which the component leaves out when it
        // picks an app to show.
        engine::Application::SetIdentity("com.example.orbitguard", "1.0");
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
        _settings = og::AwsSettings::Get();
        _settings.region = kEmulatorRegion;
        // Only the joined text is checked, so this address serves as a prefix for GetUrl and needs
        // no server.
        _settings.houseAdsBucketUrl = "http://127.0.0.1:1/bucket/";
    }

    // The settings are installed right before the component is made, so a test must finish
    // changing _settings before it calls this.
    og::AwsComponent& Make() {
        og::AwsSettings::Set(_settings);
        return _runtime.CreateObject("GameMgr").AddComponent<og::AwsComponent>();
    }
    // Steps until the component has nothing in flight.
    void Settle(og::AwsComponent& aws) {
        // The loop steps at least once even with nothing in flight, then sleeps briefly so the
        // servers get real time. It gives up quietly after 15 s, and the test's own checks have to
        // notice.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        do {
            _runtime.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (aws.http().pending() > 0 && std::chrono::steady_clock::now() < limit);
    }
    og::HouseAdsDbCallback Collect() {
        return [this](const og::HouseAdsDb& r) { _found.push_back(r); };
    }

    og::AwsSettings _settings;
    engine::Runtime _runtime;
    std::vector<og::HouseAdsDb> _found;
};

// The emulators, each started on first use and kept for the rest of the test program.
struct Emulators {
    // Declared first and so destroyed last: the folder handed to the servers outlives them.
    og::test::TempDir dir;
    // A null pointer alone can't tell "not started yet" from "could not start"; the flags can, so
    // a missing emulator is tried once and not again by each test.
    bool motoTried = false, dynaliteTried = false;
    std::unique_ptr<og::test::LocalServer> moto, dynalite;
    std::string poolId;
};

// The local static is built on the first call and destroyed at program exit, which is also when
// the servers it owns go.
Emulators& Shared() {
    static Emulators emulators;
    return emulators;
}

// This app and a single other one: with this app left out, the random pick can only be starfall,
// which makes the result predictable.
const std::vector<std::string> kApps{"orbitguard", "starfall"};

std::vector<nlohmann::json> Ads() {
    return {og::test::AdItem("starfall", "gifs/starfall.gif"), og::test::AdItem("orbitguard", "gifs/orbitguard.gif")};
}

// moto with an identity pool and the house-ads tables; null when it is missing.
const og::test::LocalServer* Moto() {
    Emulators& e = Shared();
    if (!e.motoTried) {
        e.motoTried = true;
        e.moto = og::test::StartMoto(e.dir);
        if (e.moto) {
            e.poolId = og::test::CreateIdentityPool(e.moto->base());
            // The seeding happens once and the tests share the tables, so a test that changed them
            // would affect those after it.
            og::test::SeedHouseAds(e.moto->base(), kApps, Ads());
        }
    }
    return e.moto.get();
}

// dynalite with the house-ads tables; null when it is missing.
const og::test::LocalServer* Dynalite() {
    Emulators& e = Shared();
    if (!e.dynaliteTried) {
        e.dynaliteTried = true;
        e.dynalite = og::test::StartDynalite(e.dir);
        // No identity pool is made here, because dynalite offers DynamoDB only; identities and
        // keys come from moto in both variants.
        if (e.dynalite) og::test::SeedHouseAds(e.dynalite->base(), kApps, Ads());
    }
    return e.dynalite.get();
}

// Cognito from moto; DynamoDB from the emulator the parameter names.
class HouseAdsChainTest : public HouseAdsTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        // The base SetUp fills _settings from the current ones, so it must run before the
        // endpoints are set below.
        HouseAdsTest::SetUp();
        const og::test::LocalServer* moto = Moto();
        if (!moto) GTEST_SKIP() << og::test::kNoMoto;
        // For "moto" one server plays both services; for "dynalite" the keys come from one server
        // and are used at the other.
        const og::test::LocalServer* db = GetParam() == "dynalite" ? Dynalite() : moto;
        if (!db) GTEST_SKIP() << og::test::kNoDynalite;
        // A missing emulator skips the test, but a moto that runs without giving a pool id is a
        // failure.
        ASSERT_FALSE(Shared().poolId.empty());
        _settings.identityPoolId = Shared().poolId;
        _settings.cognitoEndpoint = moto->base() + "/";
        _settings.dynamoDbEndpoint = db->base() + "/";
    }
};

}  // namespace

TEST_P(HouseAdsChainTest, TheChainGivesTheOtherAppsRecord) {
    auto& aws = Make();
    ASSERT_TRUE(aws.hasDbContext());
    // Each call is its own pair of reads.
    for (int i = 0; i < 3; ++i) aws.FindHouseAdsDb(Collect());
    Settle(aws);
    ASSERT_EQ(_found.size(), 3u);
    for (const auto& r : _found) {
        EXPECT_EQ(r.Id, "starfall");
        EXPECT_EQ(r.AosUrl, "https://play.example.com/starfall");
        EXPECT_EQ(r.IosUrl, "https://apps.example.com/starfall");
        EXPECT_EQ(og::AwsComponent::GetUrl(r.GifPath), "http://127.0.0.1:1/bucket/gifs/starfall.gif");
    }
}

TEST_P(HouseAdsChainTest, AMissingRecordLogsAndCallsNothing) {
    auto& aws = Make();
    engine::LogCapture log;
    // This app is left out, so the pick is sure to be "ghost", which was not seeded. The read
    // succeeds but finds no item, and that is logged as an error instead of passing an empty
    // record on.
    aws.RandomHouseAdsDb({"ghost", "orbitguard"}, Collect());
    Settle(aws);
    EXPECT_TRUE(_found.empty());
    EXPECT_TRUE(ErrorLogged(log, "HouseAds record \"ghost\" does not exist"));
}

TEST_P(HouseAdsChainTest, KeysNeverReachTheLog) {
    // The capture starts before the component is made, so anything logged during its creation is
    // searched too.
    engine::LogCapture log;
    auto& aws = Make();
    aws.FindHouseAdsDb(Collect());
    Settle(aws);
    // One record found means the chain ran to its end and so did receive keys; without this the
    // search below could pass on a run that got none.
    ASSERT_EQ(_found.size(), 1u);
    // Asks moto directly for keys to learn the text to look for. The identity differs from the
    // component's, so the search means something only as long as moto hands out the same keys to
    // both.
    const auto keys = og::test::Call({"POST",
                                      Moto()->base() + "/",
                                      {{"Content-Type", "application/x-amz-json-1.1"},
                                       {"X-Amz-Target", "AWSCognitoIdentityService.GetCredentialsForIdentity"}},
                                      R"({"IdentityId":"x"})"});
    const auto c = nlohmann::json::parse(keys.body)["Credentials"];
    for (const auto& line : log.Lines())
        for (const char* name : {"SecretKey", "SessionToken"})
            EXPECT_EQ(line.text.find(c[name].get<std::string>()), std::string::npos) << line.text;
}

// Runs the chain tests once per database emulator; the parameter doubles as the test's suffix.
INSTANTIATE_TEST_SUITE_P(DynamoDb, HouseAdsChainTest, ::testing::Values("dynalite", "moto"),
                         [](const auto& emulator) { return emulator.param; });

TEST_F(HouseAdsTest, AnUnknownPoolLogsWithoutTheReply) {
    const og::test::LocalServer* moto = Moto();
    if (!moto) GTEST_SKIP() << og::test::kNoMoto;
    _settings.identityPoolId = "ap-northeast-2:not-a-pool";
    // Both services point at moto, but the chain stops at its first call, GetId, so the database
    // is not reached.
    _settings.cognitoEndpoint = _settings.dynamoDbEndpoint = moto->base() + "/";
    auto& aws = Make();
    engine::LogCapture log;
    aws.FindHouseAdsDb(Collect());
    Settle(aws);
    EXPECT_TRUE(_found.empty());
    EXPECT_TRUE(ErrorLogged(log, "GetId failed: HTTP 500"));
}

TEST_F(HouseAdsTest, OnlyThisAppListedShowsNothing) {
    auto& aws = Make();
    engine::LogCapture log;
    aws.RandomHouseAdsDb({"orbitguard"}, Collect());
    // With this app left out the list is empty, so the call gives up at once; nothing is pending
    // even before the first frame.
    EXPECT_EQ(aws.http().pending(), 0u);
    Settle(aws);
    EXPECT_TRUE(_found.empty());
    EXPECT_TRUE(ErrorLogged(log, "no other app"));
}

// Reachability counts at the moment the component is made: coming online afterwards doesn't give
// it a database context, and its reads stay without effect.
TEST_F(HouseAdsTest, OfflineAtCreationMakesNoRequest) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto& aws = Make();
    EXPECT_FALSE(aws.hasDbContext());
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalAreaNetwork);
    aws.FindHouseAdsDb(Collect());
    EXPECT_EQ(aws.http().pending(), 0u);
    Settle(aws);
    EXPECT_TRUE(_found.empty());
}

// Every failure of either service, on either read, logs and never calls back. The test
// server answers each address with one fixed reply, so a good Cognito stand-in gives both
// an identity and keys in one body, and a database reply serves both reads.
TEST_F(HouseAdsTest, FailuresOfEitherServiceLogAndCallNothing) {
    og::test::HttpTestServer web;
    if (!web.ready()) GTEST_SKIP() << "python3 is needed for the loopback web server";
    const std::string secret = "fake-secret-key", token = "fake-session-token";
    // GetId takes IdentityId from this body and GetCredentialsForIdentity takes Credentials, so
    // one fixed reply gets the chain past both calls.
    const nlohmann::json cognito = {
        {"IdentityId", "ap-northeast-2:fake"},
        {"Credentials", {{"AccessKeyId", "AKIDFAKE"}, {"SecretKey", secret}, {"SessionToken", token}}}};
    // The text travels in a query string, so its quotes, braces and ampersands must be encoded to
    // come back unchanged.
    const auto reply = [&](const std::string& text) { return web.url("/json?text=" + engine::PercentEncode(text)); };
    const std::string goodCognito = reply(cognito.dump());
    // S and L are DynamoDB's type tags for a string and a list. This is a valid group record
    // naming starfall, so the first read passes and the second read, given the same body, is the
    // one that fails.
    const std::string group = R"({"Item":{"Id":{"S":"list"},"Apps":{"L":[{"S":"starfall"}]}}})";
    // The cases follow the chain: GetId, the keys, the group record, then the app record. The
    // logged part "imed out" leaves off its first letter so that either capitalisation matches.
    const struct {
        std::string cognito, db;
        bool secondReadOnly;  // RandomHouseAdsDb({"starfall"}) instead of FindHouseAdsDb
        std::string logged;
    } cases[] = {
        {web.url("/status/400"), goodCognito, false, "GetId failed: HTTP 400"},
        {web.url("/slow?s=3"), goodCognito, false, "imed out"},
        {reply("nope"), goodCognito, false, "GetId reply is not a JSON object"},
        {reply("{}"), goodCognito, false, "GetId reply has no IdentityId"},
        {reply(R"({"IdentityId":"x"})"), goodCognito, false, "GetCredentialsForIdentity reply has no keys"},
        {goodCognito, web.url("/status/500"), false, "reading HouseAdsGrp record \"list\" failed: HTTP 500"},
        {goodCognito, web.url("/slow?s=3"), false, "imed out"},
        {goodCognito, reply("nope"), false, "reading HouseAdsGrp record \"list\": the reply is not a JSON object"},
        {goodCognito, reply("[1, 2]"), false, "reading HouseAdsGrp record \"list\": the reply is not a JSON object"},
        {goodCognito, reply("{}"), false, "HouseAdsGrp record \"list\" does not exist"},
        {goodCognito, reply(R"({"Item":{"Id":{"S":"list"},"Apps":{"S":"starfall"}}})"), false,
         "HouseAdsGrp record \"list\" has the wrong shape"},
        // The group reads fine; the same reply as the app's record lacks its links.
        {goodCognito, reply(group), false, "HouseAds record \"starfall\" has the wrong shape"},
        {goodCognito, web.url("/status/500"), true, "reading HouseAds record \"starfall\" failed: HTTP 500"},
        {goodCognito, web.url("/slow?s=3"), true, "reading HouseAds record \"starfall\" failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged + " from " + c.cognito + " / " + c.db);
        _settings.cognitoEndpoint = c.cognito;
        _settings.dynamoDbEndpoint = c.db;
        // Endpoints are set through the settings a component is made from, so each case needs a
        // new one; those of earlier cases stay in the runtime with their requests finished.
        auto& aws = Make();
        // Short limits make the slow pages, asked to wait with s=3, end as failures instead of
        // replies.
        aws.http().SetLimits({1000, 500, 1u << 20});
        engine::LogCapture log;
        if (c.secondReadOnly)
            aws.RandomHouseAdsDb({"starfall"}, Collect());
        else
            aws.FindHouseAdsDb(Collect());
        Settle(aws);
        EXPECT_TRUE(_found.empty());
        EXPECT_TRUE(ErrorLogged(log, c.logged));
        // The keys must stay out of the log on failures as well, including those reported after
        // they were received.
        for (const auto& line : log.Lines())
            for (const std::string& key : {secret, token})
                EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    }
}

namespace {

engine::HttpResponse Iam(const std::string& base, const engine::FormFields& form) {
    engine::SignableRequest signable{"POST",
                                     "/",
                                     {{"Content-Type", "application/x-www-form-urlencoded"}, {"Host", base.substr(7)}},
                                     engine::EncodeForm(form)};
    // IAM is a global service whose requests are signed for us-east-1, whatever region the tables
    // use.
    engine::SigV4::Sign(signable, kAnyKeys, {"us-east-1", "iam"}, engine::SigV4::AmzDate(std::time(nullptr)));
    return og::test::Call({"POST", base + "/", std::move(signable.headers), std::move(signable.body)});
}

// Gives the text of the first element with this tag, or an empty string when it is absent. The 2
// skips the angle brackets: for "AccessKeyId", 11 characters, the text starts 13 after the match.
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
    // The free actions match the five set-up calls below: CreateUser, CreateAccessKey,
    // PutUserPolicy, CreateTable and PutItem. The first GetItem is then the first request to be
    // checked, so another set-up call added here needs a higher count.
    const auto moto = og::test::StartMoto(dir, {"INITIAL_NO_AUTH_ACTION_COUNT=5"});
    if (!moto) GTEST_SKIP() << og::test::kNoMoto;
    const std::string base = moto->base();
    ASSERT_TRUE(Iam(base, {{"Action", "CreateUser"}, {"UserName", "game"}, {"Version", "2010-05-08"}}).ok());
    const auto key = Iam(base, {{"Action", "CreateAccessKey"}, {"UserName", "game"}, {"Version", "2010-05-08"}});
    ASSERT_TRUE(key.ok()) << key.body;
    // The session token is empty because a user's long-term key has none; tokens belong to
    // temporary keys.
    const engine::AwsCredentials user{XmlText(key.body, "AccessKeyId"), XmlText(key.body, "SecretAccessKey"), ""};
    ASSERT_FALSE(user.accessKeyId.empty());
    // Everything is allowed, so a refusal further down can come only from the signature and not
    // from a missing permission.
    const char* policy = R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"*","Resource":"*"}]})";
    ASSERT_TRUE(Iam(base, {{"Action", "PutUserPolicy"},
                           {"UserName", "game"},
                           {"PolicyName", "all"},
                           {"PolicyDocument", policy},
                           {"Version", "2010-05-08"}})
                    .ok());
    og::test::CreateTable(base, "HouseAds");
    og::test::PutItem(base, "HouseAds", og::test::AdItem("starfall", "gifs/starfall.gif"));

    const nlohmann::json get = {{"TableName", "HouseAds"}, {"Key", {{"Id", {{"S", "starfall"}}}}}};
    const auto good = og::test::Dynamo(base, "GetItem", get, user);
    // This must pass first: it shows that the signer and the key are good, which gives the two
    // refusals below their meaning.
    ASSERT_EQ(good.status, 200) << good.body;
    EXPECT_EQ(og::HouseAdsDb::FromItem(nlohmann::json::parse(good.body)["Item"])->GifPath, "gifs/starfall.gif");

    engine::AwsCredentials wrongSecret = user;
    // Swaps just the last character, choosing B when it is already A, so the secret differs from
    // the real one in each case while its length stays the same.
    wrongSecret.secretAccessKey.back() = wrongSecret.secretAccessKey.back() == 'A' ? 'B' : 'A';
    const auto tampered = og::test::Dynamo(base, "GetItem", get, wrongSecret);
    EXPECT_EQ(tampered.status, 403);
    EXPECT_NE(tampered.body.find("SignatureDoesNotMatch"), std::string::npos) << tampered.body;

    // Built by hand because the body has to change between signing and sending, which the Dynamo
    // helper leaves no room for.
    engine::SignableRequest signable{"POST",
                                     "/",
                                     {{"Content-Type", "application/x-amz-json-1.0"},
                                      {"Host", base.substr(7)},
                                      {"X-Amz-Target", "DynamoDB_20120810.GetItem"}},
                                     get.dump()};
    engine::SigV4::Sign(signable, user, {kEmulatorRegion, "dynamodb"}, engine::SigV4::AmzDate(std::time(nullptr)));
    // "starfall" becomes "Starfall": still valid JSON of the same length, so only the body's hash,
    // which the signature covers, no longer fits.
    signable.body[signable.body.find("starfall")] = 'S';  // changed after signing
    const auto changed = og::test::Call({"POST", base + "/", signable.headers, signable.body});
    EXPECT_EQ(changed.status, 403) << changed.body;
}
