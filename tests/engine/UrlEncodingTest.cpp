/*
 * Compares percent encoding, decoding and form building with fixed strings, and checks that
 * decoding gives back the text that was encoded.
 */
#include <gtest/gtest.h>

#include "engine/net/UrlEncoding.h"

TEST(UrlEncoding, OnlyUnreservedCharactersStay) {
    const struct {
        const char* text;
        // True lets '/' through, so a whole path keeps its separators.
        bool keepSlash;
        const char* encoded;
    } cases[] = {
        {"AZaz09-._~", false, "AZaz09-._~"},
        {"a b+c&d=e", false, "a%20b%2Bc%26d%3De"},
        {"/p/q", false, "%2Fp%2Fq"},
        {"/p/q", true, "/p/q"},
        {"100%", false, "100%25"},
        {"\xE1\x88\xB4", false, "%E1%88%B4"},
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::PercentEncode(c.text, c.keepSlash), c.encoded) << c.text;
}

TEST(UrlEncoding, DecodeUndoesEncodeAndLeavesBrokenEscapes) {
    const std::string tricky = "a b/c?d=%&\xFF";
    // 0xFF alone is not valid UTF-8, so the round trip must work on bytes.
    EXPECT_EQ(engine::PercentDecode(engine::PercentEncode(tricky)), tricky);
    EXPECT_EQ(engine::PercentDecode("%4"), "%4");
    // %zz passes through as text, and decoding still turns %41 into A.
    EXPECT_EQ(engine::PercentDecode("%zz%41"), "%zzA");
}

TEST(UrlEncoding, FormEncodesBothSidesInOrder) {
    EXPECT_EQ(engine::EncodeForm({{"b", "2"}, {"a key", "x&y=z"}}), "b=2&a%20key=x%26y%3Dz");
    EXPECT_EQ(engine::EncodeForm({}), "");
}
