#pragma once
// Reads the house-ads records: an anonymous Cognito identity gives temporary keys, with which
// two DynamoDB GetItem calls are signed. Everything runs through the engine's web client, so
// callbacks come on the main thread in the frame step. Keys are kept in memory only and
// never logged.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"
#include "engine/net/SigV4.h"
#include "services/AwsSettings.h"
#include "services/HouseAdsDb.h"

namespace og {

class AwsComponent final : public engine::Component {
public:
    // Picks an app other than this one and calls `cb` once with its record; on any failure
    // logs and never calls.
    void FindHouseAdsDb(HouseAdsDbCallback cb);
    void RandomHouseAdsDb(std::vector<std::string> apps, HouseAdsDbCallback cb);
    // The bucket's base address followed by `url`.
    static std::string GetUrl(const std::string& url);

    // False when the device was offline at creation: no request is ever made then.
    bool hasDbContext() const { return _dbContext; }
    engine::HttpClient& http() { return _http; }

protected:
    void Awake() override;

private:
    using ItemCallback = std::function<void(const nlohmann::json& item)>;
    using Then = std::function<void()>;

    void WithCredentials(Then then);
    void CognitoCall(const std::string& operation, const nlohmann::json& body,
                     std::function<void(const nlohmann::json&, const std::string& date)> then);
    void GetItem(const std::string& table, const std::string& key, ItemCallback then);

    AwsSettings _settings;
    engine::AwsCredentials _credentials;
    double _credentialsExpire = 0.0;  // on the game clock, Unix seconds
    double _serverOffset = 0.0;       // the cloud's clock minus the game clock, in seconds
    bool _dbContext = false;
    engine::HttpClient _http;
};

}  // namespace og
