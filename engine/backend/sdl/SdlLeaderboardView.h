#pragma once
// Shows the game-services leaderboard screen while a board is open: a dark cover, a panel
// with the board's best scores, the local player's rank and a close button, in the words of
// ServiceTexts. The back key closes it too. While it shows it keeps presses and moves to itself.

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/services/LeaderboardStore.h"

namespace engine {

class SdlFont;

class SdlLeaderboardView {
public:
    static constexpr int kShownRanks = 10;

    // What the open board shows, read from the store when it opens.
    struct Board {
        std::string id;
        int opening = 0;                       // which opening it was read for
        std::vector<LeaderboardEntry> top;     // best first, at most kShownRanks
        std::optional<LeaderboardEntry> mine;  // the local player's, when it has a score
    };

    // The rectangles in output pixels: the panel in the picture's middle, the button along
    // its foot.
    static SDL_FRect Panel(const Letterbox& box);
    static SDL_FRect CloseButton(const Letterbox& box);

    // Draws nothing unless a board is open; reads the board again at every opening.
    void Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box);
    // True when the event belongs to the open board (and must not reach the game); a press
    // on Close or the back key closes it.
    bool Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box);
    // The board last read; none while no board is open.
    const std::optional<Board>& board() const { return _board; }

private:
    void Follow();

    std::optional<Board> _board;
};

}  // namespace engine
