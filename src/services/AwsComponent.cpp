/*
 * Fetches one advertising record in a chain of web calls, each started from the reply to the one
 * before. FindHouseAdsDb reads the list of apps, RandomHouseAdsDb picks one and reads its record,
 * and both go through GetItem, which first gets keys from WithCredentials and then signs its
 * request. The keys, their expiry and the clock offset are shared between these calls, so the
 * second read can reuse what the first obtained. A step that fails logs its reason and ends the
 * chain without calling back.
 */
#include "services/AwsComponent.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include "engine/app/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"

namespace og {

namespace {

double Seconds(engine::GameClock::TimePoint at) { return std::chrono::duration<double>(at.time_since_epoch()).count(); }

double GameNow() { return Seconds(engine::GameClock::Now()); }

// The text of an element of an XML error body ("<Message>...</Message>"); empty when absent.
std::string XmlElement(const std::string& body, const std::string& name) {
    const size_t open = body.find("<" + name + ">");
    if (open == std::string::npos) return {};
    // The 2 counts the "<" and ">" around the name. In "<Code>Denied</Code>" the tag opens at 0,
    // the text starts at 0 + 4 + 2 = 6 and the closing tag is at 12, which leaves six characters.
    const size_t start = open + name.size() + 2;
    const size_t close = body.find("</" + name + ">", start);
    return close == std::string::npos ? std::string() : body.substr(start, close - start);
}

// "host[:port]" of an address, as the Host header carries it.
std::string HostOf(const std::string& url) {
    // The address must contain "://", as web addresses do. When no "/" follows the host, find
    // gives npos; the length is then far too large and substr cuts it at the end of the string.
    const size_t start = url.find("://") + 3;
    return url.substr(start, url.find('/', start) - start);
}

// The failure of a call: its status with the error's type and message, from a JSON body
// ("__type", "message") or an XML one (<Code>, <Message>). Only error replies get here, so
// no credentials reach the log.
std::string Failure(const engine::HttpResponse& response) {
    // Without a completed exchange there is no status or body to read, just the client's own error
    // text.
    if (!response.transportOk()) return response.error;
    std::string type;
    std::string message;
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    // A body that is not JSON parses to a discarded value, so it falls through to the XML reading.
    if (body.is_object()) {
        const auto text = [&](std::initializer_list<const char*> names) {
            for (const char* name : names)
                if (const auto found = body.find(name); found != body.end() && found->is_string())
                    return found->get<std::string>();
            return std::string();
        };
        type = text({"__type"});
        message = text({"message", "Message"});
    } else {
        type = XmlElement(response.body, "Code");
        message = XmlElement(response.body, "Message");
    }
    std::string out = "HTTP " + std::to_string(response.status);
    if (!type.empty()) out += " " + type;
    if (!message.empty()) out += ": " + message;
    return out;
}

// Every failure here leaves the lobby without a house ad.
void LogError(const std::string& what) {
    engine::Log::Error("AwsComponent: " + what);
    engine::Trace::Emit("house_ad", {{"event", "failed"}, {"reason", what}});
}

}  // namespace

// Decides once whether this component may make requests. Offline, or with settings that cannot be
// read, _dbContext stays false, and coming online later does not change it. The settings are
// copied, so the requests keep using these values if the shared ones are replaced.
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
    // Takes the third dotted part of the identifier as this app's name in the list. In
    // "com.studio.game.beta" the dots are at 3, 10 and 15, so 15 - 10 - 1 = 4 characters from 11
    // give "game". Without a third dot the length is cut at the end, and "com.studio.game" gives
    // "game" too.
    const std::string& identifier = engine::Application::identifier();
    const size_t first = identifier.find('.');
    const size_t second = identifier.find('.', first + 1);
    const std::string self = identifier.substr(second + 1, identifier.find('.', second + 1) - second - 1);
    // Removes each entry equal to this app's name, so a duplicate cannot bring it back. The list
    // may be empty afterwards, which has to be caught before an index is drawn.
    std::erase(apps, self);
    if (apps.empty()) {
        LogError("no other app to advertise");
        return;
    }
    // Needs Range to leave out its upper bound: three apps must give an index from 0 to 2. An app
    // listed twice is twice as likely to be picked.
    const std::string key = apps[runtime().random().Range(0, static_cast<int>(apps.size()))];
    GetItem("HouseAds", key, [cb = std::move(cb), key](const nlohmann::json& item) {
        const auto record = HouseAdsDb::FromItem(item);
        if (!record) {
            LogError("HouseAds record \"" + key + "\" has the wrong shape");
            return;
        }
        if (cb) cb(*record);
    });
}

