#pragma once
// Loads every table of an assets folder and checks the references between tables that the
// game relies on, so a broken table is found before a player meets it.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace og {

class TableCheck {
public:
    // The sound ids the game plays by name.
    static constexpr std::string_view kRequiredSoundIds[] = {"click",       "bgm_pregame", "weapon",
                                                             "explosion_e", "item",        "explosion_p"};
    // The first step of the tutorial.
    static constexpr std::string_view kFirstTutorialId = "tuto_1";

    // One line per problem, each naming the table file and the record or key at fault;
    // empty when the tables are sound. `assetsRoot` holds the Json/ folder; it is the
    // resource root only while the check runs. `uiCaptionIds` are the caption ids the UI
    // shows, each needed in both caption languages.
    static std::vector<std::string> Run(const std::filesystem::path& assetsRoot,
                                        std::span<const std::string_view> uiCaptionIds);
};

}  // namespace og
