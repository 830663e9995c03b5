#pragma once
// Where the death state opens the game result popup: through the popup manager (a
// GameResultPopup with an OK button and the gold before the stage), unless an opener is
// installed in its place, as tests do.

#include <functional>

namespace og {

class ResultPopupSeam {
public:
    // true: the player chose to continue (the popup's kOk); false: any other close.
    using CloseCallback = std::function<void(bool continueChosen)>;
    using Opener = std::function<void(int prevMoney, CloseCallback onClose)>;

    // Null removes the opener.
    static void SetOpener(Opener opener);
    // Traces "popup" {"type": "GameResultPopup", "prevMoney"} and opens the popup.
    static void Open(int prevMoney, CloseCallback onClose);
};

}  // namespace og
