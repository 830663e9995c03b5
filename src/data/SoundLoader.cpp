/*
 * Turns one sound record into typed fields and maps its type text to an enum value.
 */
#include "data/SoundLoader.h"

#include "data/TableField.h"
#include "util/ExtensionMethos.h"

namespace og::Res {

void Sound::Load(const JsonValue& obj) {
    Data::Load(obj);
    _loop = TableField::RequireBool(obj, "loop");
    _path = TableField::RequireStringOrNull(obj, "path");
    // A text such as "music" becomes None without an error, while a missing or non-string type
    // throws.
    _type = ConvertSoundType(TableField::RequireString(obj, "type"));
    _volume = TableField::RequireReal(obj, "volume");
    _delay = ExtensionMethos::GetJsonFloatAbs(obj, "delay");
}

SoundType Sound::ConvertSoundType(std::string_view typeStr) {
    if (typeStr == "bgm") return SoundType::Bgm;
    if (typeStr == "effect") return SoundType::Effect;
    if (typeStr == "ui") return SoundType::Ui;
    return SoundType::None;
}

}  // namespace og::Res
