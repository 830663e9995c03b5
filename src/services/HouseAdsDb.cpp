/*
 * Turns one DynamoDB item into a typed house-ads record, or into nothing when a needed attribute
 * is absent or has another type. Both FromItem methods pull their attributes through Text or Texts
 * and build the record only once all are present, so a caller gets no half-filled one. Empty texts
 * and empty lists count as present.
 */
#include "services/HouseAdsDb.h"

#include <nlohmann/json.hpp>

namespace og {

namespace {

std::optional<std::string> Text(const nlohmann::json& item, const char* name) {
    const auto attribute = item.find(name);
    if (attribute == item.end() || !attribute->is_object()) return std::nullopt;
    const auto s = attribute->find("S");
    if (s == attribute->end() || !s->is_string()) return std::nullopt;
    return s->get<std::string>();
}

std::optional<std::vector<std::string>> Texts(const nlohmann::json& item, const char* name) {
    const auto attribute = item.find(name);
    if (attribute == item.end() || !attribute->is_object()) return std::nullopt;
    std::vector<std::string> out;
    // A set is taken before a list. One element that is not text rejects the whole attribute:
    // ["a", 1] gives nothing, not ["a"].
    if (const auto set = attribute->find("SS"); set != attribute->end() && set->is_array()) {
        for (const auto& s : *set) {
            if (!s.is_string()) return std::nullopt;
            out.push_back(s.get<std::string>());
        }
        return out;
    }
    const auto list = attribute->find("L");
    if (list == attribute->end() || !list->is_array()) return std::nullopt;
    for (const auto& element : *list) {
        // The end iterator is a placeholder for an element that is no object; the next test
        // rejects such an element before s is looked at.
        const auto s = element.is_object() ? element.find("S") : element.end();
        if (!element.is_object() || s == element.end() || !s->is_string()) return std::nullopt;
        out.push_back(s->get<std::string>());
    }
    return out;
}

}  // namespace

std::optional<HouseAdsGrpDb> HouseAdsGrpDb::FromItem(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    auto id = Text(item, "Id");
    auto apps = Texts(item, "Apps");
    if (!id || !apps) return std::nullopt;
    return HouseAdsGrpDb{std::move(*id), std::move(*apps)};
}

std::optional<HouseAdsDb> HouseAdsDb::FromItem(const nlohmann::json& item) {
    if (!item.is_object()) return std::nullopt;
    auto id = Text(item, "Id");
    auto aos = Text(item, "AosUrl");
    auto ios = Text(item, "IosUrl");
    auto gif = Text(item, "GifPath");
    if (!id || !aos || !ios || !gif) return std::nullopt;
    return HouseAdsDb{std::move(*id), std::move(*aos), std::move(*ios), std::move(*gif)};
}

}  // namespace og
