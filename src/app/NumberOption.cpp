/*
 * Builds the command-line check for whole-number options, which passes a text only if all of it
 * reads as a uint64_t no smaller than `min`.
 */
#include "app/NumberOption.h"

#include <charconv>
#include <limits>
#include <string>

namespace og {

CLI::Validator WholeNumber(uint64_t min) {
    const std::string expected =
        "expected a whole number " + (min == 0 ? std::string("(0 or more)") : "of at least " + std::to_string(min));
    return CLI::Validator(
        [min, expected](const std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            // For an unsigned type from_chars takes no sign, so "-1" is refused, and "12x" stops
            // before the end. Overflow is handled first to name the limit.
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc::result_out_of_range)
                return text + " is too large (at most " + std::to_string(std::numeric_limits<uint64_t>::max()) + ")";
            // NOLINTNEXTLINE(performance-no-automatic-move): a copy, the validator runs for every value
            if (text.empty() || error != std::errc{} || stop != end || value < min) return expected;
            return {};
        },
        "N");
}

}  // namespace og
