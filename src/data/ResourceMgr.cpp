/*
 * Creates table loaders on demand and keeps each in its own slot, so later requests share the same
 * object. The caption and image loaders also depend on the current language, which is passed to
 * them at creation and on each switch. The scene object helpers are separate from the tables and
 * go through the runtime.
 */
#include "data/ResourceMgr.h"

#include "data/TableLookup.h"
#include "engine/runtime/Runtime.h"

namespace og {

namespace {

template <class L, class... Args>
std::shared_ptr<L> LoaderOf(std::shared_ptr<L>& slot, Args&&... args) {
    // The slot is assigned only after Create returns. If loading throws, it stays null and the
    // next request starts over.
    if (!slot) slot = ResLoader::Create<L>(std::forward<Args>(args)...);
    return slot;
}

}  // namespace

std::shared_ptr<CaptionLoader> ResourceMgr::captLoader() { return LoaderOf(_captLoader, _langType); }
std::shared_ptr<ImageLoader> ResourceMgr::imgLoader() { return LoaderOf(_imageLoader, _langType); }
std::shared_ptr<const EffectLoader> ResourceMgr::effectLoader() { return LoaderOf(_effectLoader); }
std::shared_ptr<const FxLoader> ResourceMgr::fxLoader() { return LoaderOf(_fxLoader); }
std::shared_ptr<const PlanetLoader> ResourceMgr::planetLoader() { return LoaderOf(_planetLoader); }
std::shared_ptr<const ShipLoader> ResourceMgr::shipLoader() { return LoaderOf(_shipLoader); }
std::shared_ptr<const ShipPerformanceLoader> ResourceMgr::shipPerformanceLoader() {
    return LoaderOf(_shipPerformanceLoader);
}
std::shared_ptr<const EnemyLoader> ResourceMgr::enemyLoader() { return LoaderOf(_enemyLoader); }
std::shared_ptr<const SettingLoader> ResourceMgr::settingLoader() { return LoaderOf(_settingLoader); }
std::shared_ptr<const SoundLoader> ResourceMgr::soundLoader() { return LoaderOf(_soundLoader); }
std::shared_ptr<const EnemySpawnLoader> ResourceMgr::enemySpawnLoader() { return LoaderOf(_enemySpawnLoader); }
std::shared_ptr<const StoreLoader> ResourceMgr::storeLoader() { return LoaderOf(_storeLoader); }
std::shared_ptr<const TutorialLoader> ResourceMgr::tutorialLoader() { return LoaderOf(_tutorialLoader); }

void ResourceMgr::ChangeLanguage(LangType langType) {
    // Stored first, so a loader created later, even after a failure below, uses the new language.
    _langType = langType;
    // An existing loader is reloaded in place, so code already holding its pointer sees the new
    // texts without asking again.
    if (_captLoader)
        _captLoader->LoadAllData(langType);
    else
        _captLoader = ResLoader::Create<CaptionLoader>(langType);
    if (_imageLoader)
        _imageLoader->LoadAllData(langType);
    else
        _imageLoader = ResLoader::Create<ImageLoader>(langType);
}

std::string ResourceMgr::GetCapt(std::string_view captId) {
    ResourceMgr* mgr = Instance();
    if (mgr == nullptr) return {};
    // The inner value_or turns a null entry into "", the outer one does the same when the table
    // failed to load.
    return Res::TryTable([&] { return mgr->captLoader()->GetCaption(captId).value_or(""); }).value_or("");
}

engine::SceneObject* ResourceMgr::InstantiateGameObj(std::string_view path, engine::Vec3 position,
                                                     engine::Quat rotation, engine::Transform* parent) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return nullptr;
    engine::SceneObject* obj = runtime->Instantiate(path, position, rotation, parent);
    if (obj == nullptr) return nullptr;
    // World and local pose both take the values given, so the object ends at them relative
    // to its parent.
    engine::Transform& transform = obj->transform();
    // The order matters: the local setters run last and decide the result. With an unrotated,
    // unscaled parent at x = 10 and a position of x = 1, the object ends at local x = 1, world x =
    // 11.
    transform.SetPosition(position);
    transform.SetLocalPosition(position);
    transform.SetRotation(rotation);
    transform.SetLocalRotation(rotation);
    return obj;
}

void ResourceMgr::DestroyGameObj(engine::SceneObject& gameObj, float delaySec) {
    // Uses the object's own runtime, so no current runtime has to be looked up.
    gameObj.runtime().Destroy(gameObj, delaySec);
}

void ResourceMgr::LoadAllData(Res::LoaderType loaderType) {
    // Only the first request reads the file; once the slot is filled, a repeated call does not
    // reload the settings.
    if (loaderType == Res::LoaderType::kSettingLoader) LoaderOf(_settingLoader)->Empty();
}

}  // namespace og
