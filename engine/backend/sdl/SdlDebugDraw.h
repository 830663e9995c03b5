#pragma once
// Debug lines drawn over the play field through the main camera for as long as each was
// asked to stay (at least the frame it was asked in), on unscaled time. A break request
// is logged, never trapped.

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/render/ScreenEffects.h"

namespace engine {

class SdlDebugDraw final : public DebugDraw {
public:
    void Line(const DebugLine& line) override { _lines.push_back({line, line.duration}); }
    void Break() override;

    // Draws the live lines, then ages them by `seconds`; a line whose time is up goes.
    void Draw(SDL_Renderer* renderer, const Letterbox& box, float seconds);
    size_t lineCount() const { return _lines.size(); }

private:
    struct Live {
        DebugLine line;
        float left;  // seconds
    };
    std::vector<Live> _lines;
};

}  // namespace engine
