#pragma once
// The line format scripts and recordings share: '#' starts a comment, words are separated by
// blanks, blank lines mean nothing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<std::string> SplitWords(std::string_view line);

// Calls `visit` with the number (from 1) and the words of each line that has any; returns
// the number of lines in the text.
int ForEachScriptLine(std::string_view text, const std::function<void(int, const std::vector<std::string>&)>& visit);

// The whole file; throws std::runtime_error "cannot read the <what> <path>".
std::string ReadScriptFile(const std::string& path, std::string_view what);

}  // namespace engine
