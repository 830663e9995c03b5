/*
 * Cuts script text into lines and words, hands each line that still has words to a callback, and
 * reads a whole file into one string.
 */
#include "engine/script/ScriptText.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

int ForEachScriptLine(std::string_view text, const std::function<void(int, const std::vector<std::string>&)>& visit) {
    int lineNumber = 0;
    size_t start = 0;
    // The `<=` counts an empty last line too: "a\n" has size 2, so after the first line start is 2
    // and the loop runs once more, returning 2. Empty text returns 1.
    while (start <= text.size()) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = SplitWords(line);
        if (!words.empty()) visit(lineNumber, words);
    }
    return lineNumber;
}

std::string ReadScriptFile(const std::string& path, std::string_view what) {
    // Binary mode keeps CRLF endings as they are; SplitWords treats the '\r' as whitespace and
    // drops it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the " + std::string(what) + " " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
