#pragma once
// The two house-ads records as the database holds them, read from DynamoDB's attribute-value
// JSON ({"S": "..."}, {"L": [...]}, {"SS": [...]}).

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace og {

struct HouseAdsGrpDb {
    std::string Id;
    std::vector<std::string> Apps;

    // Null when `item` lacks a text Id or a list of texts Apps.
    static std::optional<HouseAdsGrpDb> FromItem(const nlohmann::json& item);
};

struct HouseAdsDb {
    std::string Id;
    std::string AosUrl;
    std::string IosUrl;
    std::string GifPath;

    // Null when `item` lacks any of the four texts.
    static std::optional<HouseAdsDb> FromItem(const nlohmann::json& item);
};

using HouseAdsDbCallback = std::function<void(const HouseAdsDb&)>;

}  // namespace og
