/*
 * Fills one wave phase from its JSON object, index first, including the link to its successor.
 */
#include "data/EnemySpawnLoader.h"

#include "data/TableField.h"
#include "util/ExtensionMethos.h"

namespace og::Res {

void EnemySpawn::Load(const JsonValue& obj) {
    Data::Load(obj);
    _score = ExtensionMethos::GetJsonInt(obj, "score");
    // When no string comes back the id becomes "", the mark of the last phase.
    _nextId = ExtensionMethos::GetJsonString(obj, "nextId").value_or("");
    _enemies = TableField::RequireStringList(obj, "enemies");
    _spawnRates = TableField::RequireIntList(obj, "spawnRates");
    _timeBetweenEnemy = ExtensionMethos::GetJsonFloatAbs(obj, "timeBetweenEnemy");
    _addSpeed = ExtensionMethos::GetJsonFloatAbs(obj, "addSpeed");
}

}  // namespace og::Res
