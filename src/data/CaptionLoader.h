#pragma once
// The texts shown to the player, by caption id: "caption-kr" for Korean, "caption-en" for
// every other language.

#include "data/LangTableLoader.h"

namespace og {

class CaptionLoader final : public LangTableLoader {
public:
    explicit CaptionLoader(LangType langType) : LangTableLoader("caption-", langType) {}

    std::string GetCaptionName() const { return TableName(); }
    // The text, "" for an id the table lacks, nullopt for one it holds as null. No log.
    std::optional<std::string> GetCaption(std::string_view captId) const { return Lookup(captId); }
};

}  // namespace og
