/*
 * Writes a table error as one log entry; no separator follows the context, so callers bring their
 * own.
 */
#include "data/TableLookup.h"

namespace og::Res {

void LogTableError(const TableError& error, std::string_view context, engine::LogLevel level) {
    if (context.empty()) {
        engine::Log::Write(level, error.what());
        return;
    }
    std::string text(context);
    text += error.what();
    engine::Log::Write(level, text);
}

}  // namespace og::Res
