#pragma once
// Names like "l3" for the n-th of a kind. Appending the number (instead of `"l" +
// std::to_string(n)`) keeps GCC 12's -Wrestrict quiet at -O3, which misreads the prepend.

#include <string>
#include <string_view>

namespace og::test {

inline std::string Numbered(std::string_view prefix, int n) {
    std::string name(prefix);
    name += std::to_string(n);
    return name;
}

}  // namespace og::test
