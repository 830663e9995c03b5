#pragma once
// The full-screen ad overlay: "Advertisement", a countdown and a close button once it is
// allowed. Its clock is real frame time, fed by the service pump, because the game's frame
// step halts while it shows. This is the state a renderer draws; a simulated viewer may
// answer in place of the player (headless runs).

#include <functional>
#include <optional>
#include <string>

namespace engine {

// How one kind of full-screen ad runs.
struct AdDisplay {
    float countdownSeconds = 5.0f;   // the ad is complete (a reward earned) when it reaches 0
    float closeAfterSeconds = 0.0f;  // the close button appears this long after the ad opened
};

// What the simulated viewer does; none leaves the close button to the player.
enum class AdViewer { Watch, CloseEarly };

class AdOverlay {
public:
    static constexpr const char* kTitle = "Advertisement";

    using FocusHook = std::function<void(bool focused)>;
    using Completed = std::function<void()>;
    using Closed = std::function<void(bool completed)>;

    // Called with false when the overlay opens and true when it closes, as the platform
    // tells an app that a full-screen activity covered it.
    void SetFocusHook(FocusHook hook) { _focusHook = std::move(hook); }
    void SetViewer(std::optional<AdViewer> viewer) { _viewer = viewer; }

    // Asks to show an ad: it opens at the next Advance. Refused (false) while one is open
    // or waiting to open. `completed` runs when the countdown ends, `closed` when the
    // overlay closes (after the focus comes back), each at most once.
    bool Open(std::string kind, AdDisplay display, Completed completed, Closed closed);
    // One real frame of `seconds`: opens a waiting ad, runs the countdown, lets the
    // simulated viewer act.
    void Advance(float seconds);
    // The player's close button; refused (false) unless it is shown.
    bool RequestClose();

    // True from the frame the ad opens until it closes; the game's frame step halts then.
    bool visible() const { return _state == State::Visible; }
    bool busy() const { return _state != State::Hidden; }
    const std::string& kind() const { return _kind; }
    // Whole seconds left on the countdown, rounded up; 0 once complete.
    int secondsLeft() const;
    bool canClose() const;
    bool completed() const { return _elapsed + 1e-4f >= _display.countdownSeconds; }

private:
    enum class State { Hidden, Opening, Visible };

    void Close();

    State _state = State::Hidden;
    std::string _kind;
    AdDisplay _display;
    float _elapsed = 0.0f;
    bool _completedSent = false;
    Completed _completed;
    Closed _closed;
    FocusHook _focusHook;
    std::optional<AdViewer> _viewer;
};

}  // namespace engine
