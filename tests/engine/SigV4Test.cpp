// Request signing against the published AWS test suite and the DynamoDB vectors.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/net/Crypto.h"
#include "engine/net/SigV4.h"

namespace fs = std::filesystem;

namespace {

// Checks request signing stage by stage against expected values stored as test data. Suite cases
// are read from disk, parsed into a request and compared as canonical request, string to sign and
// final header; the DynamoDB vectors and documented examples come from a JSON file next to the
// suite. The constants here are shared by the tests, and the expected signatures hold only for
// these keys, dates and scopes, so changing one breaks the comparisons.
const fs::path kSuite = fs::path(ORBITGUARD_TESTDATA_DIR) / "sigv4" / "aws-sig-v4-test-suite";
// The session token is left empty; tests that need one copy these keys and set it on the copy.
const engine::AwsCredentials kKeys{"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", ""};
const engine::SigV4::Scope kScope{"us-east-1", "service"};
constexpr const char* kDate = "20150830T123600Z";

// Reads in binary so that the comparisons are byte for byte. A file that cannot be opened gives an
// empty string, not an error, so callers must guard where that would mislead them.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The suite's raw requests: a loose request line, "Name:value" headers where lines that
// start with spaces continue the previous header, then an empty line and the body.
engine::SignableRequest ParseRequest(const std::string& raw) {
    engine::SignableRequest request;
    std::istringstream in(raw);
    std::string line;
    std::getline(in, line);
    // Splitting at the first and last space lets the target itself contain spaces: "GET /a b
    // HTTP/1.1" has them at 3 and 8, which gives the four characters "/a b".
    const size_t firstSpace = line.find(' ');
    const size_t lastSpace = line.rfind(' ');
    request.method = line.substr(0, firstSpace);
    request.target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    while (std::getline(in, line) && !line.empty()) {
        if (line.front() == ' ' && !request.headers.empty()) {
            // A continuation becomes one more header with the previous name, its leading spaces
            // kept, so the signing code gets the value untrimmed.
            request.headers.emplace_back(request.headers.back().first, line);
            continue;
        }
        const size_t colon = line.find(':');
        // Splits at the first colon only, so a value may hold more of them: "Name:a:b" gives
        // "a:b".
        request.headers.emplace_back(line.substr(0, colon), line.substr(colon + 1));
    }
    // The loop has consumed the empty line, so what is left in the stream is the body, line breaks
    // included. A file that ends with its headers gives an empty body.
    std::ostringstream body;
    body << in.rdbuf();
    request.body = body.str();
    return request;
}

std::vector<fs::path> SuiteCases() {
    std::vector<fs::path> cases;
    // The search is recursive because some cases sit a level deeper, such as those under
    // post-sts-token.
    for (const auto& entry : fs::recursive_directory_iterator(kSuite))
        if (entry.path().extension() == ".req") cases.push_back(entry.path());
    // Directory order is unspecified; sorting makes the cases run, and fail, in the same order
    // everywhere.
    std::sort(cases.begin(), cases.end());
    return cases;
}

}  // namespace

TEST(SigV4, SigningKeyOfTheSuite) {
    // Checks the key derivation alone, so that a failure here can be told from one in building the
    // canonical request. The key is raw bytes and is compared as hex.
    EXPECT_EQ(engine::ToHex(engine::SigV4::SigningKey(kKeys.secretAccessKey, kDate, kScope)),
              "938127b5336810ddb6a5d6af445fcac9e371f9ed418ed386b022aed82901be75");
}

TEST(SigV4, EverySuiteCaseGivesItsCanonicalRequestStringToSignAndHeader) {
    const auto cases = SuiteCases();
    // Without the exact count, a missing or partly copied suite would pass, since the loop would
    // just run fewer times.
    ASSERT_EQ(cases.size(), 31u);
    for (const fs::path& req : cases) {
        SCOPED_TRACE(req.stem().string());
        fs::path stem = req;
        // Removes ".req", so the expected results are found by adding .creq, .sts or .authz to the
        // same path.
        stem.replace_extension();
        const engine::SignableRequest request = ParseRequest(Slurp(req));
        const std::string canonical = engine::SigV4::CanonicalRequest(request);
        EXPECT_EQ(canonical, Slurp(stem.string() + ".creq"));
        // Takes the canonical text computed above, not the stored one, so a mistake in the first
        // stage shows up here as well.
        EXPECT_EQ(engine::SigV4::StringToSign(kDate, kScope, canonical), Slurp(stem.string() + ".sts"));
        EXPECT_EQ(engine::SigV4::Authorization(request, kKeys, kDate, kScope), Slurp(stem.string() + ".authz"));
    }
}

