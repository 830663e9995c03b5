/*
 * Keeps a snapshot of the open leaderboard and draws it as a modal panel. GameServices decides
 * which board is open; Follow compares that with the snapshot and drops or rereads it, on each
 * Draw and after a close. Handle closes the board through GameServices and tells the caller which
 * events to withhold from the game. Drawing and hit testing share CloseButton, so they agree as
 * long as both get the same box.
 */
#include "engine/backend/sdl/SdlLeaderboardView.h"

#include <algorithm>
#include <exception>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlFont.h"
#include "engine/backend/sdl/SdlOverlayDraw.h"
#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "engine/services/ServiceTexts.h"

namespace engine {

namespace {
constexpr Color kPanel{0.12f, 0.14f, 0.24f, 1.0f};
constexpr Color kMineRow{0.25f, 0.32f, 0.55f, 1.0f};
constexpr Color kDim{0.7f, 0.72f, 0.8f, 1.0f};

// Shares of the panel.
constexpr float kTitleY = 0.07f;
constexpr float kTitleSize = 0.05f;
// Ten rows of 0.055 starting at 0.14 end at 0.69, clear of the rank line at 0.78; showing more
// ranks has to respect that gap.
constexpr float kRowsTop = 0.14f;
constexpr float kRowHeight = 0.055f;
constexpr float kRowText = 0.65f;  // of a row's height
constexpr float kMargin = 0.07f;
constexpr float kRankLineY = 0.78f;
constexpr float kButtonWidth = 0.44f;
constexpr float kButtonHeight = 0.09f;
constexpr float kButtonFoot = 0.04f;

// A failed read shows an empty board rather than taking the window down.
SdlLeaderboardView::Board Read(const std::string& id) {
    // The id and opening number are filled in before the store is touched, so a board that could
    // not be read still counts as current and Follow does not retry it every frame.
    SdlLeaderboardView::Board board{id, GameServices::leaderboardOpenings(), {}, std::nullopt};
    LeaderboardStore* store = PlatformServices::leaderboardStore();
    if (!store) return board;
    try {
        board.top = store->Range(id, 1, SdlLeaderboardView::kShownRanks);
        board.mine = store->Find(id, GameServices::localUser().id);
    } catch (const std::exception& e) {
        Log::Warning(std::string("leaderboard screen: cannot read the scores: ") + e.what());
    }
    return board;
}
}  // namespace

SDL_FRect SdlLeaderboardView::Panel(const Letterbox& box) {
    const float w = box.width * 0.86f;
    // The height is capped at 1.5 times the width: a 1000 by 2000 box gives 860 by 1290, while a
    // 1000 by 1000 box gives 860 by 800.
    const float h = std::min(box.height * 0.8f, w * 1.5f);
    return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

SDL_FRect SdlLeaderboardView::CloseButton(const Letterbox& box) {
    const SDL_FRect panel = Panel(box);
    const float w = panel.w * kButtonWidth;
    const float h = panel.h * kButtonHeight;
    return {panel.x + (panel.w - w) * 0.5f, panel.y + panel.h * (1.0f - kButtonFoot) - h, w, h};
}

void SdlLeaderboardView::Follow() {
    // The opening number is compared rather than the id, so closing and reopening the same board
    // between two draws still rereads the scores.
    const std::string& shown = GameServices::shownLeaderboard();
    if (shown.empty())
        _board.reset();
    else if (!_board || _board->opening != GameServices::leaderboardOpenings())
        _board = Read(shown);
}

void SdlLeaderboardView::Draw(SDL_Renderer* renderer, SdlFont& font, const Letterbox& box) {
    Follow();
    if (!_board) return;
    const ServiceTexts& texts = ServiceTexts::Current();
    FillRect(renderer, box.x, box.y, box.width, box.height, OverlayPalette::kCover);
    const SDL_FRect panel = Panel(box);
    FillRect(renderer, panel.x, panel.y, panel.w, panel.h, kPanel);
    const float centre = panel.x + panel.w * 0.5f;
    DrawCentredText(font, texts.leaderboardTitle, panel.h * kTitleSize, centre, panel.y + panel.h * kTitleY,
                    OverlayPalette::kText);

    const float rowH = panel.h * kRowHeight;
    const float size = rowH * kRowText;
    const float left = panel.x + panel.w * kMargin;
    const float right = panel.x + panel.w * (1.0f - kMargin);
    float y = panel.y + panel.h * kRowsTop;
    if (_board->top.empty()) DrawCentredText(font, texts.noScores, size, centre, y + rowH * 0.5f, kDim);
    const std::string& me = GameServices::localUser().id;
    for (const LeaderboardEntry& entry : _board->top) {
        // Filled before the row's text, which would otherwise be covered.
        if (entry.playerId == me) FillRect(renderer, panel.x + panel.w * 0.03f, y, panel.w * 0.94f, rowH, kMineRow);
        const float textY = y + (rowH - size) * 0.5f;
        const std::string score = std::to_string(entry.score);
        font.Draw(std::to_string(entry.rank) + ".  " + entry.playerName, size, left, textY, OverlayPalette::kText);
        // Subtracting the measured width lines scores of different lengths up on the right margin.
        font.Draw(score, size, right - font.Width(score, size), textY, OverlayPalette::kText);
        y += rowH;
    }
    DrawCentredText(font, texts.RankLineFor(_board->mine), size, centre, panel.y + panel.h * kRankLineY,
                    OverlayPalette::kText);
    DrawButton(renderer, font, CloseButton(box), texts.close);
}

bool SdlLeaderboardView::Handle(const SDL_Event& event, const SDL_FPoint* pointer, const Letterbox& box) {
    if (GameServices::shownLeaderboard().empty()) return false;
    const SDL_FRect close = CloseButton(box);
    // The pointer is null for events without a position, so it is tested before the rectangle
    // check; the back key needs none.
    if ((IsPress(event) && pointer && SDL_PointInFRect(pointer, &close)) || IsBackKey(event)) {
        GameServices::CloseLeaderboardUI();
        // Brings the snapshot up to date at once, so board() does not lag until the next Draw.
        Follow();
    }
    // Reached after a close as well, so the press that closed the board is not passed on to the
    // game.
    return KeptFromGameWhileModal(event);
}

}  // namespace engine
