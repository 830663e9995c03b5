/*
 * Picks the texts to show, the live runtime's or the built-in English, and fills the player's rank
 * and score into the caption template.
 */
#include "engine/services/ServiceTexts.h"

#include <string_view>

#include "engine/core/Installed.h"

namespace engine {

namespace {
void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains the key is not
    // replaced again; with value "3", "#{rank}" becomes "#3".
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}
}  // namespace

std::string ServiceTexts::RankLineFor(const std::optional<LeaderboardEntry>& mine) const {
    if (!mine) return noRank;
    std::string line = rankLine;
    ReplaceAll(line, "{rank}", std::to_string(mine->rank));
    ReplaceAll(line, "{score}", std::to_string(mine->score));
    return line;
}

const ServiceTexts& ServiceTexts::Current() {
    static const ServiceTexts english;
    const ServiceTexts* live = Installed<ServiceTexts>::Get();
    return live ? *live : english;
}

void ServiceTexts::Set(ServiceTexts texts) { Installed<ServiceTexts>::Require("the service texts") = std::move(texts); }

}  // namespace engine
