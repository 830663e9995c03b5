/*
 * Reads one tutorial step with two sets of readers: the TableField ones throw on a missing key,
 * while the optional texts fall back to "".
 */
#include "data/TutorialLoader.h"

#include "data/TableField.h"
#include "util/ExtensionMethos.h"

namespace og::Res {

void Tutorial::Load(const JsonValue& obj) {
    using E = ExtensionMethos;
    Data::Load(obj);
    _tutorialUiIndex = E::GetJsonInt(obj, "tutorialUiIndex");
    _tutorialPageIndex = E::GetJsonInt(obj, "tutorialPageIndex");
    // Links the steps: TableCheck follows this id from record to record until it is empty.
    _nextTutorialId = E::GetJsonString(obj, "nextTutoId").value_or("");
    _enemyPause = TableField::RequireBool(obj, "enemyPause");
    _shipPause = TableField::RequireBool(obj, "shipPause");
    _spawnAngle = E::GetJsonFloatAbs(obj, "spawnAngle");
    _spawnEnemy = E::GetJsonString(obj, "spawnEnemy").value_or("");
    _nextTutoType = E::GetJsonString(obj, "nextTutoType").value_or("");
    _nextTutoParam = E::GetJsonFloatAbs(obj, "nextTutoParam");
    // The key must be present, though null is accepted as no captions.
    _captIds = TableField::RequireStringList(obj, "captIds");
}

}  // namespace og::Res
