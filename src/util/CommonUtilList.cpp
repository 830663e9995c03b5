/*
 * Turns comma-separated table text into a vector of strings or of ints. Both versions take their
 * pieces from SplitList; the int version then passes each one through ParseListInt, where a single
 * bad piece throws and the partly built list is lost.
 */
#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>

#include "util/CommonUtil.h"

namespace og {

namespace {

// The pieces between the commas, after the spaces at both ends of the whole text are cut.
std::vector<std::string_view> SplitList(std::string_view arrStr) {
    std::vector<std::string_view> pieces;
    const size_t first = arrStr.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        // Only spaces: one empty piece, as a split of the empty text after trimming gives.
        if (!arrStr.empty()) pieces.emplace_back();
        return pieces;
    }
    // Only the outer spaces go: " 1, 2 " becomes "1, 2" and splits into "1" and " 2".
    const std::string_view text = arrStr.substr(first, arrStr.find_last_not_of(' ') - first + 1);
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // A comma at the end still leaves a piece after it, so "1,2," gives "1", "2" and "".
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

// " +7 " is cut to "+7", loses its plus and gives 7, while "+-7" keeps the plus and is refused.
int ParseListInt(std::string_view piece) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    std::string_view digits = piece;
    const size_t first = digits.find_first_not_of(kWhiteSpace);
    digits = first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    // When nothing is left, find_last_not_of gives npos and npos + 1 wraps to 0, so the view stays
    // empty.
    digits = digits.substr(0, digits.find_last_not_of(kWhiteSpace) + 1);
    // from_chars takes a "-" but not a "+".
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Checking `end` refuses text with a valid start, such as "12x"; `error` catches values too
    // large for an int, such as 2147483648.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        throw std::invalid_argument("list piece \"" + std::string(piece) + "\" is not a 32-bit integer");
    return value;
}

}  // namespace

template <>
std::vector<std::string> CommonUtil::ConvertStrToList<std::string>(std::string_view arrStr) {
    std::vector<std::string> list;
    if (arrStr.empty()) return list;
    for (const std::string_view piece : SplitList(arrStr)) list.emplace_back(piece);
    return list;
}

template <>
std::vector<int> CommonUtil::ConvertStrToList<int>(std::string_view arrStr) {
    std::vector<int> list;
    if (arrStr.empty()) return list;
    for (const std::string_view piece : SplitList(arrStr)) list.push_back(ParseListInt(piece));
    return list;
}

}  // namespace og
