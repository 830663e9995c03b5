/*
 * Fills the movement and shooting numbers of one record, after the base class has read its own
 * part of the object.
 */
#include "data/ShipPerformanceLoader.h"

#include "util/ExtensionMethos.h"

namespace og::Res {

void ShipPerformance::Load(const JsonValue& obj) {
    Data::Load(obj);
    _moveSpd = ExtensionMethos::GetJsonFloatAbs(obj, "moveSpd");
    _attackRate = ExtensionMethos::GetJsonFloatAbs(obj, "attackRate");
    _bulletSpd = ExtensionMethos::GetJsonFloatAbs(obj, "bulletSpd");
    _bulletSpread = ExtensionMethos::GetJsonFloatAbs(obj, "bulletSpread");
}

}  // namespace og::Res
