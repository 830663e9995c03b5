/*
 * Keeps hidden instances of each template for reuse, so that play need not create and destroy
 * objects. Awake builds the stock, GetObject hands out the instance that has been free longest,
 * and PoolObject hides it and files it again. An object's name decides which list it returns to,
 * so instances must keep the name Create gives them. The static helpers also accept a null pool:
 * taking yields nothing and releasing just hides the object.
 */
#include "gameplay/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

namespace og {

namespace {
engine::Ref<ObjectPool>& Current() {
    static engine::Ref<ObjectPool> current;
    return current;
}
}  // namespace

ObjectPool* ObjectPool::current() { return Current().Get(); }

engine::SceneObject* ObjectPool::Take(ObjectPool* pool, std::string_view name) {
    return pool ? pool->GetObject(name) : nullptr;
}

void ObjectPool::PlaceAndShow(engine::SceneObject& obj, const PoolPlacement& at) {
    // Placed while still hidden, so it appears in the right spot. Without a rotation or scale the
    // instance keeps those of its last use.
    obj.transform().SetPosition(at.position);
    if (at.rotation) obj.transform().SetRotation(*at.rotation);
    if (at.scale) obj.transform().SetLocalScale(*at.scale);
    obj.SetActive(true);
}

engine::SceneObject* ObjectPool::ShowAt(ObjectPool* pool, std::string_view name, const PoolPlacement& at) {
    engine::SceneObject* obj = Take(pool, name);
    if (obj) PlaceAndShow(*obj, at);
    return obj;
}

void ObjectPool::Release(ObjectPool* pool, engine::SceneObject& obj) {
    if (pool)
        pool->PoolObject(obj);
    else
        obj.SetActive(false);
}

void ObjectPool::FreeList::Push(engine::SceneObject& obj) {
    if (_count == _ring.size()) {
        // Unroll the ring so the oldest sits first, then make room.
        std::vector<engine::Ref<engine::SceneObject>> grown;
        // Starts at 8 and doubles. With 8 slots full and the head at 3, slots 3 to 7 and then 0 to
        // 2 are copied in that order, and the new ring has at least 16 slots with the head at 0.
        grown.reserve(_ring.empty() ? 8 : _ring.size() * 2);
        for (size_t i = 0; i < _count; ++i) grown.push_back(_ring[(_head + i) % _ring.size()]);
        grown.resize(grown.capacity());
        _ring = std::move(grown);
        _head = 0;
    }
    // The slot after the newest, wrapping round: head 6 with 3 entries in 8 slots gives slot 1.
    _ring[(_head + _count) % _ring.size()] = &obj;
    ++_count;
}

engine::SceneObject* ObjectPool::FreeList::Pop() {
    // An empty list returns at once, so the modulo never sees a ring of size zero.
    while (_count > 0) {
        engine::SceneObject* obj = _ring[_head].Get();
        _ring[_head].Reset();
        _head = (_head + 1) % _ring.size();
        --_count;
        if (obj && !obj->destroyRequested()) return obj;  // a destroyed instance is skipped
    }
    return nullptr;
}

void ObjectPool::Awake() {
    // The first pool stays; a later one destroys its own object before building any stock.
    if (current()) {
        runtime().Destroy(gameObject());
        return;
    }
    Current() = this;
    _containerObject = &runtime().CreateObject("ObjectPool");
    _pooledObjects.resize(_prefabs.size());
    for (size_t i = 0; i < _prefabs.size(); ++i) {
        _pooledObjectNameIndexTbl.emplace(_prefabs[i], i);
        // Templates beyond the end of the amount list get the default stock.
        const int32_t stock = i < _amountToBuffer.size() ? _amountToBuffer[i] : _defaultBufferAmount;
        for (int32_t n = 0; n < stock; ++n)
            if (engine::SceneObject* obj = Create(i)) PoolObject(*obj);
    }
}

void ObjectPool::OnDestroy() {
    // A surplus pool must not clear the reference to the one in use.
    if (current() == this) Current().Reset();
}

engine::SceneObject* ObjectPool::Create(size_t index) {
    engine::SceneObject* obj = runtime().Instantiate(_prefabs[index]);
    if (!obj) return nullptr;
    obj->SetName(_prefabs[index]);
    obj->SetActive(false);
    return obj;
}

const size_t* ObjectPool::Find(std::string_view name) const {
    const auto it = _pooledObjectNameIndexTbl.find(name);
    return it == _pooledObjectNameIndexTbl.end() ? nullptr : &it->second;
}

engine::SceneObject* ObjectPool::GetObject(std::string_view name) {
    const size_t* index = Find(name);
    if (!index) {
        engine::Log::Error("ObjectPool has no template named " + std::string(name));
        return nullptr;
    }
    if (engine::SceneObject* obj = _pooledObjects[*index].Pop()) {
        // Taken out of the container but still hidden; the caller places and shows it.
        obj->transform().SetParent(nullptr);
        return obj;
    }
    // A template with no entry in the grow list does not grow. A new instance joins the free list
    // only when it is released.
    if (*index < _canGrows.size() && _canGrows[*index]) return Create(*index);
    engine::Log::Warning("ObjectPool has no free " + std::string(name));
    return nullptr;
}

// Release an object once per take: the list does not check whether it already holds it.
void ObjectPool::PoolObject(engine::SceneObject& obj) {
    const size_t* index = Find(obj.name());
    if (!index) {
        engine::Log::Error("ObjectPool cannot take back " + obj.name() + ": no template of that name");
        return;
    }
    obj.SetActive(false);
    if (engine::SceneObject* container = _containerObject.Get()) obj.transform().SetParent(&container->transform());
    obj.transform().SetLocalPosition(engine::Vec3::Zero());
    _pooledObjects[*index].Push(obj);
}

void ObjectPool::AddObject(std::string_view name, int amountToBuffer) {
    const size_t* index = Find(name);
    if (!index) {
        engine::Log::Error("ObjectPool has no template named " + std::string(name));
        return;
    }
    // Entries added on the way to this index get the default amount.
    if (_amountToBuffer.size() <= *index) _amountToBuffer.resize(*index + 1, _defaultBufferAmount);
    _amountToBuffer[*index] = amountToBuffer;
    // Only tops up: with 2 free and an amount of 5, three are made, and a surplus is kept. A
    // negative amount counts as 0. The loop counts attempts, so it ends even when Create fails.
    for (size_t free = _pooledObjects[*index].size(); free < static_cast<size_t>(std::max(amountToBuffer, 0)); ++free)
        if (engine::SceneObject* obj = Create(*index)) PoolObject(*obj);
}

size_t ObjectPool::FreeCount(std::string_view name) const {
    const size_t* index = Find(name);
    return index ? _pooledObjects[*index].size() : 0;
}

}  // namespace og
