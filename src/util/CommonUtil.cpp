/*
 * Translates language codes in both directions through one small table, turns hexadecimal text
 * into a colour, and keeps the map from class names to factories. RegisterClass fills that map,
 * normally from static initialisers, and CreateByName later looks a name up and runs its factory.
 * A class must therefore be registered before anything asks for it by name.
 */
#include "util/CommonUtil.h"

#include <map>
#include <stdexcept>

#include "engine/core/EnumNames.h"
#include "util/LogHelper.h"

namespace og {

namespace {
// Only these two have tables; every other language reads and saves as English.
constexpr engine::EnumName<LangType> kLangNames[] = {{LangType::En, "en"}, {LangType::Kr, "kr"}};

// Built on first use, so registrations from other files' static initialisers find it ready.
std::map<std::string, CommonUtil::Factory, std::less<>>& Registry() {
    static std::map<std::string, CommonUtil::Factory, std::less<>> registry;
    return registry;
}

// Gives -1 for a character that is not a digit, which HexChannel tests for.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two characters, so the caller must ensure that offset + 1 is inside the text. "80" gives 8
// * 16 + 0 = 128, and 128 / 255 is about 0.502.
float HexChannel(std::string_view hexStr, size_t offset) {
    const int high = HexDigit(hexStr[offset]);
    const int low = HexDigit(hexStr[offset + 1]);
    if (high < 0 || low < 0) throw std::invalid_argument("not a hexadecimal colour: \"" + std::string(hexStr) + "\"");
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

LangType CommonUtil::GetLangType(engine::SystemLanguage language) {
    return language == engine::SystemLanguage::Korean ? LangType::Kr : LangType::En;
}

std::string CommonUtil::GetLangString(LangType langType) {
    return std::string(engine::NameIn(kLangNames, langType, kLangNames[0].name));
}

LangType CommonUtil::GetLangType(std::string_view langString) {
    return engine::ParseIn(kLangNames, langString).value_or(LangType::En);
}

engine::Color CommonUtil::ConvertHexToColor(std::string_view hexStr) {
    if (hexStr.empty()) return engine::Color::White();
    if (hexStr.size() < 6)
        throw std::invalid_argument("a colour needs six hexadecimal digits: \"" + std::string(hexStr) + "\"");
    return {HexChannel(hexStr, 0), HexChannel(hexStr, 2), HexChannel(hexStr, 4), 1.0f};
}

bool CommonUtil::ConnectingInternet() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void CommonUtil::Exit() { engine::Application::Quit(); }

bool CommonUtil::RegisterClass(std::string_view className, Factory factory) {
    // On a duplicate name emplace leaves the first factory in place and `it` points at that entry.
    // Thrown from a static initialiser, the exception below ends the program at startup.
    const auto [it, inserted] = Registry().emplace(std::string(className), std::move(factory));
    if (!inserted) throw std::logic_error("class registered twice for creation by name: " + it->first);
    return true;
}

std::unique_ptr<Creatable> CommonUtil::CreateByName(std::string_view className) {
    const auto& registry = Registry();
    // The map's transparent std::less<> lets find take the string_view without building a
    // std::string.
    const auto it = registry.find(className);
    if (it == registry.end()) {
        LogHelper::Log(std::string(className) + " Class not Found!");
        return nullptr;
    }
    return it->second();
}

}  // namespace og
