#include "services/AwsComponent.h"

#include <chrono>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace og {

namespace {

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "host[:port]" of an address, as the Host header carries it.
std::string HostOf(const std::string& url) {
    const size_t start = url.find("://") + 3;
    return url.substr(start, url.find('/', start) - start);
}

// The failure of a call, without its body: a credentials reply must never reach the log.
std::string Failure(const engine::HttpResponse& response) {
    if (!response.transportOk()) return response.error;
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    const auto type = body.is_object() ? body.find("__type") : body.end();
    std::string text = "HTTP " + std::to_string(response.status);
    if (type != body.end() && type->is_string()) text += " " + type->get<std::string>();
    return text;
}

void LogError(const std::string& what) { engine::Log::Error("AwsComponent: " + what); }

}  // namespace

void AwsComponent::Awake() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    try {
        _settings = AwsSettings::Get();
    } catch (const AwsSettingsError& e) {
        LogError(e.what());
        return;
    }
    _dbContext = true;
}

std::string AwsComponent::GetUrl(const std::string& url) { return AwsSettings::Get().houseAdsBucketUrl + url; }

void AwsComponent::FindHouseAdsDb(HouseAdsDbCallback cb) {
    if (!_dbContext) {
        LogError("offline at start-up; no house ad");
        return;
    }
    GetItem("HouseAdsGrp", "list", [this, cb = std::move(cb)](const nlohmann::json& item) {
        auto group = HouseAdsGrpDb::FromItem(item);
        if (!group) {
            LogError("HouseAdsGrp record \"list\" has the wrong shape");
            return;
        }
        RandomHouseAdsDb(std::move(group->Apps), cb);
    });
}

void AwsComponent::RandomHouseAdsDb(std::vector<std::string> apps, HouseAdsDbCallback cb) {
    if (!_dbContext) return;
    const std::string& identifier = engine::Application::identifier();
    const size_t first = identifier.find('.');
    const size_t second = identifier.find('.', first + 1);
    const std::string self = identifier.substr(second + 1, identifier.find('.', second + 1) - second - 1);
    std::erase(apps, self);
    if (apps.empty()) {
        LogError("no other app to advertise");
        return;
    }
    const std::string key = apps[engine::Random::Global().Range(0, static_cast<int>(apps.size()))];
    GetItem("HouseAds", key, [cb = std::move(cb), key](const nlohmann::json& item) {
        const auto record = HouseAdsDb::FromItem(item);
        if (!record) {
            LogError("HouseAds record \"" + key + "\" has the wrong shape");
            return;
        }
        if (cb) cb(*record);
    });
}

void AwsComponent::CognitoCall(const std::string& operation, const nlohmann::json& body,
                               std::function<void(const nlohmann::json&)> then) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = _settings.cognitoEndpoint;
    request.headers = {{"Content-Type", "application/x-amz-json-1.1"},
                       {"X-Amz-Target", "AWSCognitoIdentityService." + operation}};
    request.body = body.dump();
    _http.Send(std::move(request), [operation, then = std::move(then)](const engine::HttpResponse& response) {
        if (!response.ok()) {
            LogError(operation + " failed: " + Failure(response));
            return;
        }
        const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
        if (!reply.is_object()) {
            LogError(operation + " reply is not a JSON object");
            return;
        }
        then(reply);
    });
}

void AwsComponent::WithCredentials(Then then) {
    // Temporary keys are reused until a minute before they run out.
    if (!_credentials.accessKeyId.empty() && NowSeconds() < _credentialsExpire - 60.0) {
        then();
        return;
    }
    CognitoCall("GetId", {{"IdentityPoolId", _settings.identityPoolId}},
                [this, then = std::move(then)](const nlohmann::json& reply) mutable {
        const auto id = reply.find("IdentityId");
        if (id == reply.end() || !id->is_string()) {
            LogError("GetId reply has no IdentityId");
            return;
        }
        CognitoCall("GetCredentialsForIdentity", {{"IdentityId", *id}},
                    [this, then = std::move(then)](const nlohmann::json& credentials) {
            const auto c = credentials.find("Credentials");
            const auto text = [&](const char* name) {
                return c != credentials.end() && c->is_object() && c->contains(name) && (*c)[name].is_string()
                           ? (*c)[name].get<std::string>()
                           : std::string();
            };
            engine::AwsCredentials keys{text("AccessKeyId"), text("SecretKey"), text("SessionToken")};
            if (keys.accessKeyId.empty() || keys.secretAccessKey.empty()) {
                LogError("GetCredentialsForIdentity reply has no keys");
                return;
            }
            _credentials = std::move(keys);
            const auto expiration = c->find("Expiration");
            _credentialsExpire = expiration != c->end() && expiration->is_number() ? expiration->get<double>() : 0.0;
            then();
        });
    });
}

void AwsComponent::GetItem(const std::string& table, const std::string& key, ItemCallback then) {
    WithCredentials([this, table, key, then = std::move(then)] {
        engine::SignableRequest signable{"POST",
                                         "/",
                                         {{"Content-Type", "application/x-amz-json-1.0"},
                                          {"Host", HostOf(_settings.dynamoDbEndpoint)},
                                          {"X-Amz-Target", "DynamoDB_20120810.GetItem"}},
                                         nlohmann::json{{"TableName", table}, {"Key", {{"Id", {{"S", key}}}}}}.dump()};
        engine::SigV4::Sign(signable, _credentials, {_settings.region, "dynamodb"},
                            engine::SigV4::AmzDate(static_cast<long long>(NowSeconds())));
        engine::HttpRequest request{"POST", _settings.dynamoDbEndpoint, std::move(signable.headers),
                                    std::move(signable.body)};
        _http.Send(std::move(request), [table, key, then](const engine::HttpResponse& response) {
            const std::string what = table + " record \"" + key + "\"";
            if (!response.ok()) {
                LogError("reading " + what + " failed: " + Failure(response));
                return;
            }
            const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
            if (!reply.is_object()) {
                LogError("reading " + what + ": the reply is not a JSON object");
                return;
            }
            const auto item = reply.find("Item");
            if (item == reply.end() || !item->is_object()) {
                LogError(what + " does not exist");
                return;
            }
            then(*item);
        });
    });
}

}  // namespace og
