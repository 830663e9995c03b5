/*
 * Keeps one row per board and player in SQLite and reads the rows back as ranked entries. The
 * constructor sets up the table and its index, then prepares the statements that later calls
 * reuse, each call binding its values through an sqlite::Execution. Ranks are not stored: the
 * queries count them at read time, so a new score needs no other row updated.
 */
#include "engine/services/LeaderboardStore.h"

#include <sqlite3.h>

#include "engine/store/Sqlite.h"

namespace engine {

namespace {
// A rank is one more than the number of players with a strictly higher score.
constexpr const char* kRankExpression =
    "(SELECT COUNT(*) + 1 FROM leaderboard_scores AS better WHERE better.board = s.board AND better.score > s.score)";

// Relies on the column order player, name, score, rank that _range and _find both select. NULL
// text becomes an empty string, and taking the byte length from SQLite keeps text with embedded
// zero bytes whole.
LeaderboardEntry ReadEntry(sqlite3_stmt* row) {
    const auto text = [row](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
    };
    return {text(0), text(1), sqlite3_column_int64(row, 2), sqlite3_column_int(row, 3)};
}
}  // namespace

LeaderboardStore::LeaderboardStore(const std::filesystem::path& path) : _db(sqlite::OpenDataFile("leaderboard", path)) {
    // The key on (board, player) is what the ON CONFLICT clause of _submit matches; without it
    // that statement would not prepare.
    _db->Run(
        "CREATE TABLE IF NOT EXISTS leaderboard_scores ("
        "  board TEXT NOT NULL,"
        "  player TEXT NOT NULL,"
        "  name TEXT NOT NULL,"
        "  score INTEGER NOT NULL,"
        "  PRIMARY KEY (board, player)"
        ") WITHOUT ROWID");
    // Serves both the rank count and the sorted range, which pick a board first and then go by
    // score.
    _db->Run("CREATE INDEX IF NOT EXISTS leaderboard_scores_by_score ON leaderboard_scores (board, score)");
    // In the update, plain `score` is the stored value and `excluded.score` the posted one: 80
    // stored and 60 posted keeps 80, but the new name is still written.
    _submit = std::make_unique<sqlite::Statement>(
        *_db,
        "INSERT INTO leaderboard_scores (board, player, name, score) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (board, player) DO UPDATE SET name = excluded.name, score = max(score, excluded.score)");
    _best = std::make_unique<sqlite::Statement>(
        *_db, "SELECT score FROM leaderboard_scores WHERE board = ?1 AND player = ?2");
    _range = std::make_unique<sqlite::Statement>(
        *_db, std::string("SELECT player, name, score, ") + kRankExpression +
                  " FROM leaderboard_scores AS s WHERE board = ?1 ORDER BY score DESC, player LIMIT ?2 OFFSET ?3");
    _find =
        std::make_unique<sqlite::Statement>(*_db, std::string("SELECT player, name, score, ") + kRankExpression +
                                                      " FROM leaderboard_scores AS s WHERE board = ?1 AND player = ?2");
}

LeaderboardStore::~LeaderboardStore() = default;

bool LeaderboardStore::Submit(std::string_view board, std::string_view playerId, std::string_view playerName,
                              long long score) {
    for (std::string_view text : {board, playerId, playerName}) sqlite::CheckLength(*_db, text);
    // The old best must be read before the upsert, which may overwrite it. The inner scope ends
    // this read before the write begins.
    std::optional<long long> before;
    {
        sqlite::Execution best(*_best);
        best.BindText(1, board);
        best.BindText(2, playerId);
        if (best.Step()) before = sqlite3_column_int64(best.get(), 0);
    }
    sqlite::Execution execution(*_submit);
    execution.BindText(1, board);
    execution.BindText(2, playerId);
    execution.BindText(3, playerName);
    execution.BindInt64(4, score);
    execution.Step();
    // An equal score is no change: 80 posted over 80 returns false.
    return !before || score > *before;
}

std::vector<LeaderboardEntry> LeaderboardStore::Range(std::string_view board, int fromRank, int count) const {
    std::vector<LeaderboardEntry> entries;
    // SQLite takes a negative LIMIT as no limit, so without this return a negative count would
    // read the whole board.
    if (count <= 0) return entries;
    sqlite::CheckLength(*_db, board);
    sqlite::Execution execution(*_range);
    execution.BindText(1, board);
    execution.BindInt(2, count);
    // The offset counts rows, not shared ranks. With scores 90, 80, 80, 70, fromRank 3 skips two
    // rows and starts at the second 80, whose rank is 2. Values below 1 start at the top.
    execution.BindInt(3, fromRank > 1 ? fromRank - 1 : 0);
    while (execution.Step()) entries.push_back(ReadEntry(execution.get()));
    return entries;
}

std::optional<LeaderboardEntry> LeaderboardStore::Find(std::string_view board, std::string_view playerId) const {
    sqlite::CheckLength(*_db, board);
    sqlite::CheckLength(*_db, playerId);
    sqlite::Execution execution(*_find);
    execution.BindText(1, board);
    execution.BindText(2, playerId);
    if (!execution.Step()) return std::nullopt;
    return ReadEntry(execution.get());
}

}  // namespace engine
