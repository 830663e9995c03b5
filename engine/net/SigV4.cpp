/*
 * Signs a request by adding headers to it. Sign() puts the date and session token in first, then
 * asks Authorization() for the value of the last header. That value comes from a chain: the
 * request is rewritten in one canonical text, the hash of that text goes into the string to sign,
 * and a key derived from the secret signs that string. The functions share no state. The header
 * names and the credential scope each appear in two places that must agree, so one helper builds
 * each.
 */
#include "engine/net/SigV4.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>
#include <stdexcept>

#include "engine/net/Crypto.h"
#include "engine/net/UrlEncoding.h"

namespace engine {

namespace {

constexpr std::string_view kAlgorithm = "AWS4-HMAC-SHA256";

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taking unsigned char matters: tolower() is undefined for the negative values a plain char
    // can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Trims the ends and folds every run of spaces or tabs inside into one space.
std::string TrimValue(std::string_view value) {
    std::string out;
    bool pendingSpace = false;
    for (const char c : value) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // Space is only noted here and written before the next visible character, so leading
            // and trailing runs vanish: "  a \t b " gives "a b".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

// When normalizing, segments work as a stack: "/a/./b//../c/" pushes a and b, ".." pops b, then c
// is pushed, giving "/a/c/". A ".." with nothing left to pop is ignored.
std::string CanonicalUri(std::string_view path, bool normalize) {
    if (path.empty()) return "/";
    if (!normalize) return PercentEncode(path, true);
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string joined;
    for (const std::string_view segment : segments) {
        joined += '/';
        joined += segment;
    }
    // An empty result still needs its root slash, and a trailing slash in the input is kept.
    if (joined.empty() || path.back() == '/') joined += '/';
    // The path is not decoded first, so "%20" in it becomes "%2520" here.
    return PercentEncode(joined, true);
}

// Decoding before encoding gives every spelling of a parameter the same text: "b=2&a=%7e" becomes
// "a=~&b=2". A key without "=" gets an empty value, so "acl" becomes "acl=". A "+" is taken
// literally and becomes "%2B".
std::string CanonicalQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> params;
    size_t start = 0;
    while (start < query.size()) {
        const size_t amp = std::min(query.find('&', start), query.size());
        const std::string_view pair = query.substr(start, amp - start);
        if (!pair.empty()) {
            const size_t eq = pair.find('=');
            const std::string_view key = pair.substr(0, eq);
            const std::string_view value = eq == std::string_view::npos ? "" : pair.substr(eq + 1);
            params.emplace_back(PercentEncode(PercentDecode(key)), PercentEncode(PercentDecode(value)));
        }
        start = amp + 1;
    }
    // Sorts the encoded text, by key and then by value, so repeated keys also have a fixed order.
    std::sort(params.begin(), params.end());
    std::string out;
    for (const auto& [key, value] : params) {
        if (!out.empty()) out += '&';
        out += key + "=" + value;
    }
    return out;
}

// Lower-case name -> values joined by ",", in the order they came.
std::map<std::string, std::string> CanonicalHeaders(const SignableRequest& request) {
    // The map also supplies the sorted name order that the signature needs.
    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : request.headers) {
        std::string& joined = headers[Lower(name)];
        if (!joined.empty()) joined += ',';
        joined += TrimValue(value);
    }
    return headers;
}

// Returns the first match, trimmed; empty means absent or blank. The name passed in must already
// be lower case.
std::string HeaderValue(const SignableRequest& request, std::string_view lowerName) {
    for (const auto& [name, value] : request.headers)
        if (Lower(name) == lowerName) return TrimValue(value);
    return {};
}

// Takes only the day, the first 8 characters, from the timestamp.
std::string CredentialScope(std::string_view amzDate, const SigV4::Scope& scope) {
    return std::string(amzDate.substr(0, 8)) + "/" + scope.region + "/" + scope.service + "/aws4_request";
}

}  // namespace

std::string SigV4::AmzDate(long long unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // 16 characters and the terminating null; time 0 gives "19700101T000000Z".
    char text[17];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string SigV4::CanonicalRequest(const SignableRequest& request, bool normalizePath) {
    const std::string_view target = request.target;
    // Splits at the first "?"; any later one belongs to the query.
    const size_t question = target.find('?');
    const std::string_view path = target.substr(0, question);
    const std::string_view query = question == std::string_view::npos ? "" : target.substr(question + 1);

    std::string out = request.method + "\n" + CanonicalUri(path, normalizePath) + "\n" + CanonicalQuery(query) + "\n";
    for (const auto& [name, value] : CanonicalHeaders(request)) out += name + ":" + value + "\n";
    // Each header line has ended itself, so this adds the blank line that closes the header block.
    out += '\n';
    out += SignedHeaders(request);
    out += '\n';
    out += ToHex(Sha256(request.body));
    return out;
}

std::string SigV4::SignedHeaders(const SignableRequest& request) {
    std::string out;
    for (const auto& entry : CanonicalHeaders(request)) {
        if (!out.empty()) out += ';';
        out += entry.first;
    }
    return out;
}

std::string SigV4::StringToSign(std::string_view amzDate, const Scope& scope, std::string_view canonicalRequest) {
    return std::string(kAlgorithm) + "\n" + std::string(amzDate) + "\n" + CredentialScope(amzDate, scope) + "\n" +
           ToHex(Sha256(canonicalRequest));
}

// Each raw HMAC result is the key of the next step, so the order is fixed. The key depends on the
// secret, day, region and service, not on the request.
std::string SigV4::SigningKey(std::string_view secretAccessKey, std::string_view date, const Scope& scope) {
    const std::string kDate = HmacSha256("AWS4" + std::string(secretAccessKey), date.substr(0, 8));
    const std::string kRegion = HmacSha256(kDate, scope.region);
    const std::string kService = HmacSha256(kRegion, scope.service);
    return HmacSha256(kService, "aws4_request");
}

std::string SigV4::Authorization(const SignableRequest& request, const AwsCredentials& credentials,
                                 std::string_view amzDate, const Scope& scope) {
    // substr(0, 8) accepts shorter text without complaint, so a cut-off day would otherwise go
    // into the signature.
    if (amzDate.size() < 8) throw std::invalid_argument("the signing date must be YYYYMMDDTHHMMSSZ");
    // S3 object keys may hold "//" or "..", so its paths must not be folded.
    const std::string toSign = StringToSign(amzDate, scope, CanonicalRequest(request, scope.service != "s3"));
    const std::string signature = ToHex(HmacSha256(SigningKey(credentials.secretAccessKey, amzDate, scope), toSign));
    return std::string(kAlgorithm) + " Credential=" + credentials.accessKeyId + "/" + CredentialScope(amzDate, scope) +
           ", SignedHeaders=" + SignedHeaders(request) + ", Signature=" + signature;
}

void SigV4::Sign(SignableRequest& request, const AwsCredentials& credentials, const Scope& scope,
                 std::string_view amzDate) {
    // The date and token must be in place before Authorization() runs, or the signature would not
    // cover them. A date header already present is kept.
    if (HeaderValue(request, "x-amz-date").empty()) request.headers.emplace_back("X-Amz-Date", std::string(amzDate));
    if (!credentials.sessionToken.empty() && HeaderValue(request, "x-amz-security-token").empty())
        request.headers.emplace_back("X-Amz-Security-Token", credentials.sessionToken);
    // The value is computed before the header is appended, so the signature does not cover itself.
    request.headers.emplace_back("Authorization", Authorization(request, credentials, amzDate, scope));
}

}  // namespace engine
