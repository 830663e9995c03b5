#pragma once
// The play field's object pool: instances of a few templates are made when the scene loads
// and then handed out and given back, so play creates no objects. A free instance is hidden
// and parented under the pool's container; a taken one belongs to its user until given back.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace og {

class ObjectPool final : public engine::Component {
public:
    // The pool of the running scene, or null.
    static ObjectPool* current();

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
    std::vector<bool> _canGrows;  // aligned with _prefabs; a missing entry does not grow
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
