// Strict Base64 against the RFC 4648 corpus: every valid vector both ways, every invalid
// one rejected, non-canonical final characters rejected too (our policy).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "state/Base64.h"

namespace og {
namespace {

// Checks Base64 against corpus files in the test data folder and against strings built here. Valid
// vectors are encoded and decoded, invalid ones must throw Base64Error, and the exact error texts
// are pinned for four kinds of fault. The corpus tests also fix the number of entries, so a
// shortened file cannot pass unnoticed. The last test needs no corpus and covers each length from
// 0 to 256.
const std::string kCorpus = std::string(ORBITGUARD_TESTDATA_DIR) + "/base64/";

// If the file cannot be opened the stream yields nothing and parse throws, which fails the calling
// test.
nlohmann::json Vectors() {
    std::ifstream in(kCorpus + "rfc4648_base64_vectors.json");
    return nlohmann::json::parse(in);
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    // Takes two digits at a time, so "666f" becomes "fo". An empty string gives no bytes, and a
    // lone last digit is ignored.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(Base64Test, EveryValidVectorEncodesAndDecodesBack) {
    const nlohmann::json vectors = Vectors();
    ASSERT_EQ(vectors.at("valid").size(), 17u);
    for (const auto& v : vectors.at("valid")) {
        const std::string bytes = FromHex(v.at("bytes_hex").get<std::string>());
        const std::string text = v.at("base64").get<std::string>();
        EXPECT_EQ(Base64::Encode(bytes), text) << v.at("bytes_hex");
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(Base64Test, SectionTenVectors) {
    std::ifstream in(kCorpus + "rfc4648_section10.txt");
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        // Lines that start with # are notes in the corpus and do not count as vectors.
        if (line.starts_with("#")) continue;
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        // A line that begins with the tab stands for empty input: tab is 0 and substr gives "".
        const std::string input = line.substr(0, tab);
        const std::string encoded = line.substr(tab + 1);
        EXPECT_EQ(Base64::Encode(input), encoded);
        EXPECT_EQ(Base64::Decode(encoded), input);
        ++count;
    }
    EXPECT_EQ(count, 7);
}

TEST(Base64Test, EveryInvalidVectorIsRejected) {
    const nlohmann::json vectors = Vectors();
    ASSERT_EQ(vectors.at("invalid").size(), 20u);
    for (const auto& v : vectors.at("invalid")) {
        // implementation_defined entries (non-zero unused bits) are rejected too: the
        // encoder never writes them, so accepting them would give two texts per record.
        const std::string input = v.at("input").get<std::string>();
        EXPECT_THROW(Base64::Decode(input), Base64Error) << v.at("class") << ": " << input;
    }
}

TEST(Base64Test, ErrorsSayWhatIsWrong) {
    const auto message = [](std::string_view text) {
        try {
            Base64::Decode(text);
        } catch (const Base64Error& e) {
            return std::string(e.what());
        }
        // Returned when nothing was thrown, so wrongly accepted text shows up as a readable
        // mismatch.
        return std::string("accepted");
    };
    EXPECT_EQ(message("Zm9vY"), "invalid Base64: length 5 is not a multiple of 4");
    // Eight characters pass the length check, so the bad character is what gets reported: '!' has
    // code 33 and offsets count from 0.
    EXPECT_EQ(message("Zm9v!AAA"), "invalid Base64: character 33 at offset 4 is not in the alphabet");
    EXPECT_EQ(message("Zm=v"), "invalid Base64: padding inside the text at offset 2");
    // 'h' is 33 in the alphabet, 100001 in bits. One byte of output uses only its top two bits,
    // and the four left over are 0001; the canonical text is "Zg==".
    EXPECT_EQ(message("Zh=="), "invalid Base64: non-zero unused bits before the padding at offset 1");
}

TEST(Base64Test, EveryByteValueRoundTripsAtEveryLength) {
    std::string bytes;
    // Bytes run from 255 down to 0, so high values, negative where char is signed, appear from the
    // shortest lengths on.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(255 - i));
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const std::string part = bytes.substr(0, n);
        const std::string text = Base64::Encode(part);
        // Each started group of three bytes gives four characters: n = 4 gives 6 / 3 * 4 = 8, and
        // n = 0 gives 2 / 3 * 4 = 0.
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(text.find(';'), std::string::npos);
        EXPECT_EQ(Base64::Decode(text), part);
    }
}

}  // namespace
}  // namespace og
