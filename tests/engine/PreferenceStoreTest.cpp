/*
 * Runs the preference store against real SQLite files and checks typed reads and writes, key
 * matching, grouped writes, open errors, the current store and the default directory. Persistence
 * is shown by closing a store and opening the same file again, and commit timing by a second
 * connection reading while the first one writes. The fixture gives each of its tests a fresh
 * directory, which must outlive the stores opened in it. The current store belongs to the live
 * Runtime, so those tests depend on the order in which runtimes and stores are created and
 * destroyed.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::PreferenceStoreError;

using namespace std::string_literals;

// Every test gets its own throwaway directory.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // The file is placed in a "data" folder that is not created here, so opening a store at this
    // path also relies on it making the parent folder.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefstore-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a mutable buffer and
        // the path is read back from the same string.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _file = _dir / "data" / "prefs.sqlite";
    }
    // Runs after the test body has ended and its stores are closed. The error_code overload keeps
    // a failed cleanup from throwing.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    fs::path _dir;
    fs::path _file;
};

// Sets an environment variable (or unsets it for nullopt) and restores it afterwards.
class ScopedEnv {
public:
    // The old value is copied before Apply runs, because setenv may invalidate the pointer that
    // getenv returned. A variable that was not set leaves _saved empty, and the destructor then
    // unsets it again.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = getenv(name)) {
            _saved = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(_saved); }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // An empty string and nullopt differ: the first sets the variable to nothing, the second
    // removes it.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    // Not owned; the name must outlive this object, as the string literals passed here do.
    const char* _name;
    std::optional<std::string> _saved;
};

// A type of its own, so that catching it proves the caller's exception came out of WriteGroup
// unchanged and not as some store error.
struct ThrownByWrites : std::runtime_error {
    ThrownByWrites() : std::runtime_error("writes failed") {}
};

TEST_F(PreferenceStoreTest, IntsRoundTripAndPersist) {
    // Covers both ends of int. The default of 7 used in the reads is not in the list, so a lost
    // value cannot pass for a stored one.
    const std::vector<int> values = {0, 1, -1, 42, -123456, 1 << 30, INT_MAX, INT_MIN};
    {
        PreferenceStore store(_file);
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = "int" + std::to_string(i);
            store.SetInt(key, values[i]);
            EXPECT_EQ(store.GetInt(key, 7), values[i]) << key;
        }
    }
    // The block above has closed the first store, so these values can come only from the file.
    PreferenceStore reopened(_file);
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 7), values[i]) << i;
    }
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitExactAndPersist) {
    // Includes signed zero, the smallest denormal and the infinities, which a detour through text
    // or a careless conversion could change.
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -1.5f,
                                       3.14159274f,
                                       16777217.0f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // Compares bit patterns because == treats 0.0 and -0.0 as equal, although their bits are
    // 0x00000000 and 0x80000000.
    auto expectSame = [](float actual, float expected, const std::string& where) {
        EXPECT_EQ(std::bit_cast<uint32_t>(actual), std::bit_cast<uint32_t>(expected))
            << where << ": got " << actual << ", wanted " << expected;
    };
    {
        PreferenceStore store(_file);
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = "float" + std::to_string(i);
            store.SetFloat(key, values[i]);
            expectSame(store.GetFloat(key, 9.0f), values[i], key);
        }
        // NaN is unequal even to itself, so it is kept out of the list and only checked to still
        // be a NaN. The default of 9 would fail that check.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(std::isnan(store.GetFloat("nan", 9.0f)));
    }
    PreferenceStore reopened(_file);
    for (size_t i = 0; i < values.size(); ++i) {
        expectSame(reopened.GetFloat("float" + std::to_string(i), 9.0f), values[i], "reopened " + std::to_string(i));
    }
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan", 9.0f)));
}

TEST_F(PreferenceStoreTest, StringsRoundTripByteExactAndPersist) {
    // The s suffix keeps the full length of literals with embedded NULs; as plain literals they
    // would be cut at the first one. Invalid UTF-8 must come back untouched as well.
    const std::vector<std::string> values = {
        "",
        "kr",
        "안녕하세요, 궤도 수비대",
        "nul\0inside"s,
        "\0"s,
        "trailing nul\0"s,
        "emoji 🚀 and \xC3\xA9",
        "\xFF\xFE not UTF-8 \x80",
        "quote ' \" ; -- %_",
        std::string(5000, 'x') + "end",
    };
    {
        PreferenceStore store(_file);
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string key = "string" + std::to_string(i);
            store.SetString(key, values[i]);
            EXPECT_EQ(store.GetString(key, "default"), values[i]) << key;
        }
    }
    PreferenceStore reopened(_file);
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(reopened.GetString("string" + std::to_string(i), "default"), values[i]) << i;
    }
}

TEST_F(PreferenceStoreTest, KeysAreMatchedExactly) {
    PreferenceStore store(_file);
    // All keys are written before any is read, so two keys treated as one would overwrite each
    // other. If "k\0ey" were cut at its NUL it would collide with "k", and reading it would give
    // 110 instead of 109.
    const std::vector<std::string> keys = {"",  "a", "A",      "ab", "a ", "언어", "x'); DROP TABLE preferences; --",
                                           "%", "_", "k\0ey"s, "k"};
    for (size_t i = 0; i < keys.size(); ++i) {
        store.SetInt(keys[i], static_cast<int>(i) + 100);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    }
    // Its data pointer is null, yet it must find the entry stored under "" at index 0, hence 100.
    EXPECT_EQ(store.GetInt(std::string_view{}, -1), 100) << "a default string_view is the empty key";
    EXPECT_FALSE(store.HasKey("b"));
    // Would be found if the lookup used pattern matching, since "a" and "ab" are both present.
    EXPECT_FALSE(store.HasKey("a%"));
}

TEST_F(PreferenceStoreTest, AbsentKeyGivesTheDefault) {
    PreferenceStore store(_file);
    // Without an explicit default the getters fall back to 0, 0.0 and the empty string.
    EXPECT_EQ(store.GetInt("accountData"), 0);
    EXPECT_EQ(store.GetInt("accountData", -5), -5);
    EXPECT_EQ(store.GetFloat("bgm_volume"), 0.0f);
    EXPECT_EQ(store.GetFloat("bgm_volume", 1.0f), 1.0f);
    EXPECT_EQ(store.GetString("language"), "");
    EXPECT_EQ(store.GetString("language", "en"), "en");
    EXPECT_FALSE(store.HasKey("language"));
}

// The stored kind is part of the value and nothing is converted: the string "5" does not read as
// the int 5, nor the int 5 as a float.
TEST_F(PreferenceStoreTest, ReadingAnotherKindGivesTheDefault) {
    PreferenceStore store(_file);
    store.SetInt("int", 5);
    store.SetFloat("float", 5.0f);
    store.SetString("string", "5");
    store.SetString("empty", "");

    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "none"), "none");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "none"), "none");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("empty", -1), -1);
}

// A key holds one value of one kind. After the second Set the old kind reads as absent, so no
// separate entry per kind may linger.
TEST_F(PreferenceStoreTest, SettingAnotherKindReplacesTheValue) {
    {
        PreferenceStore store(_file);
        store.SetInt("key", 12);
        store.SetString("key", "twelve");
        EXPECT_EQ(store.GetString("key"), "twelve");
        EXPECT_EQ(store.GetInt("key", -1), -1);

        store.SetFloat("volume", 0.5f);
        store.SetInt("volume", 3);
        EXPECT_EQ(store.GetInt("volume"), 3);
        EXPECT_EQ(store.GetFloat("volume", -1.0f), -1.0f);

        store.SetString("language", "kr");
        store.SetString("language", "en");
        EXPECT_EQ(store.GetString("language"), "en");
    }
    PreferenceStore reopened(_file);
    EXPECT_EQ(reopened.GetString("key"), "twelve");
    EXPECT_EQ(reopened.GetInt("key", -1), -1);
    EXPECT_EQ(reopened.GetInt("volume"), 3);
    EXPECT_EQ(reopened.GetString("language"), "en");
}

TEST_F(PreferenceStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    {
        PreferenceStore store(_file);
        // Zero, 0.0 and the empty string are stored on purpose: presence must depend on the entry
        // and not on its value.
        store.SetInt("a", 0);
        store.SetFloat("ab", 0.0f);
        store.SetString("abc", "");
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("ab"));
        EXPECT_TRUE(store.HasKey("abc")) << "an empty string is still a value";

        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", 8), 8);
        EXPECT_TRUE(store.HasKey("ab")) << "deleting a key must not touch keys it prefixes";
        // Deleting a missing key does nothing, whether it was removed before or never set.
        EXPECT_NO_THROW(store.DeleteKey("a"));
        EXPECT_NO_THROW(store.DeleteKey("never-set"));
    }
    {
        PreferenceStore reopened(_file);
        EXPECT_FALSE(reopened.HasKey("a"));
        EXPECT_TRUE(reopened.HasKey("ab"));
        reopened.DeleteAll();
        EXPECT_FALSE(reopened.HasKey("ab"));
        EXPECT_FALSE(reopened.HasKey("abc"));
        reopened.SetInt("after", 1);
        EXPECT_EQ(reopened.GetInt("after"), 1) << "the store stays usable after DeleteAll";
    }
    // A third opening shows that DeleteAll and the write after it both reached the file.
    PreferenceStore again(_file);
    EXPECT_FALSE(again.HasKey("ab"));
    EXPECT_FALSE(again.HasKey("abc"));
    EXPECT_TRUE(again.HasKey("after"));
}

TEST_F(PreferenceStoreTest, WriteOutsideAGroupIsCommittedAtOnce) {
    PreferenceStore writer(_file);
    // A second connection to the same file sees only committed data, so its reads show when the
    // writer commits.
    PreferenceStore reader(_file);
    writer.SetInt("bgm_volume", 1);
    EXPECT_EQ(reader.GetInt("bgm_volume", -1), 1);
    writer.DeleteKey("bgm_volume");
    EXPECT_FALSE(reader.HasKey("bgm_volume"));
}

TEST_F(PreferenceStoreTest, WriteGroupCommitsAllRecordsTogether) {
    const std::vector<std::string> keys = {"accountData", "inventory", "store", "etc"};
    PreferenceStore store(_file);
    PreferenceStore reader(_file);
    // Committed before the group starts, so the deletion inside the group has something to hide
    // from the reader.
    store.SetString("stale", "old");

    store.WriteGroup([&] {
        for (const auto& key : keys) {
            store.SetString(key, key + std::string(2000, '='));
            EXPECT_EQ(store.GetString(key), key + std::string(2000, '=')) << "own writes are visible inside";
            EXPECT_FALSE(reader.HasKey(key)) << "another connection sees nothing before the commit";
        }
        store.DeleteKey("stale");
        // The reader still sees the last committed state, so a deletion stays as invisible as a
        // new record until the group ends.
        EXPECT_TRUE(reader.HasKey("stale"));
    });

    for (const auto& key : keys) {
        EXPECT_EQ(reader.GetString(key), key + std::string(2000, '=')) << key;
    }
    EXPECT_FALSE(reader.HasKey("stale"));
}

// The group adds, overwrites, deletes and changes the kind of entries before it throws, and each
// of these has to be undone.
TEST_F(PreferenceStoreTest, WriteGroupThatThrowsKeepsNothing) {
    PreferenceStore store(_file);
    store.SetString("accountData", "before");
    store.SetInt("kept", 1);

    EXPECT_THROW(store.WriteGroup([&] {
        store.SetString("accountData", "after");
        store.SetString("inventory", "new");
        // Deleted and then set again as a float; the rollback must bring back the int 1, kind
        // included.
        store.DeleteKey("kept");
        store.SetFloat("kept", 2.0f);
        throw ThrownByWrites();
    }),
                 ThrownByWrites);

    EXPECT_EQ(store.GetString("accountData"), "before");
    EXPECT_FALSE(store.HasKey("inventory"));
    EXPECT_EQ(store.GetInt("kept"), 1);

    store.SetInt("later", 3);  // autocommit again after the rollback
    // Checks the file as well as the open connection, in case only one of them was rolled back.
    PreferenceStore reopened(_file);
    EXPECT_EQ(reopened.GetString("accountData"), "before");
    EXPECT_FALSE(reopened.HasKey("inventory"));
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_EQ(reopened.GetInt("later"), 3);
}

TEST_F(PreferenceStoreTest, NestedGroupJoinsTheOuterTransaction) {
    PreferenceStore store(_file);
    PreferenceStore reader(_file);

    store.WriteGroup([&] {
        store.SetInt("outer", 1);
        // The inner group ends normally here, but its write stays pending until the outer group
        // commits.
        store.WriteGroup([&] { store.SetInt("inner", 2); });
        EXPECT_FALSE(reader.HasKey("inner")) << "the inner group must not commit on its own";
        EXPECT_EQ(store.GetInt("inner"), 2);
    });
    EXPECT_EQ(reader.GetInt("outer"), 1);
    EXPECT_EQ(reader.GetInt("inner"), 2);

    EXPECT_THROW(store.WriteGroup([&] {
        // This inner group has already succeeded when the outer one throws, so its 20 is discarded
        // and the committed 2 stands.
        store.WriteGroup([&] { store.SetInt("inner", 20); });
        store.SetInt("outer", 10);
        throw ThrownByWrites();
    }),
                 ThrownByWrites);
    EXPECT_EQ(reader.GetInt("inner"), 2) << "a finished inner group is undone with its outer group";
    EXPECT_EQ(reader.GetInt("outer"), 1);
    EXPECT_EQ(store.GetInt("inner"), 2);
}

TEST_F(PreferenceStoreTest, InnerGroupFailureCaughtByOuterUndoesOnlyTheInnerWrites) {
    PreferenceStore store(_file);
    store.WriteGroup([&] {
        store.SetInt("outer", 1);
        try {
            store.WriteGroup([&] {
                store.SetInt("inner", 2);
                // Overwrites a value the outer group wrote. Undoing the inner group must bring
                // back that uncommitted 1, not the state from before the outer group.
                store.SetInt("outer", 99);
                throw ThrownByWrites();
            });
        } catch (const ThrownByWrites&) {
        }
        // Catching the exception leaves the outer group usable, and this write commits along with
        // "outer".
        store.SetInt("after", 3);
    });
    PreferenceStore reopened(_file);
    EXPECT_EQ(reopened.GetInt("outer"), 1);
    EXPECT_FALSE(reopened.HasKey("inner"));
    EXPECT_EQ(reopened.GetInt("after"), 3);
}

TEST_F(PreferenceStoreTest, UsesTheWriteAheadLog) {
    // A rollback journal costs tens of times more per autocommitted write.
    PreferenceStore store(_file);
    store.SetInt("se_volume", 1);
    // Checked while the store is open, because SQLite normally removes the -wal file when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(_file.string() + "-wal"));
}

TEST_F(PreferenceStoreTest, CreatesMissingParentDirectories) {
    const fs::path deep = _dir / "a" / "b" / "c" / "prefs.sqlite";
    {
        PreferenceStore store(deep);
        store.SetString("language", "kr");
    }
    EXPECT_TRUE(fs::is_regular_file(deep));
    // The temporary store opens the path again now that the folders exist, so existing parents
    // must be accepted too.
    EXPECT_EQ(PreferenceStore(deep).GetString("language"), "kr");
}

TEST_F(PreferenceStoreTest, UnusableFileThrowsNamingItAndTheReason) {
    const fs::path blocker = _dir / "blocker";
    // A regular file used as a parent folder, so creating "sub" beneath it fails in the file
    // system before SQLite is involved.
    std::ofstream(blocker) << "a regular file";
    const fs::path garbage = _dir / "garbage.sqlite";
    {
        std::ofstream out(garbage, std::ios::binary);
        // Repeatable filler that is no database: its first byte is 13, whereas a SQLite file
        // starts with the letter S.
        for (int i = 0; i < 4096; ++i) {
            out.put(static_cast<char>((i * 7919 + 13) % 251));
        }
    }
    fs::create_directories(_dir / "is-a-directory");

    struct Case {
        fs::path path;
        std::string reason;
    };
    // The reasons are the system's and SQLite's own wording, which the store has to pass on in its
    // message.
    const std::vector<Case> cases = {
        {blocker / "sub" / "prefs.sqlite", "Not a directory"},
        {garbage, "file is not a database"},
        {_dir / "is-a-directory", "unable to open database file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            // The constructor itself must fail. SQLite opens files lazily and notices a bad header
            // only on first access, so the constructor has to touch the content too.
            PreferenceStore store(c.path);
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const PreferenceStoreError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST_F(PreferenceStoreTest, StoreDestroyedWhileCurrentIsForgotten) {
    engine::Runtime runtime;  // holds the current store
    ASSERT_EQ(PreferenceStore::Current(), nullptr);
    {
        PreferenceStore store(_file);
        PreferenceStore::SetCurrent(&store);
        EXPECT_EQ(PreferenceStore::Current(), &store);
        EXPECT_EQ(runtime.preferences(), &store);
        // Never made current. It is declared last and so destroyed first, while the other store is
        // still the current one.
        PreferenceStore other(_dir / "other.sqlite");
    }
    // The runtime outlives the store here, so the store's end has to clear the runtime's pointer
    // or it would dangle.
    EXPECT_EQ(PreferenceStore::Current(), nullptr);
    EXPECT_EQ(runtime.preferences(), nullptr);
}

TEST_F(PreferenceStoreTest, TheCurrentStoreIsTheLiveRuntimesAndGoesWithIt) {
    PreferenceStore store(_file);
    // The current store is kept in a runtime, so without one there is nowhere to put it.
    EXPECT_THROW(PreferenceStore::SetCurrent(&store), std::logic_error) << "no runtime is live";
    {
        engine::Runtime runtime;
        runtime.SetPreferences(&store);
        {
            // Becomes the live runtime for this block only; when it ends, the outer runtime and
            // its store are current again.
            engine::Runtime inner;
            EXPECT_EQ(PreferenceStore::Current(), nullptr) << "a new runtime starts without a store";
        }
        EXPECT_EQ(PreferenceStore::Current(), &store);
    }
    // The store itself is still alive here; it stops being current because its runtime has gone.
    EXPECT_EQ(PreferenceStore::Current(), nullptr) << "nothing is left behind";
}

// An absolute XDG_DATA_HOME wins and does not need HOME. Unset, empty or relative, it is ignored
// and the path becomes HOME plus .local/share.
TEST(PreferenceStoreDefaultDirectory, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/xdg/data", "/home/pilot", "/xdg/data/orbitguard"},
        {std::nullopt, "/home/pilot", "/home/pilot/.local/share/orbitguard"},
        {"", "/home/pilot", "/home/pilot/.local/share/orbitguard"},
        {"relative/data", "/home/pilot", "/home/pilot/.local/share/orbitguard"},
        {"/xdg/data", std::nullopt, "/xdg/data/orbitguard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("<unset>") + " / " + c.home.value_or("<unset>"));
        // Both variables are set in every case, so the result does not depend on the environment
        // the tests run in.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PreferenceStore::DefaultDirectory("orbitguard"), fs::path(c.expected));
    }
}

TEST(PreferenceStoreDefaultDirectory, ThrowsWithoutAUsableHome) {
    const std::vector<std::optional<std::string>> homes = {std::nullopt, "", "relative/home"};
    for (const auto& value : homes) {
        SCOPED_TRACE(value.value_or("<unset>"));
        // With this removed only HOME is left to decide; unset, empty and relative values must all
        // throw instead of giving a path under the working directory.
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", value);
        EXPECT_THROW(PreferenceStore::DefaultDirectory("orbitguard"), PreferenceStoreError);
    }
}

}  // namespace
