#pragma once
// Hands the words of the desktop game-services screens to the engine from the caption
// tables of the language now loaded.

namespace og::ServiceCaptions {

void Hand();

}  // namespace og::ServiceCaptions
