#pragma once
// Configures a house-ads cloud on a closed loopback port while it lives, so a game started in a
// test asks for house ads and reaches nothing. The settings before are put back after.

#include "services/AwsSettings.h"

namespace og::test {

class LoopbackCloud {
public:
    static constexpr const char* kClosed = "http://127.0.0.1:1/";

    LoopbackCloud() : _saved(AwsSettings::Get()) {
        AwsSettings local = _saved;
        local.region = "local";
        local.identityPoolId = "local:loopback";
        local.cognitoEndpoint = local.dynamoDbEndpoint = kClosed;
        local.houseAdsBucketUrl = std::string(kClosed) + "bucket/";
        AwsSettings::Set(local);
    }
    ~LoopbackCloud() { AwsSettings::Set(_saved); }
    LoopbackCloud(const LoopbackCloud&) = delete;
    LoopbackCloud& operator=(const LoopbackCloud&) = delete;

private:
    AwsSettings _saved;
};

}  // namespace og::test
