#pragma once
// The entry points of the fuzz harnesses: each takes any bytes, runs the game's own parser
// or decoder on them the way the game does, and must return without crashing, leaking or
// hanging whatever the bytes are. The libFuzzer harnesses (Harness.cpp) and the corpus
// replay of the normal test build (CorpusReplayTest.cpp) call the same functions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace og::fuzz {

using Bytes = std::span<const uint8_t>;

// A save text through the import (--import-save, a cloud restore) into an in-memory store,
// and each record decoder on its own.
void RecordImport(Bytes bytes);
// A table file as the loaders read it, every record through every record kind's loader.
void TableLoad(Bytes bytes);
// A scenario script (--script) through the game's commands.
void Scenario(Bytes bytes);
// An input recording (--replay) through the game's commands.
void Recording(Bytes bytes);
// A GIF file through the house-ad banner's decoder, with small limits.
void Gif(Bytes bytes);
// A DynamoDB reply body as the house-ads client reads it.
void DynamoReply(Bytes bytes);
// A request ("METHOD TARGET", header lines "name:value", a blank line, the body) through
// the SigV4 canonicaliser.
void SigV4Canonical(Bytes bytes);

struct Target {
    std::string_view name;  // also the corpus folder's name
    void (*run)(Bytes bytes);
};
inline constexpr Target kTargets[] = {
    {"record_import", RecordImport},
    {"table_load", TableLoad},
    {"scenario", Scenario},
    {"recording", Recording},
    {"gif", Gif},
    {"dynamo_reply", DynamoReply},
    {"sigv4", SigV4Canonical},
};

}  // namespace og::fuzz
