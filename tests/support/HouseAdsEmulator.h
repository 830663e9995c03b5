#pragma once
// Local emulators of the house-ads cloud, each on 127.0.0.1 and a free port, started by its
// own pid and stopped with the test: moto_server (pip) for Cognito Identity and DynamoDB,
// dynalite (npm) for DynamoDB, s3rver (npm) for the bucket; the npm ones are installed by
// scripts/emulators.sh under the build folder. Tables are filled through signed calls like
// the real service's.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/SigV4.h"
#include "engine/runtime/Runtime.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace og::test {

inline constexpr const char* kEmulatorRegion = "ap-northeast-2";
inline const engine::AwsCredentials kAnyKeys{"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", ""};

inline constexpr const char* kNoMoto =
    "moto_server is not installed (pip install 'moto[server]'; it is not in Debian's packages): "
    "skipping the Cognito emulator tests";
inline constexpr const char* kNoDynalite =
    "dynalite is not installed (scripts/emulators.sh installs it when node and npm are there): "
    "skipping the DynamoDB emulator tests";
inline constexpr const char* kNoS3rver =
    "s3rver is not installed (scripts/emulators.sh installs it when node and npm are there): "
    "skipping the S3 emulator tests";

// Sends one request and waits for its reply, pumping the client directly; for the live
// runtime, or for one of its own when none is live (requests are counted per runtime).
inline engine::HttpResponse Call(engine::HttpRequest request) {
    std::optional<engine::Runtime> own;
    if (!engine::Runtime::Current()) own.emplace();
    engine::HttpClient client;
    std::optional<engine::HttpResponse> got;
    client.Send(std::move(request), [&](const engine::HttpResponse& r) { got = r; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!got && std::chrono::steady_clock::now() < limit) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got.value_or(engine::HttpResponse{0, {}, "no reply", {}});
}

// A signed JSON call of `service` (target "Prefix.Operation") to `base`.
inline engine::HttpResponse AwsCall(const std::string& base, const std::string& service, const std::string& target,
                                    const std::string& contentType, const std::string& body,
                                    const engine::AwsCredentials& keys = kAnyKeys) {
    engine::SignableRequest signable{
        "POST", "/", {{"Content-Type", contentType}, {"Host", base.substr(7)}, {"X-Amz-Target", target}}, body};
    engine::SigV4::Sign(signable, keys, {kEmulatorRegion, service}, engine::SigV4::AmzDate(std::time(nullptr)));
    return Call({"POST", base + "/", std::move(signable.headers), std::move(signable.body)});
}

inline engine::HttpResponse Dynamo(const std::string& base, const std::string& operation, const nlohmann::json& body,
                                   const engine::AwsCredentials& keys = kAnyKeys) {
    return AwsCall(base, "dynamodb", "DynamoDB_20120810." + operation, "application/x-amz-json-1.0", body.dump(), keys);
}

inline void CreateTable(const std::string& base, const std::string& name) {
    const auto r = Dynamo(base, "CreateTable",
                          {{"TableName", name},
                           {"KeySchema", {{{"AttributeName", "Id"}, {"KeyType", "HASH"}}}},
                           {"AttributeDefinitions", {{{"AttributeName", "Id"}, {"AttributeType", "S"}}}},
                           {"BillingMode", "PAY_PER_REQUEST"}});
    ASSERT_TRUE(r.ok()) << r.Describe() << " " << r.body;
}

inline void PutItem(const std::string& base, const std::string& table, const nlohmann::json& item) {
    const auto r = Dynamo(base, "PutItem", {{"TableName", table}, {"Item", item}});
    ASSERT_TRUE(r.ok()) << r.Describe() << " " << r.body;
}

// The "HouseAds" record of app `id`; its GIF at `gifPath` below the bucket.
inline nlohmann::json AdItem(const std::string& id, const std::string& gifPath = "") {
    return {{"Id", {{"S", id}}},
            {"AosUrl", {{"S", "https://play.example.com/" + id}}},
            {"IosUrl", {{"S", "https://apps.example.com/" + id}}},
            {"GifPath", {{"S", gifPath.empty() ? "gifs/" + id + ".gif" : gifPath}}}};
}

// The "HouseAdsGrp" record "list" naming `apps`.
inline nlohmann::json AppList(const std::vector<std::string>& apps) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& app : apps) list.push_back({{"S", app}});
    return {{"Id", {{"S", "list"}}}, {"Apps", {{"L", list}}}};
}

