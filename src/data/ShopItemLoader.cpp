/*
 * Reads the fields that shop records share; a sprite name the reader gives no value for becomes
 * the empty string.
 */
#include "data/ShopItemLoader.h"

#include "util/ExtensionMethos.h"

namespace og::Res {

void ShopItem::Load(const JsonValue& obj) {
    Data::Load(obj);
    _price = ExtensionMethos::GetJsonInt(obj, "price");
    _iconSpName = ExtensionMethos::GetJsonString(obj, "iconSpName").value_or("");
    _spName = ExtensionMethos::GetJsonString(obj, "spName").value_or("");
}

}  // namespace og::Res
