/*
 * Reads the index, the one field each keyed record shares.
 */
#include "data/ResData.h"

#include "data/TableField.h"

namespace og::Res {

void Data::Load(const JsonValue& obj) { _resIdx = TableField::RequireInt(obj, "index"); }

}  // namespace og::Res
