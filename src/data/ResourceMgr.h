#pragma once
// The one owner of every table loader, and the game's shortcuts for creating and destroying
// scene objects from object templates. A loader is created, with its table loaded, on its
// first request and kept for the run; a creation that fails keeps nothing, so the next
// request tries again.

#include <memory>
#include <string>
#include <string_view>

#include "base/Singletons.h"
#include "data/CaptionLoader.h"
#include "data/EffectLoader.h"
#include "data/EnemyLoader.h"
#include "data/EnemySpawnLoader.h"
#include "data/FxLoader.h"
#include "data/ImageLoader.h"
#include "data/PlanetLoader.h"
#include "data/ResData.h"
#include "data/SettingLoader.h"
#include "data/ShipLoader.h"
#include "data/ShipPerformanceLoader.h"
#include "data/SoundLoader.h"
#include "data/StoreLoader.h"
#include "data/TableLookup.h"
#include "data/TutorialLoader.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "util/LangType.h"

namespace og {

class ResourceMgr final : public DontDestroySingleton<ResourceMgr> {
public:
    // Each throws Res::TableError when its table cannot be loaded.
    std::shared_ptr<CaptionLoader> captLoader();
    std::shared_ptr<ImageLoader> imgLoader();
    std::shared_ptr<const EffectLoader> effectLoader();
    std::shared_ptr<const FxLoader> fxLoader();
    std::shared_ptr<const PlanetLoader> planetLoader();
    std::shared_ptr<const ShipLoader> shipLoader();
    std::shared_ptr<const ShipPerformanceLoader> shipPerformanceLoader();
    std::shared_ptr<const EnemyLoader> enemyLoader();
    std::shared_ptr<const SettingLoader> settingLoader();
    std::shared_ptr<const SoundLoader> soundLoader();
    std::shared_ptr<const EnemySpawnLoader> enemySpawnLoader();
    std::shared_ptr<const StoreLoader> storeLoader();
    std::shared_ptr<const TutorialLoader> tutorialLoader();

    // The record `id` of the keyed table one of the loaders above holds
    // (`&ResourceMgr::shipLoader`); null when the table lacks it or cannot be loaded (logged
    // by Res::TryTable).
    template <class Loader, class Id>
    auto TryGetData(std::shared_ptr<const Loader> (ResourceMgr::*table)(), const Id& id) {
        return Res::TryTable([&] { return (this->*table)()->GetData(id); }).value_or(nullptr);
    }

    // Tells the language and loads the caption and image tables of `langType`, creating
    // their loaders if needed. Throws Res::TableError; a caption failure leaves the caption
    // table empty and the image table untouched, and the language told still holds for
    // their later loads.
    void ChangeLanguage(LangType langType);
    // The language the caption and image tables follow; Kr until told otherwise.
    LangType langType() const { return _langType; }

    // The caption text; "" for an id the table lacks or holds as null. When the caption
    // table cannot be loaded the error is logged and the text is "".
    static std::string GetCapt(std::string_view captId);

    // The template at `path` created at `position` and `rotation` relative to `parent`
    // (to the world without one); null, with an error line, when there is no such template.
    static engine::SceneObject* InstantiateGameObj(std::string_view path, engine::Vec3 position, engine::Quat rotation,
                                                   engine::Transform* parent);
    // Destroys `gameObj` after `delaySec` scaled seconds (0: at the end of this frame).
    static void DestroyGameObj(engine::SceneObject& gameObj, float delaySec = 0.0f);

    int GetLoaderCount() const { return static_cast<int>(Res::LoaderType::kTotalCount); }
    // kSettingLoader: requests the settings (loading them if needed) and calls Empty();
    // any other value does nothing.
    void LoadAllData(Res::LoaderType loaderType);

    int LoadedCount = 0;

private:
    std::shared_ptr<CaptionLoader> _captLoader;
    std::shared_ptr<EffectLoader> _effectLoader;
    std::shared_ptr<FxLoader> _fxLoader;
    std::shared_ptr<ImageLoader> _imageLoader;
    std::shared_ptr<PlanetLoader> _planetLoader;
    std::shared_ptr<ShipLoader> _shipLoader;
    std::shared_ptr<ShipPerformanceLoader> _shipPerformanceLoader;
    std::shared_ptr<EnemyLoader> _enemyLoader;
    std::shared_ptr<SettingLoader> _settingLoader;
    std::shared_ptr<SoundLoader> _soundLoader;
    std::shared_ptr<EnemySpawnLoader> _enemySpawnLoader;
    std::shared_ptr<StoreLoader> _storeLoader;
    std::shared_ptr<TutorialLoader> _tutorialLoader;
    LangType _langType = LangType::Kr;
};

}  // namespace og
