#pragma once
// The play field's object pool: instances of a few templates are made when the scene loads
// and then handed out and given back, so play creates no objects. A free instance is hidden
// and parented under the pool's container; a taken one belongs to its user until given back.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace og {

// Where a pooled object shows: its world position and, when given, its rotation and local
// scale. All are set while it is still hidden, so it wakes where it belongs.
struct PoolPlacement {
    engine::Vec3 position;
    std::optional<engine::Quat> rotation = std::nullopt;
    std::optional<engine::Vec3> scale = std::nullopt;
};

class ObjectPool final : public engine::Component {
public:
    // The pool of the running scene, or null.
    static ObjectPool* current();

    // A free instance of `name` from `pool`, still hidden; null when there is no pool or
    // GetObject gives none.
    static engine::SceneObject* Take(ObjectPool* pool, std::string_view name);
    // Places a taken instance, then shows it.
    static void PlaceAndShow(engine::SceneObject& obj, const PoolPlacement& at);
    // Take, then PlaceAndShow; null as Take.
    static engine::SceneObject* ShowAt(ObjectPool* pool, std::string_view name, const PoolPlacement& at);
    // Gives `obj` back to `pool`; without a pool it is only hidden.
    static void Release(ObjectPool* pool, engine::SceneObject& obj);

    // A free instance of the template `name`, hidden and without parent, oldest first; a
    // template that may grow makes a new one when none is free. Null when the template may
    // not grow and has none free (a warning), or when no template has that name (an error).
    engine::SceneObject* GetObject(std::string_view name);
    // Gives an instance back: hidden, under the container, at local (0, 0, 0).
    void PoolObject(engine::SceneObject& obj);
    // Records a new stock for the template and makes the free instances it lacks.
    void AddObject(std::string_view name, int amountToBuffer);

    // Free instances of the template `name`; 0 for an unknown name.
    size_t FreeCount(std::string_view name) const;

    // Settings, read when the pool wakes. Templates are registered resource paths; each
    // instance is named exactly like its template.
    std::vector<std::string> _prefabs;
    std::vector<bool> _canGrows;           // aligned with _prefabs; a missing entry does not grow
    std::vector<int32_t> _amountToBuffer;  // may be shorter than _prefabs
    int32_t _defaultBufferAmount = 10;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Free instances of one template in a ring, oldest at the head; grows only when full.
    class FreeList {
    public:
        void Push(engine::SceneObject& obj);
        engine::SceneObject* Pop();
        size_t size() const { return _count; }

    private:
        std::vector<engine::Ref<engine::SceneObject>> _ring;
        size_t _head = 0;
        size_t _count = 0;
    };

    engine::SceneObject* Create(size_t index);
    const size_t* Find(std::string_view name) const;

    std::vector<FreeList> _pooledObjects;
    std::map<std::string, size_t, std::less<>> _pooledObjectNameIndexTbl;
    engine::Ref<engine::SceneObject> _containerObject;
};

}  // namespace og
