#pragma once
// Where the death state opens the game result popup. The popup manager is not part of the
// game yet: until it is, whoever shows the result installs an opener here, and without one
// the request is only traced and logged. Replaced by the popup manager's call when it lands.

#include <functional>

namespace og {

class ResultPopupSeam {
public:
    // true: the player chose to continue (the popup's kOk); false: any other close.
    using CloseCallback = std::function<void(bool continueChosen)>;
    using Opener = std::function<void(int prevMoney, CloseCallback onClose)>;

    // Null removes the opener.
    static void SetOpener(Opener opener);
    // Traces "popup" {"type": "GameResultPopup", "prevMoney"} and hands over to the opener.
    static void Open(int prevMoney, CloseCallback onClose);
};

}  // namespace og
