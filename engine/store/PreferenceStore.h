#pragma once
// Persistent key-value store of ints, floats and strings in one SQLite file.
// (Being written.)
