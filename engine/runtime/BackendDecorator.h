#pragma once
// A backend that wraps another and passes every call on; subclasses add to the calls they
// override (a driver feeding input after the inner backend's events, a recording).

#include "engine/runtime/Backend.h"

namespace engine {

class BackendDecorator : public Backend {
public:
    explicit BackendDecorator(Backend& inner) : _inner(inner) {}

    bool PumpEvents(Runtime& runtime) override { return _inner.PumpEvents(runtime); }
    float FrameDelta() override { return _inner.FrameDelta(); }
    void Render(Runtime& runtime) override { _inner.Render(runtime); }
    void EndFrame(Runtime& runtime) override { _inner.EndFrame(runtime); }
    AudioDevice* audioDevice() override { return _inner.audioDevice(); }

protected:
    Backend& inner() { return _inner; }

private:
    Backend& _inner;
};

}  // namespace engine
