#pragma once
// A malformed or missing table. The text names the table's resource path and, where it
// applies, the line and column of a syntax error or the record id and key at fault.

#include <stdexcept>
#include <string>

namespace og::Res {

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace og::Res
