#pragma once
// The three singleton bases of the game's managers. The registered instance is held as a
// weak reference, so it reads as none once its object is gone.

#include <memory>
#include <string>

#include "base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"

namespace og {

namespace detail {
// Shared by the two component singletons: find, create, or report.
template <class T>
T* FindOrCreateSingleton(engine::Ref<T>& instance) {
    if (instance) return instance.Get();
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) {
        engine::Log::Error("Problem during the creation of " + std::string(TypeName<T>()));
        return nullptr;
    }
    if (T* found = runtime->FindObjectOfType<T>()) {
        instance = found;
        return found;
    }
    runtime->CreateObject(std::string(TypeName<T>())).template AddComponent<T>();
    if (!instance) engine::Log::Error("Problem during the creation of " + std::string(TypeName<T>()));
    return instance.Get();
}

// Registers `self` unless another instance is registered; then destroys self's object.
template <class T>
bool RegisterSingleton(engine::Ref<T>& instance, T& self) {
    if (instance && instance.Get() != &self) {
        engine::Log::Warning("singleton already Awake. Destroy(this):" + self.gameObject().name());
        self.runtime().Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    return true;
}
}  // namespace detail

// A manager that lives across scene loads.
template <class T>
class DontDestroySingleton : public engine::Component {
public:
    // The registered instance; found or created on first use. None only if creation failed.
    static T* Instance() { return detail::FindOrCreateSingleton<T>(_instance); }
    static bool HasInstance() { return static_cast<bool>(_instance); }

protected:
    // Forgets the instance as the application quits.
    void OnApplicationQuit() override { _instance.Reset(); }
    // Runs once the instance is registered, during its wake-up.
    virtual void SingletonAwaked() {}

    void Awake() override {
        if (!detail::RegisterSingleton<T>(_instance, static_cast<T&>(*this))) return;
        SingletonAwaked();
        runtime().DontDestroyOnLoad(gameObject());
    }

private:
    static inline engine::Ref<T> _instance;
};

// A manager bound to its scene.
template <class T>
class SingletonMono : public engine::Component {
public:
    static T* Instance() { return detail::FindOrCreateSingleton<T>(_instance); }

protected:
    virtual void SingletonAwaked() {}
    void Awake() override {
        if (detail::RegisterSingleton<T>(_instance, static_cast<T&>(*this))) SingletonAwaked();
    }
    void OnApplicationQuit() override { _instance.Reset(); }

private:
    static inline engine::Ref<T> _instance;
};

// A plain-object singleton, created on first use. Init runs right after construction,
// where the derived class is complete (a constructor cannot reach the override).
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    static T& Instance() {
        static std::unique_ptr<T> instance = [] {
            auto created = std::make_unique<T>();
            created->Init();
            return created;
        }();
        return *instance;
    }

protected:
    virtual void Init() {}
};

}  // namespace og
