// One {value, name} table per enum gives names and parses them back; a value or a name the
// table lacks gets the caller's fallback or none.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace {

enum class Fruit { Apple = 0, Pear = 3, Plum = -1, Quince = 7 };

constexpr engine::EnumName<Fruit> kFruitNames[] = {
    {Fruit::Apple, "apple"}, {Fruit::Pear, "pear"}, {Fruit::Plum, "plum"}};

TEST(EnumNamesTest, NamesAndParsesEveryEntryAndFallsBackOutsideTheTable) {
    const struct {
        Fruit value;
        std::string_view name;
    } cases[] = {{Fruit::Apple, "apple"},
                 {Fruit::Pear, "pear"},
                 {Fruit::Plum, "plum"},
                 {Fruit::Quince, "?"},
                 {static_cast<Fruit>(42), "?"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::NameIn(kFruitNames, c.value, "?"), c.name) << static_cast<int>(c.value);
        if (c.name != "?") {
            EXPECT_EQ(engine::ParseIn(kFruitNames, c.name), std::optional(c.value)) << c.name;
        }
    }
}

TEST(EnumNamesTest, ParsingIsExact) {
    for (const std::string_view name : {"Apple", "appl", "apple ", "", "?"})
        EXPECT_EQ(engine::ParseIn(kFruitNames, name), std::nullopt) << name;
}

// Usable where only constants may go.
static_assert(engine::NameIn(kFruitNames, Fruit::Pear, "") == "pear");
static_assert(engine::ParseIn(kFruitNames, "plum") == Fruit::Plum);

}  // namespace
