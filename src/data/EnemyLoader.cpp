/*
 * Fills an enemy record from its JSON object, the shared index first and then the unit's own
 * numbers and its hostile flag.
 */
#include "data/EnemyLoader.h"

#include "data/TableField.h"
#include "util/ExtensionMethos.h"

namespace og::Res {

void Enemy::Load(const JsonValue& obj) {
    Data::Load(obj);
    _type = ExtensionMethos::GetJsonInt(obj, "type");
    _score = ExtensionMethos::GetJsonInt(obj, "score");
    _hp = ExtensionMethos::GetJsonInt(obj, "hp");
    _speed = ExtensionMethos::GetJsonFloatAbs(obj, "speed");
    _damage = ExtensionMethos::GetJsonInt(obj, "damage");
    _enemy = TableField::RequireBool(obj, "enemy");
}

}  // namespace og::Res
