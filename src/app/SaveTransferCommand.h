#pragma once
// `orbitguard --export-save FILE` and `--import-save FILE`: the player's whole saved state
// as one text (GameInfo::TranslateSaveData) written to or read from a file.

#include <filesystem>

namespace og {

// Writes the saved state (defaults for records never saved) to `file`. Needs the current
// preference store and a runtime for the tables. Returns the exit code: 0, or 1 with a
// message on stderr.
int ExportSave(const std::filesystem::path& file);
// Checks the whole text of `file`, then replaces the four records in one transaction.
// Returns 0, or 1 with a message on stderr; a rejected text changes nothing.
int ImportSave(const std::filesystem::path& file);

}  // namespace og
