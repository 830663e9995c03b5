#pragma once
// libasound prints its own complaints ("ALSA lib pcm.c:...: Unknown PCM default") straight to
// stderr while SDL probes for a sound device, even when SDL then falls back or we go on
// silent. SDL's own error already says why there is no sound, so those lines are dropped.

namespace engine {

// Installs a silent error handler in libasound when the library is present; harmless (and
// a no-op) when it is not. Call before SDL opens audio.
void SilenceAlsaMessages();

}  // namespace engine