TEST(SigV4, SignAddsTheTokenBeforeSigningSoItIsCovered) {
    const fs::path dir = kSuite / "post-sts-token";
    const auto withToken = ParseRequest(Slurp(dir / "post-sts-header-before" / "post-sts-header-before.req"));
    // Slurp returns an empty string for a missing file, and calling back() on an empty header list
    // would be undefined behaviour.
    ASSERT_FALSE(withToken.headers.empty()) << "no request read from " << dir;
    // Relies on the token being the last header in that request file.
    const std::string token = withToken.headers.back().second;
    engine::SignableRequest request{"POST", "/", {{"Host", "example.amazonaws.com"}}, ""};
    engine::AwsCredentials temporary = kKeys;
    temporary.sessionToken = token;
    // Sign appends to the request in place: Host stays first, then date, token and Authorization
    // follow, four headers in all.
    engine::SigV4::Sign(request, temporary, kScope, kDate);
    ASSERT_EQ(request.headers.size(), 4u);
    EXPECT_EQ(request.headers[1], (std::pair<std::string, std::string>{"X-Amz-Date", kDate}));
    EXPECT_EQ(request.headers[2].first, "X-Amz-Security-Token");
    EXPECT_EQ(request.headers[3].first, "Authorization");
    // The stored signature covers the token header, so it matches only if Sign added the token
    // before computing the signature.
    EXPECT_EQ(request.headers[3].second, Slurp(dir / "post-sts-header-before" / "post-sts-header-before.authz"));
}

TEST(SigV4, DynamoDbGetItemVectors) {
    const auto doc = nlohmann::json::parse(Slurp(kSuite.parent_path() / "dynamodb-getitem-vectors.json"));
    const std::string token = doc["credentials"]["session_token_for_token_cases"];
    const engine::SigV4::Scope scope{doc["region"], doc["service"]};
    ASSERT_FALSE(doc["vectors"].empty());
    for (const auto& v : doc["vectors"]) {
        SCOPED_TRACE(v["name"].get<std::string>());
        engine::SignableRequest request{v["method"], "/", {}, v["body"]};
        bool hasToken = false;
        // The JSON library's default object iterates in key order, so headers arrive sorted by
        // name and not as written in the file.
        for (const auto& [name, value] : v["headers_signed"].items()) {
            if (name == "x-amz-security-token") hasToken = true;
            request.headers.emplace_back(name, value.get<std::string>());
        }
        engine::AwsCredentials keys = kKeys;
        // The token is set only for vectors whose signed headers include it, which keeps the
        // credentials in step with the request.
        if (hasToken) keys.sessionToken = token;
        EXPECT_EQ(engine::SigV4::CanonicalRequest(request), v["canonical_request"].get<std::string>());
        EXPECT_EQ(engine::SigV4::Authorization(request, keys, doc["x_amz_date"].get<std::string>(), scope),
                  v["authorization"].get<std::string>());
    }
}

TEST(SigV4, DocumentedExamples) {
    const auto doc = nlohmann::json::parse(Slurp(kSuite.parent_path() / "dynamodb-getitem-vectors.json"));
    const auto& examples = doc["aws_documented_examples"];
    // Passes a bare day where other tests pass a full timestamp; SigningKey has to accept both
    // forms.
    EXPECT_EQ(engine::ToHex(engine::SigV4::SigningKey(kKeys.secretAccessKey, "20120215", {"us-east-1", "iam"})),
              examples["derive_signing_key_iam_20120215"]["kSigning"].get<std::string>());

    const engine::SignableRequest listUsers{"GET",
                                            "/?Action=ListUsers&Version=2010-05-08",
                                            {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"},
                                             {"Host", "iam.amazonaws.com"},
                                             {"X-Amz-Date", kDate}},
                                            ""};
    const auto& walkthrough = examples["iam_listusers_20150830"];
    // Compared through its SHA-256 in hex, the form in which the canonical request enters the
    // string to sign.
    EXPECT_EQ(engine::ToHex(engine::Sha256(engine::SigV4::CanonicalRequest(listUsers))),
              walkthrough["hashed_canonical_request"].get<std::string>());
    EXPECT_EQ(engine::SigV4::Authorization(listUsers, kKeys, kDate, {"us-east-1", "iam"}),
              walkthrough["authorization"].get<std::string>());
}

TEST(SigV4, AmzDateOfAUnixTime) {
    // 1440938160 is 16677 whole days and 45360 seconds, and 45360 seconds is 12:36:00. The zero
    // case checks the padding, and that the result is UTC whatever the local time zone.
    EXPECT_EQ(engine::SigV4::AmzDate(1440938160), kDate);
    EXPECT_EQ(engine::SigV4::AmzDate(0), "19700101T000000Z");
}
