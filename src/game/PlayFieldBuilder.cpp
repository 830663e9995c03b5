#include "game/PlayFieldBuilder.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "data/TableLookup.h"
#include "effects/SpriteFlash.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlasRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/Widget.h"
#include "gameplay/BattleEffects.h"
#include "gameplay/Bullet.h"
#include "gameplay/Burst.h"
#include "gameplay/CameraCtrl.h"
#include "gameplay/Enemy.h"
#include "gameplay/Item.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/Planet.h"
#include "gameplay/PlanetShield.h"
#include "gameplay/PlayTables.h"
#include "gameplay/Satellite.h"
#include "gameplay/ShipJoystick.h"
#include "gameplay/StarField.h"
#include "gameplay/Turret.h"
#include "gameplay/ViewWalls.h"
#include "ui/UiLayout.h"

namespace og {

namespace {
constexpr const char* kAtlas = "Playable";
constexpr const char* kAtlasPath = "Sprites/Playable";
constexpr float kShipDistance = 1.3f;
constexpr float kBarrelDistance = 0.8f;
constexpr float kSpawnRingWidth = 12.0f;  // a ring of radius 6, outside the camera's view
constexpr const char* kChildEnemy = "EnemyShard";
// The joystick takes presses on the lower part of the screen (UI points, origin at the
// centre), below the stage page's buttons: from the bottom edge, letterbox included, up to
// a little above the centre.
constexpr engine::Vec2 kStickAreaSize{2160.0f, 1800.0f};
constexpr float kStickAreaY = -660.0f;
constexpr int kStickPanelDepth = -10;
constexpr int kEffectOrder = 7;  // above the ship, the highest of the field's sprites
// From a shield unit's centre to its part: far enough out that a bullet (0.24 a physics
// step) meets the part a step before it could reach the unit's own circle.
constexpr float kShieldPartOffset = 0.5f;

// Collision layers: only the pairs some handler reacts to meet. Units never test against
// units, which at thousands on the field is most of the physics work. Every layer still
// meets the engine's default one, so a collider set up without a layer is seen by all.
namespace layer {
constexpr uint16_t kDefault = 1 << 0;
constexpr uint16_t kBullet = 1 << 1;
constexpr uint16_t kUnit = 1 << 2;
constexpr uint16_t kUnitShield = 1 << 3;  // the part a shield unit holds up
constexpr uint16_t kItem = 1 << 4;
constexpr uint16_t kWall = 1 << 5;
constexpr uint16_t kPlanet = 1 << 6;  // the planet and its shield
}  // namespace layer

// The play field's sprites: loaded once per run; a missing atlas leaves sprites blank.
void EnsureAtlas() {
    if (engine::SpriteAtlasRegistry::Find(kAtlas)) return;
    const auto text = engine::Resources::LoadText(kAtlasPath);
    if (!text) {
        engine::Log::Warning(std::string("No sprite atlas at ") + kAtlasPath);
        return;
    }
    try {
        engine::SpriteAtlasRegistry::Register(engine::SpriteAtlas::FromJson(kAtlas, nlohmann::json::parse(*text)));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The sprite atlas ") + kAtlasPath + " is broken: " + e.what());
    }
}

engine::SpriteRenderer& AddSprite(engine::SceneObject& obj, std::string_view sprite, int order) {
    auto& sr = obj.AddComponent<engine::SpriteRenderer>();
    if (engine::SpriteAtlasRegistry::FindSprite(kAtlas, sprite)) sr.SetSprite(kAtlas, sprite);
    sr.SetSortingOrder(order);
    return sr;
}

// A one-shot burst whose particles show the sprite of the template's own name. One size for
// all: a size range would take a random draw per particle and shift every seeded replay.
engine::SceneObject& BuildParticle(engine::Runtime& rt, const PlayContext& context, const char* name, int count,
                                   float speed, float size) {
    engine::SceneObject& obj = rt.CreateObject(name);
    auto& particles = obj.AddComponent<engine::ParticleSystem>();
    if (engine::SpriteAtlasRegistry::FindSprite(kAtlas, name)) particles.SetSprite(kAtlas, name);
    // Above everything on the field: a hit on a shield or a pickup would hide under it.
    particles.SetSortingOrder(kEffectOrder);
    engine::ParticleSettings& s = particles.settings();
    s.duration = 0.1f;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, count}};
    s.startLifetime = {0.2f, 0.4f};
    s.startSpeed = {speed * 0.5f, speed};
    s.startSize = size;
    s.colorAtDeath = {1, 1, 1, 0};
    particles.ReserveForSettings();
    obj.AddComponent<ParticleSystemCallback>().context = &context;
    return obj;
}

