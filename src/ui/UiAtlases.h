#pragma once
// The UI's sprite atlases, "Ui" (frames, buttons, icons of the controls) and "Icons" (ships,
// planets, store offers), defined from their tables "Sprites/<name>" (rectangles and
// nine-slice borders, as tools/make_atlases.py writes them).

namespace og::UiAtlases {

// Defines both atlases; a missing or broken table is logged and leaves that atlas as it was.
// Safe to call again: the sprites are replaced by the same ones.
void Load();

}  // namespace og::UiAtlases
