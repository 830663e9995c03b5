#pragma once
// Leaderboards kept in the data directory's SQLite file, in a table of their own beside the
// preference store's. Each player keeps the best score ever posted; ranks count the players
// with a strictly higher score, so equal scores share a rank.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace sqlite {
class Connection;
class Statement;
}  // namespace sqlite

struct LeaderboardEntry {
    std::string playerId;
    std::string playerName;
    long long score = 0;
    int rank = 0;  // 1 for the best
};

class LeaderboardStore {
public:
    // Opens (or creates) the file and the table. Throws sqlite::SqliteError when unusable.
    explicit LeaderboardStore(const std::filesystem::path& path);
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // Keeps `score` when it beats the player's best on `board` (or is the first); the name
    // is updated either way. Returns whether the best changed.
    bool Submit(std::string_view board, std::string_view playerId, std::string_view playerName, long long score);
    // `count` entries from rank `fromRank` on (1-based), best first; ties in player-id order.
    std::vector<LeaderboardEntry> Range(std::string_view board, int fromRank, int count) const;
    // The player's best and rank; none when the player has no score on the board.
    std::optional<LeaderboardEntry> Find(std::string_view board, std::string_view playerId) const;

private:
    std::unique_ptr<sqlite::Connection> _db;  // declared before the statements: closed last
    std::unique_ptr<sqlite::Statement> _submit, _best, _range, _find;
};

}  // namespace engine