// Shards flying out evenly from a point (Burst); `size` is a shard's, at the burst's scale 1.
engine::SceneObject& BuildBurst(engine::Runtime& rt, const PlayContext& context, const char* name, int shards,
                                float speed, float size, float duration, float flash = 0.0f) {
    engine::SceneObject& obj = rt.CreateObject(name);
    for (int i = 0; i < shards; ++i) {
        engine::SceneObject& shard = rt.CreateObject("Shard", &obj.transform());
        shard.transform().SetLocalScale({size, size, 1.0f});
        AddSprite(shard, "ExplosionParticle", kEffectOrder);
    }
    auto& burst = obj.AddComponent<Burst>();
    burst.context = &context;
    burst.speed = speed;
    burst.duration = duration;
    burst.flash = flash;
    return obj;
}

engine::SceneObject& BuildBullet(engine::Runtime& rt, const PlayContext& context) {
    engine::SceneObject& obj = rt.CreateObject("Bullet");
    obj.SetTag(Bullet::kTag);
    AddSprite(obj, "Bullet", 5);
    auto& body = obj.AddComponent<engine::Rigidbody2D>();
    auto& col = obj.AddComponent<engine::CircleCollider2D>();
    col.SetRadius(0.08f);
    col.SetFilter(layer::kBullet, layer::kDefault | layer::kUnit | layer::kUnitShield | layer::kItem | layer::kWall);
    auto& trail = obj.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.15f);
    trail.SetWidth(0.06f);
    trail.ReserveFor(1.0f / engine::kStandardFrameDelta);
    auto& bullet = obj.AddComponent<Bullet>();
    bullet.context = &context;
    bullet._collider = &col;
    bullet._trail = &trail;
    bullet._body = &body;
    return obj;
}

engine::SceneObject& BuildItem(engine::Runtime& rt, const PlayContext& context, const char* name, PickupType type) {
    engine::SceneObject& obj = rt.CreateObject(name);
    obj.SetTag(Bullet::kItemTag);
    auto& sr = AddSprite(obj, name, 4);
    sr.SetColor({0.9f, 0.95f, 1.0f, 1.0f});  // off-white, so a hit flash shows
    auto& col = obj.AddComponent<engine::CircleCollider2D>();
    col.SetRadius(0.35f);
    col.SetFilter(layer::kItem, layer::kDefault | layer::kBullet);
    auto& item = obj.AddComponent<Item>();
    item.context = &context;
    item.sr = &sr;
    item.type = type;
    return obj;
}

