#pragma once
// Base of every engine object (scene objects and components) and the handles that refer to
// them. A handle carries a generation, so it reads as null once its object is gone instead
// of dangling.

#include <cstdint>

namespace engine {

class Object;

struct ObjectHandle {
    uint32_t slot = 0;  // 0 is never a live slot
    uint32_t generation = 0;

    // The object, or null when it was destroyed (or the handle is empty).
    Object* Get() const;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectHandle Handle() const { return {_slot, _generation}; }
    // Unique among live objects; reused after destruction.
    uint32_t InstanceId() const { return _slot; }

protected:
    Object();

private:
    uint32_t _slot;
    uint32_t _generation;
};

// A typed weak reference: null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : _handle(object ? object->Handle() : ObjectHandle{}) {}  // NOLINT: implicit by design

    T* Get() const { return static_cast<T*>(_handle.Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref&) const = default;
    void Reset() { _handle = {}; }

private:
    ObjectHandle _handle;
};

}  // namespace engine
