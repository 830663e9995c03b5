#pragma once
// The flying units of the table "enemy", hostile or friendly.

#include "data/IdListedLoader.h"

namespace og {

namespace Res {
class Enemy final : public Data {
public:
    void Load(const JsonValue& obj) override;

    bool _enemy = false;  // destroying it scores and feeds the bomb count
    int _type = 0;        // an Enemy::EnemyType value
    int _score = 0;
    int _hp = 0;
    int _damage = 0;  // to the planet on contact
    float _speed = 0.0f;
};
}  // namespace Res

class EnemyLoader final : public IdListedLoader<Res::Enemy> {
public:
    static constexpr const char* kJsonName = "enemy";
    EnemyLoader() : IdListedLoader(kJsonName) {}
};

}  // namespace og