engine::SceneObject& BuildEnemy(engine::Runtime& rt, const PlayContext& context, const std::string& id,
                                Enemy::EnemyType type) {
    engine::SceneObject& obj = rt.CreateObject(id);
    obj.SetTag(Enemy::kTag);
    auto& sr = AddSprite(obj, id, 3);
    sr.SetColor({0.92f, 0.92f, 0.92f, 1.0f});
    auto& col = obj.AddComponent<engine::CircleCollider2D>();
    col.SetRadius(0.3f);
    col.SetFilter(layer::kUnit, layer::kDefault | layer::kBullet | layer::kPlanet);
    if (type == Enemy::EnemyType::Shield) {
        // The part turns about the unit's centre, so the roll picks the side it covers: the
        // -180 roll holds it toward the planet, where the ship's shots come from, 89 on the
        // unit's right flank.
        engine::SceneObject& pivot = rt.CreateObject(Enemy::kShieldPartName, &obj.transform());
        pivot.SetTag(Bullet::kShieldTag);
        engine::SceneObject& part = rt.CreateObject("Plate", &pivot.transform());
        part.SetTag(Bullet::kShieldTag);
        part.transform().SetLocalPosition({0.0f, -kShieldPartOffset, 0.0f});
        auto& partSprite = AddSprite(part, "EnemyShieldPart", 4);
        partSprite.SetColor({0.6f, 0.85f, 1.0f, 1.0f});
        auto& partCol = part.AddComponent<engine::BoxCollider2D>();
        partCol.SetSize({0.8f, 0.12f});
        partCol.SetFilter(layer::kUnitShield, layer::kDefault | layer::kBullet);
        part.AddComponent<SpriteFlash>()._sprite = &partSprite;
    }
    auto& enemy = obj.AddComponent<Enemy>();
    enemy.context = &context;
    enemy._enemyId = id;
    enemy._childEnemyName = kChildEnemy;
    enemy.sr = &sr;
    enemy.ReserveListening();
    return obj;
}

// One template per enemy record, named like its id; returns the ids.
std::vector<std::string> RegisterEnemyTemplates(engine::Runtime& rt, const PlayContext& context) {
    std::vector<std::string> ids;
    if (!context.tables) return ids;
    const auto enemyIds = Res::TryTable([&] { return context.tables->EnemyIds(); }, "No enemies on the play field: ");
    if (!enemyIds) return ids;
    for (const std::string& id : *enemyIds) {
        const auto type = static_cast<Enemy::EnemyType>(context.tables->FindEnemy(id)->_type);
        rt.RegisterTemplate(id, [&context, id, type](engine::Runtime& r) -> engine::SceneObject& {
            return BuildEnemy(r, context, id, type);
        });
        ids.push_back(id);
    }
    return ids;
}

void BuildPool(engine::Runtime& rt, PlayField& field, const std::vector<std::string>& enemyIds) {
    engine::SceneObject& obj = rt.CreateObject("ObjectPoolRoot");
    auto& pool = obj.AddComponent<ObjectPool>();
    field.pool = &pool;
    size_t pooled = 0;
    const auto add = [&pool, &pooled](std::string name, bool grow, int stock) {
        pool._prefabs.push_back(std::move(name));
        pool._canGrows.push_back(grow);
        pool._amountToBuffer.push_back(stock);
        pooled += static_cast<size_t>(stock);
    };
    add("Bullet", true, 40);
    add("BulletHitParticle", true, 20);
    add("ExplosionParticle", true, 2);
    add("KillBurst", true, 8);
    add("PlanetDebris", true, 1);
    // At most a few pickups at once; a spawn finding none free is skipped.
    add("ItemPlanetShield", false, 3);
    add("ItemSpeedFire", false, 3);
    add("ItemTurret", false, 3);
    for (const std::string& id : enemyIds) add(id, true, 12);
    // Routines come from hits and run a few frames: a unit hit runs its stun and its flash,
    // and one reaching the planet the planet's flash; a pickup flashes and shrinks, a burst
    // flies. Room for every pooled object doing so at once.
    constexpr size_t kRoutinesPerPooledObject = 3;
    rt.scheduler().Reserve(kRoutinesPerPooledObject * pooled);
    // A pooled object has up to two colliders (a shielded unit: its body and its plate); the
    // planet and its shield are the field's own.
    constexpr size_t kCollidersPerPooledObject = 2;
    constexpr size_t kFieldColliders = 2;
    rt.physics().Reserve(kCollidersPerPooledObject * pooled + kFieldColliders);
}

