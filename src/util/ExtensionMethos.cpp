/*
 * Converts timestamps, vectors and text, and searches a transform hierarchy by object name. The
 * conversions report bad input by throwing, whereas SubStringCustom catches exceptions, logs them
 * and returns empty text. ToCommaString and ToVector3 are counterparts: what the first writes for
 * finite values the second reads back unchanged. SubStringCustom cuts by a two-bytes-per-character
 * count, which can split real UTF-8 characters, so its result goes through ReplaceInvalidUtf8
 * before it leaves.
 */
#include "util/ExtensionMethos.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <system_error>

#include "util/LogHelper.h"

namespace og {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

float ParseFloat(std::string_view piece) {
    const std::string_view text = TrimSpaces(piece);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so comparing `end` with the end of
    // the text refuses "1.5x". It also takes no leading plus, so "+1" is refused.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("not a float: \"" + std::string(piece) + "\"");
    return value;
}

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Copies `bytes`, replacing every maximal ill-formed subsequence with U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += bytes[i++];
            continue;
        }
        // Continuation bytes the lead needs (0 for a byte that cannot start a character), and
        // the narrower range the second byte must fall in for some leads.
        size_t continuations = 0;
        unsigned char secondLow = 0x80;
        unsigned char secondHigh = 0xBF;
        if (InRange(lead, 0xC2, 0xDF)) {
            continuations = 1;
        } else if (InRange(lead, 0xE0, 0xEF)) {
            continuations = 2;
            // After E0 a second byte below A0 would be an overlong form; after ED one above 9F
            // would encode a surrogate.
            if (lead == 0xE0) secondLow = 0xA0;
            if (lead == 0xED) secondHigh = 0x9F;
        } else if (InRange(lead, 0xF0, 0xF4)) {
            continuations = 3;
            // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
            // U+10FFFF.
            if (lead == 0xF0) secondLow = 0x90;
            if (lead == 0xF4) secondHigh = 0x8F;
        }
        // `length` counts the lead and the continuation bytes that fit. The byte that breaks the
        // run is not consumed but examined next as a new lead: E2 82 41 gives one U+FFFD and then
        // "A".
        size_t length = 1;
        while (length <= continuations && i + length < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + length]);
            const bool second = length == 1;
            if (!InRange(next, second ? secondLow : 0x80, second ? secondHigh : 0xBF)) break;
            ++length;
        }
        if (continuations > 0 && length == continuations + 1)
            out.append(bytes.substr(i, length));
        else
            out += kReplacement;
        i += length;
    }
    return out;
}

}  // namespace

LocalDateTime ExtensionMethos::ConvertDateTime(int64_t number) {
    // Floor division, so instants before 1970 keep a millisecond in 0..999.
    int64_t seconds = number / 1000;
    // The remainder takes the sign of `number`: -1 gives 0 seconds and -1 ms, corrected below to
    // -1 seconds and 999 ms, one millisecond before 1970.
    int64_t millisecond = number % 1000;
    if (millisecond < 0) {
        millisecond += 1000;
        --seconds;
    }
    const auto t = static_cast<std::time_t>(seconds);
    LocalDateTime result{};
    if (localtime_r(&t, &result.time) == nullptr)
        throw std::out_of_range("instant out of the calendar's range: " + std::to_string(number));
    result.millisecond = static_cast<int>(millisecond);
    return result;
}

engine::Transform* ExtensionMethos::FindChildRecursive(engine::Transform& srcTrans, std::string_view findChildName) {
    for (engine::Transform* child : srcTrans.children()) {
        if (child->gameObject().name() == findChildName) return child;
        if (engine::Transform* found = FindChildRecursive(*child, findChildName)) return found;
    }
    return nullptr;
}

std::string ExtensionMethos::ToCommaString(engine::Vec3 vec) {
    std::string text;
    for (const float component : {vec.x, vec.y, vec.z}) {
        std::array<char, 32> buffer{};
        // The shortest text of a float fits well within 32 characters, so the error code needs no
        // check. to_chars writes no terminator, hence the append up to result.ptr.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), component);
        if (!text.empty()) text += ',';
        text.append(buffer.data(), result.ptr);
    }
    return text;
}

engine::Vec3 ExtensionMethos::ToVector3(std::string_view str) {
    std::array<float, 3> values{};
    size_t pieceStart = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (pieceStart > str.size())
            throw std::invalid_argument("fewer than 3 comma-separated values: \"" + std::string(str) + "\"");
        const size_t comma = std::min(str.find(',', pieceStart), str.size());
        values[i] = ParseFloat(str.substr(pieceStart, comma - pieceStart));
        // After the last piece this becomes size + 1, which the check at the top of the loop
        // recognises. "1,2" starts pieces at 0, 2 and 4, and 4 > 3 throws; "1,2," has a third,
        // empty piece, which ParseFloat refuses.
        pieceStart = comma + 1;
    }
    return {values[0], values[1], values[2]};
}

std::string ExtensionMethos::SubStringCustom(std::string_view srcText, int startIdx, int length) {
    try {
        if (srcText.empty()) return {};
        const auto n = static_cast<int64_t>(srcText.size());
        const int64_t start = std::clamp<int64_t>(startIdx, 0, n);
        // Comparing with n - start, instead of adding start and length, keeps the end inside the
        // text for any `length`.
        int64_t count = length < 0 ? 0 : std::min<int64_t>(length, n - start);
        if (start >= n) return {};
        // Bounds-checked reads: a walk past the last byte throws into the handler below.
        const auto byteAt = [&](int64_t index) { return static_cast<unsigned char>(srcText.at(index)); };
        const auto step = [&](int64_t index) -> int64_t { return byteAt(index) < 0x80 ? 1 : 2; };

        int64_t p = 0;
        while (p < start) p += step(p);
        if (p > start) --count;

        int64_t k = 0;
        while (k < count) k += step(p + k);
        // The last pair ran one byte past the end, so both its bytes go. In the same text, start 0
        // and length 2 take k through 1 to 3, then back to 1, leaving "a".
        if (k > count) k -= 2;
        // A count of 0 lowered to -1 makes k -2 here, so this test must come before the cast to
        // size_t.
        if (k < 1) return {};
        // A three-byte character counts as a pair and a half, so cutting two of them at 4 bytes
        // keeps the first whole and turns the lone lead of the second into U+FFFD.
        return ReplaceInvalidUtf8(srcText.substr(static_cast<size_t>(p), static_cast<size_t>(k)));
    } catch (const std::exception& e) {
        LogHelper::Log(std::string("Exception:") + e.what());
        return {};
    }
}

}  // namespace og
