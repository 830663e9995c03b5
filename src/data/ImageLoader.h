#pragma once
// Localised image resource paths by image id: "image-kr" for Korean, "image-en" for every
// other language.

#include "data/LangTableLoader.h"

namespace og {

class ImageLoader final : public LangTableLoader {
public:
    explicit ImageLoader(LangType langType) : LangTableLoader("image-", langType) {}

    std::string GetImageName() const { return TableName(); }
    // The path, "" for an id the table lacks (or holds as null).
    std::string GetPath(std::string_view id) const { return Lookup(id).value_or(""); }
};

}  // namespace og
