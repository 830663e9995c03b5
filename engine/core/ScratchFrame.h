#pragma once
// Copies that a pass works over while its hooks may change the original (a child list, a
// component's routines) go on one stack kept for them: a nested pass pushes its copy above
// and each pops its own when it ends, so nothing is allocated once the stack has grown.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ScratchFrame {
public:
    explicit ScratchFrame(std::vector<T>& stack) : _stack(stack), _begin(stack.size()) {}
    ~ScratchFrame() { _stack.resize(_begin); }
    ScratchFrame(const ScratchFrame&) = delete;
    ScratchFrame& operator=(const ScratchFrame&) = delete;

    // Where this frame's copy starts on the stack.
    size_t begin() const { return _begin; }

private:
    std::vector<T>& _stack;
    size_t _begin;
};

}  // namespace engine
