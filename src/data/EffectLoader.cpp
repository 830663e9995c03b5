/*
 * Fills an effect record: the base reads the index, then two string fields follow.
 */
#include "data/EffectLoader.h"

#include "data/TableField.h"

namespace og::Res {

void Effect::Load(const JsonValue& obj) {
    Data::Load(obj);
    _pfPath = TableField::RequireString(obj, "pfPath");
    _name = TableField::RequireString(obj, "name");
}

}  // namespace og::Res