// Posts one unsigned Cognito operation. The address is the same for all operations; the
// X-Amz-Target header names the one meant. `then` gets the parsed object and the reply's Date
// header, which WithCredentials uses to compare clocks, and is not run on a failure.
void AwsComponent::CognitoCall(const std::string& operation, const nlohmann::json& body,
                               std::function<void(const nlohmann::json&, const std::string& date)> then) {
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
        then(reply, response.Header("Date"));
    });
}

// Runs `then` once usable keys are stored: at once while the present ones last, else after GetId
// and GetCredentialsForIdentity. Keys that expire at 1000 are reused while the game clock is below
// 940. Calls made before the first keys arrive are not joined; each fetches its own, and the last
// to arrive stay stored.
void AwsComponent::WithCredentials(Then then) {
    // Temporary keys are reused until a minute before they run out.
    if (!_credentials.accessKeyId.empty() && GameNow() < _credentialsExpire - 60.0) {
        then();
        return;
    }
    CognitoCall("GetId", {{"IdentityPoolId", _settings.identityPoolId}},
                [this, then = std::move(then)](const nlohmann::json& reply, const std::string&) mutable {
                    const auto id = reply.find("IdentityId");
                    if (id == reply.end() || !id->is_string()) {
                        LogError("GetId reply has no IdentityId");
                        return;
                    }
                    CognitoCall(
                        "GetCredentialsForIdentity", {{"IdentityId", *id}},
                        [this, then = std::move(then)](const nlohmann::json& credentials, const std::string& date) {
                            const auto c = credentials.find("Credentials");
                            // Gives an empty string for a missing or non-text field, and also when
                            // "Credentials" itself is missing. The key check below therefore
                            // returns in that case too, which is what makes it valid to use `c`
                            // for the expiry afterwards.
                            const auto text = [&](const char* name) {
                                return c != credentials.end() && c->is_object() && c->contains(name) &&
                                               (*c)[name].is_string()
                                           ? (*c)[name].get<std::string>()
                                           : std::string();
                            };
                            engine::AwsCredentials keys{text("AccessKeyId"), text("SecretKey"), text("SessionToken")};
                            if (keys.accessKeyId.empty() || keys.secretAccessKey.empty()) {
                                LogError("GetCredentialsForIdentity reply has no keys");
                                return;
                            }
                            _credentials = std::move(keys);
                            // The server's clock, not ours, dates the keys: its reply's Date gives how far
                            // the game clock is from it, for the expiry and for signing.
                            const auto serverNow = engine::GameClock::ParseHttpDate(date);
                            // If the server says 1000 while the game clock says 940, the offset is
                            // 60, and an expiry of 4600 is stored as 4540 on the game clock. An
                            // unreadable Date counts as no difference.
                            _serverOffset = serverNow ? Seconds(*serverNow) - GameNow() : 0.0;
                            const auto expiration = c->find("Expiration");
                            // Without a numeric expiry the time is 0: the keys serve the waiting
                            // call, but the next one fetches new ones.
                            _credentialsExpire = expiration != c->end() && expiration->is_number()
                                                     ? expiration->get<double>() - _serverOffset
                                                     : 0.0;
                            then();
                        });
                });
}

void AwsComponent::GetItem(const std::string& table, const std::string& key, ItemCallback then) {
    WithCredentials([this, table, key, then = std::move(then)] {
        // The signature covers the method, path, headers and body, so all are complete before
        // signing and go out unchanged. The signed path is "/", which needs an endpoint without a
        // path of its own. DynamoDB wants the key's type beside its value: "list" is sent as
        // {"Id": {"S": "list"}}.
        engine::SignableRequest signable{"POST",
                                         "/",
                                         {{"Content-Type", "application/x-amz-json-1.0"},
                                          {"Host", HostOf(_settings.dynamoDbEndpoint)},
                                          {"X-Amz-Target", "DynamoDB_20120810.GetItem"}},
                                         nlohmann::json{{"TableName", table}, {"Key", {{"Id", {{"S", key}}}}}}.dump()};
        // Signed inside the callback, when keys and offset are in place. Adding the offset turns
        // game time into the server's time, since AWS refuses a signature dated too far from its
        // own clock.
        engine::SigV4::Sign(signable, _credentials, {_settings.region, "dynamodb"},
                            engine::SigV4::AmzDate(static_cast<long long>(GameNow() + _serverOffset)));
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
            // DynamoDB answers an unknown key with success and no "Item", so this case is not
            // caught by the status check above.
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
