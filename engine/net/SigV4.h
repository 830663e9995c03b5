#pragma once
// AWS Signature Version 4 for requests sent with a header signature. The pieces are public
// so each step can be checked on its own.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct AwsCredentials {
    std::string accessKeyId;
    std::string secretAccessKey;
    std::string sessionToken;  // empty for long-term keys
};

struct SignableRequest {
    std::string method;
    // As sent: path with an optional "?query".
    std::string target;
    // Header names in any case; a repeated name keeps its values in order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

class SigV4 {
public:
    struct Scope {
        std::string region;
        std::string service;
    };

    // "YYYYMMDDTHHMMSSZ" of a Unix time.
    static std::string AmzDate(long long unixSeconds);

    // `normalizePath` removes "." and ".." segments and repeated slashes; S3 wants it off.
    static std::string CanonicalRequest(const SignableRequest& request, bool normalizePath = true);
    static std::string SignedHeaders(const SignableRequest& request);
    static std::string StringToSign(std::string_view amzDate, const Scope& scope, std::string_view canonicalRequest);
    static std::string SigningKey(std::string_view secretAccessKey, std::string_view date, const Scope& scope);
    // The Authorization header value; the request must already carry X-Amz-Date and, for
    // temporary keys, X-Amz-Security-Token.
    static std::string Authorization(const SignableRequest& request, const AwsCredentials& credentials,
                                     std::string_view amzDate, const Scope& scope);

    // Adds X-Amz-Date, X-Amz-Security-Token (when the keys have one) and Authorization.
    static void Sign(SignableRequest& request, const AwsCredentials& credentials, const Scope& scope,
                     std::string_view amzDate);
};

}  // namespace engine
