/*
 * Takes one full-screen ad at a time through Hidden, Opening and Visible. Open only stores the
 * request; Advance shows it, runs its clock and reports completion. The simulated viewer and
 * RequestClose both end in Close, which reports whether the ad was complete.
 */
#include "engine/services/AdOverlay.h"

#include <cmath>

namespace engine {

bool AdOverlay::Open(std::string kind, AdDisplay display, Completed completed, Closed closed) {
    if (busy()) return false;
    _state = State::Opening;
    _kind = std::move(kind);
    _display = display;
    _elapsed = 0.0f;
    _completedSent = false;
    _completed = std::move(completed);
    _closed = std::move(closed);
    return true;
}

void AdOverlay::Advance(float seconds) {
    if (_state == State::Hidden) return;
    if (_state == State::Opening) {
        // The frame it opens shows the full countdown; nobody answers before seeing it.
        _state = State::Visible;
        if (_focusHook) _focusHook(false);
        // Without a countdown the ad is complete at once and goes on to report it in this same
        // frame.
        if (_display.countdownSeconds > 0.0f) return;
    } else {
        _elapsed += seconds;
    }
    if (!_completedSent && completed()) {
        _completedSent = true;
        // Moved to a local because a callback that calls RequestClose makes Close reset _completed
        // while it is still running.
        if (Completed done = std::move(_completed)) done();
    }
    if (!_viewer || !canClose()) return;
    if (*_viewer == AdViewer::CloseEarly || completed()) Close();
}

bool AdOverlay::RequestClose() {
    if (!visible() || !canClose()) return false;
    Close();
    return true;
}

int AdOverlay::secondsLeft() const {
    // The slack absorbs float error: with 1.00001 seconds left this gives 1, where a plain ceil
    // would give 2.
    return completed() ? 0 : static_cast<int>(std::ceil(_display.countdownSeconds - _elapsed - 1e-4f));
}

bool AdOverlay::canClose() const {
    return visible() && (completed() || _elapsed + 1e-4f >= _display.closeAfterSeconds);
}

void AdOverlay::Close() {
    const bool done = completed();
    // The state is Hidden and both callbacks are cleared before outside code runs, so that code
    // can Open the next ad without losing it here.
    _state = State::Hidden;
    _completed = nullptr;
    Closed closed = std::move(_closed);
    _closed = nullptr;
    if (_focusHook) _focusHook(true);
    if (closed) closed(done);
}

}  // namespace engine