engine::SceneObject& BuildPlanet(engine::Runtime& rt, const PlayContext& context, PlayField& field) {
    engine::SceneObject& obj = rt.CreateObject("Planet");
    obj.SetTag(Planet::kTag);
    auto& sr = AddSprite(obj, "planet_terra", 2);
    auto& col = obj.AddComponent<engine::CircleCollider2D>();
    col.SetRadius(0.9f);
    col.SetFilter(layer::kPlanet, layer::kDefault | layer::kUnit);
    auto& planet = obj.AddComponent<Planet>();
    planet.context = &context;
    planet._camCtrl = field.camCtrl.Get();
    planet.sr = &sr;
    planet._atlas = kAtlas;

    engine::SceneObject& shieldObj = rt.CreateObject("PlanetShield", &obj.transform());
    auto& shieldSprite = AddSprite(shieldObj, "planet_shield", 3);
    shieldSprite.SetColor({0.55f, 0.8f, 1.0f, 0.8f});
    auto& shieldCol = shieldObj.AddComponent<engine::CircleCollider2D>();
    shieldCol.SetRadius(1.35f);
    shieldCol.SetFilter(layer::kPlanet, layer::kDefault | layer::kUnit);
    auto& shield = shieldObj.AddComponent<PlanetShield>();
    shield.sr = &shieldSprite;
    shield._col = &shieldCol;
    shieldObj.SetActive(false);
    planet._shield = &shield;

    engine::SceneObject& turretObj = rt.CreateObject("Turret", &obj.transform());
    engine::SceneObject& barrel = rt.CreateObject("Barrel", &turretObj.transform());
    barrel.transform().SetLocalPosition({0.0f, kBarrelDistance, 0.0f});
    auto& turret = turretObj.AddComponent<Turret>();
    turret.context = &context;
    turret._sprite = &barrel.transform();
    turretObj.SetActive(false);
    planet._turret = &turretObj;

    field.planet = &planet;
    return obj;
}

void BuildSatellite(engine::Runtime& rt, const PlayContext& context, PlayField& field) {
    engine::SceneObject& holder = rt.CreateObject("Satellite");
    engine::SceneObject& ship = rt.CreateObject("Ship", &holder.transform());
    ship.transform().SetLocalPosition({0.0f, kShipDistance, 0.0f});
    auto& sr = AddSprite(ship, "ship_scout", 6);
    auto& satellite = holder.AddComponent<Satellite>();
    satellite.context = &context;
    satellite._sprite = &ship.transform();
    satellite._spriteRender = &sr;
    satellite._atlas = kAtlas;
    field.satellite = &satellite;
}

void BuildWalls(engine::Runtime& rt, const PlayField& field) {
    auto& walls = rt.CreateObject("Walls").AddComponent<ViewWalls>();
    walls.camCtrl = field.camCtrl.Get();
    walls.layer = layer::kWall;
    walls.collidesWith = layer::kDefault | layer::kBullet;
}

void BuildStarField(engine::Runtime& rt, const PlayField& field) {
    engine::SceneObject& obj = rt.CreateObject("StarField");
    obj.SetActive(false);  // its settings first: Awake places the stars
    auto& stars = obj.AddComponent<StarField>();
    stars.atlas = kAtlas;
    if (CameraCtrl* ctrl = field.camCtrl.Get()) stars.camera = &ctrl->gameObject();
    obj.SetActive(true);
}

// Its own UI root, shown only during play, so the stick takes no input elsewhere.
void BuildCanvas(engine::Runtime& rt, PlayField& field) {
    engine::SceneObject& canvas = rt.CreateObject("PlayCanvas");
    canvas.AddComponent<engine::UiRoot>();
    engine::SceneObject& stick = rt.CreateObject("Joystick", &canvas.transform());
    stick.transform().SetLocalPosition({0.0f, kStickAreaY, 0.0f});
    stick.AddComponent<engine::Panel>().SetDepth(kStickPanelDepth);
    stick.AddComponent<engine::Widget>().SetSize(kStickAreaSize);
    auto& joystick = stick.AddComponent<ShipJoystick>();
    joystick.SetDeadZone(0.0f);  // until the game states set the player's
    field.joystick = &joystick;
    const float reach = 2.0f * joystick.radius();
    engine::SceneObject& base = UiLayout::Sprite(rt, stick, "Base", "joystick_base", {reach, reach}).gameObject();
    joystick.SetHandle(&UiLayout::Sprite(rt, base, "Knob", "joystick_knob", {reach / 2, reach / 2}).gameObject());
    base.SetActive(false);
    joystick.base = &base;
    canvas.SetActive(false);
    field.canvas = &canvas;
}

