#pragma once
// Test helpers for the engine runtime: a component that writes "Name.Hook" to a shared log
// for every hook it receives (and runs an optional action there), and a fixture owning a
// runtime.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace enginetest {

using HookLog = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    // Per-frame hooks (FixedUpdate, Update, LateUpdate) are logged only when asked for.
    Recorder(HookLog& log, std::string name, bool logFrameHooks = false)
        : _log(log), _name(std::move(name)), _logFrameHooks(logFrameHooks) {}

    const std::string& label() const { return _name; }
    // Runs right after the hook of that name was logged, e.g. on["Awake"] = ...
    std::map<std::string, std::function<void()>> on;
    // A setting a builder may assign; Awake logs what it saw.
    int setting = 0;
    int settingSeenInAwake = -1;

protected:
    void Awake() override {
        settingSeenInAwake = setting;
        Hook("Awake");
    }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { FrameHook("Update"); }
    void FixedUpdate() override { FrameHook("FixedUpdate"); }
    void LateUpdate() override { FrameHook("LateUpdate"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }

private:
    void Hook(const std::string& hook) {
        _log.push_back(_name + "." + hook);
        if (const auto it = on.find(hook); it != on.end() && it->second) it->second();
    }
    void FrameHook(const std::string& hook) {
        if (_logFrameHooks) _log.push_back(_name + "." + hook);
        if (const auto it = on.find(hook); it != on.end() && it->second) it->second();
    }

    HookLog& _log;
    std::string _name;
    bool _logFrameHooks;
};

// Counts live instances; a routine holding one shows whether its frame was destroyed.
struct LiveCounter {
    explicit LiveCounter(int& count) : _count(&count) { ++*_count; }
    LiveCounter(const LiveCounter& other) : _count(other._count) { ++*_count; }
    LiveCounter& operator=(const LiveCounter&) = delete;
    ~LiveCounter() { --*_count; }

private:
    int* _count;
};

class RuntimeTest : public ::testing::Test {
protected:
    // A frame length exact in binary, so timed waits land on a predictable frame.
    static constexpr float kFrame = 0.0625f;

    HookLog log;  // declared first: the runtime's shutdown still logs into it
    engine::Runtime rt;

    Recorder& AddRecorder(engine::SceneObject& object, std::string name, bool logFrameHooks = false) {
        return object.AddComponent<Recorder>(log, std::move(name), logFrameHooks);
    }
    void Steps(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
};

}  // namespace enginetest