// Null when moto_server is not installed or does not come up.
inline std::unique_ptr<LocalServer> StartMoto(const TempDir& dir, std::vector<std::string> env = {}) {
    const std::string moto = FindProgram("moto_server");
    if (moto.empty()) return nullptr;
    const int port = FreeLoopbackPort();
    auto server =
        std::make_unique<LocalServer>(std::vector<std::string>{moto, "-H", "127.0.0.1", "-p", std::to_string(port)},
                                      port, dir.path() / "moto.txt", std::move(env));
    if (!server->ready()) return nullptr;
    return server;
}

// A new identity pool with unauthenticated identities; "" when refused.
inline std::string CreateIdentityPool(const std::string& base) {
    const auto pool =
        AwsCall(base, "cognito-identity", "AWSCognitoIdentityService.CreateIdentityPool", "application/x-amz-json-1.1",
                R"({"IdentityPoolName":"orbit_guard","AllowUnauthenticatedIdentities":true})");
    return nlohmann::json::parse(pool.body, nullptr, false).value("IdentityPoolId", "");
}

// Creates the anonymous identity pool and both tables; returns the pool's id ("" on failure).
inline std::string CreateHouseAdsCloud(const std::string& base) {
    const std::string pool = CreateIdentityPool(base);
    CreateTable(base, "HouseAdsGrp");
    CreateTable(base, "HouseAds");
    return pool;
}

// Both house-ads tables, the group "list" naming `apps`, and the records `ads`.
inline void SeedHouseAds(const std::string& base, const std::vector<std::string>& apps,
                         const std::vector<nlohmann::json>& ads) {
    CreateTable(base, "HouseAdsGrp");
    CreateTable(base, "HouseAds");
    PutItem(base, "HouseAdsGrp", AppList(apps));
    for (const nlohmann::json& ad : ads) PutItem(base, "HouseAds", ad);
}

// The installed script of an npm emulator, or empty when it or node is missing.
inline std::filesystem::path NpmEmulator(const std::string& script) {
    const auto path = std::filesystem::path(ORBITGUARD_BINARY).parent_path() / "emulators/node_modules" / script;
    if (FindProgram("node").empty() || !std::filesystem::exists(path)) return {};
    return path;
}

inline std::unique_ptr<LocalServer> StartNpmEmulator(const std::string& script, std::vector<std::string> args,
                                                     const std::filesystem::path& log) {
    const auto path = NpmEmulator(script);
    if (path.empty()) return nullptr;
    const int port = FreeLoopbackPort();
    std::vector<std::string> command{FindProgram("node"), path.string()};
    command.insert(command.end(), args.begin(), args.end());
    command.insert(command.end(), {"--port", std::to_string(port)});
    auto server = std::make_unique<LocalServer>(std::move(command), port, log);
    if (!server->ready()) return nullptr;
    return server;
}

// In memory; tables are ACTIVE at once, so a write may follow CreateTable straight away.
inline std::unique_ptr<LocalServer> StartDynalite(const TempDir& dir) {
    return StartNpmEmulator("dynalite/cli.js", {"--host", "127.0.0.1", "--createTableMs", "0"},
                            dir.path() / "dynalite.txt");
}

// Serves the bucket `bucket` from a folder under `dir`; objects are public.
inline std::unique_ptr<LocalServer> StartS3rver(const TempDir& dir, const std::string& bucket) {
    std::filesystem::create_directories(dir.path() / "s3");
    return StartNpmEmulator("s3rver/bin/s3rver.js",
                            {"-d", (dir.path() / "s3").string(), "-a", "127.0.0.1", "--configure-bucket", bucket},
                            dir.path() / "s3rver.txt");
}

}  // namespace og::test