void BuildCamera(engine::Runtime& rt, PlayField& field, const CameraFit& fit) {
    engine::SceneObject& obj = rt.CreateObject("Main Camera");
    obj.SetTag(engine::Camera::kMainCameraTag);
    obj.transform().SetPosition({0.0f, -2.5f, -10.0f});
    obj.AddComponent<engine::Camera>().SetOrthographicSize(7.0f);
    obj.AddComponent<CameraResolution>().Configure(fit);
    auto& ctrl = obj.AddComponent<CameraCtrl>();
    GameModeCamModule& module = ctrl.module();
    module._speed = 3.0f;
    module._pos1 = {0.0f, -2.5f, -10.0f};
    module._size1 = 7.0f;
    module._pos2 = {0.0f, 0.0f, -10.0f};
    module._size2 = 5.0f;
    field.camCtrl = &ctrl;
}

// The pooled templates whose instances work with `context`.
void RegisterPooledTemplates(engine::Runtime& runtime, const PlayContext& context) {
    runtime.RegisterTemplate(
        "Bullet", [&context](engine::Runtime& rt) -> engine::SceneObject& { return BuildBullet(rt, context); });
    runtime.RegisterTemplate("BulletHitParticle", [&context](engine::Runtime& rt) -> engine::SceneObject& {
        return BuildParticle(rt, context, "BulletHitParticle", 6, 2.0f, 0.25f);
    });
    runtime.RegisterTemplate("ExplosionParticle", [&context](engine::Runtime& rt) -> engine::SceneObject& {
        return BuildParticle(rt, context, "ExplosionParticle", 30, 4.0f, 0.6f);
    });
    runtime.RegisterTemplate("KillBurst", [&context](engine::Runtime& rt) -> engine::SceneObject& {
        return BuildBurst(rt, context, "KillBurst", 10, 3.0f, 0.3f, 0.35f);
    });
    runtime.RegisterTemplate("PlanetDebris", [&context](engine::Runtime& rt) -> engine::SceneObject& {
        return BuildBurst(rt, context, "PlanetDebris", 18, 3.5f, 0.6f, 1.2f, 0.8f);
    });
    runtime.RegisterTemplate("ItemPlanetShield", [&context](engine::Runtime& rt) -> engine::SceneObject& {
        return BuildItem(rt, context, "ItemPlanetShield", PickupType::PlanetShield);
    });
    runtime.RegisterTemplate("ItemSpeedFire", [&context](engine::Runtime& rt) -> engine::SceneObject& {
        return BuildItem(rt, context, "ItemSpeedFire", PickupType::SpeedFire);
    });
    runtime.RegisterTemplate("ItemTurret", [&context](engine::Runtime& rt) -> engine::SceneObject& {
        return BuildItem(rt, context, "ItemTurret", PickupType::Turret);
    });
}
}  // namespace

PlayField BuildPlayField(engine::Runtime& runtime, const PlayContext& context, const CameraFit& fit) {
    EnsureAtlas();
    PlayField field;
    field.playableAtlas = kAtlas;
    field.enemySpawnBoundry = {-kSpawnRingWidth / 2, -kSpawnRingWidth / 2, kSpawnRingWidth, kSpawnRingWidth};
    BuildCamera(runtime, field, fit);
    BuildCanvas(runtime, field);
    BuildPlanet(runtime, context, field);
    BuildSatellite(runtime, context, field);
    BuildWalls(runtime, field);
    BuildStarField(runtime, field);
    RegisterPooledTemplates(runtime, context);
    BuildPool(runtime, field, RegisterEnemyTemplates(runtime, context));
    return field;
}

}  // namespace og
