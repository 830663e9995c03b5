/*
 * Fills an effect and sound pair after the base has read its index.
 */
#include "data/FxLoader.h"

#include "data/TableField.h"

namespace og::Res {

void Fx::Load(const JsonValue& obj) {
    Data::Load(obj);
    _effect = TableField::RequireString(obj, "effect");
    _sound = TableField::RequireString(obj, "sound");
}

}  // namespace og::Res
