#pragma once
// The game's music and sound effects by sound id, table "sound".

#include <string>
#include <string_view>

#include "data/ResKeyIdxLoader.h"
#include "data/SoundType.h"

namespace og {

namespace Res {
class Sound final : public Data {
public:
    void Load(const JsonValue& obj) override;

    // "bgm", "effect" and "ui" exactly (case-sensitive); any other text is None.
    static SoundType ConvertSoundType(std::string_view typeStr);

    bool _loop = false;  // music only
    std::string _path;   // resource path of the clip; "" where the table holds null
    SoundType _type = SoundType::None;
    float _volume = 0.0f;  // kept with the record; playback does not apply it
    float _delay = 0.0f;   // seconds before an effect starts; 0 or less: at once
};
}  // namespace Res

class SoundLoader final : public ResKeyIdxLoaderOf<Res::Sound> {
public:
    static constexpr const char* kJsonName = "sound";
    SoundLoader() : ResKeyIdxLoaderOf(kJsonName) {}
    using ResKeyIdxLoaderOf::ForEachRecord;  // the clips are loaded ahead of play
};

}  // namespace og
