#pragma once
// A sound file shipped with the game, known by its resource path ("Sounds/click"). A clip is
// measured when loaded (rate, channels, length) and never changes; the device decodes the
// file itself when it plays it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioFileInfo.h"

namespace engine {

enum class AudioFormat { Wav, Ogg };

class AudioClip {
public:
    // The clip at `resourcePath`, tried as .wav, .ogg, then as written. Loaded once per path
    // (under each assets root) and shared after that; null, with an error line giving the
    // reason, when there is no such file or it is not a readable WAV or Ogg Vorbis file.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);

    // Reads and measures `file` (its extension picks the format). Throws AudioFileError.
    AudioClip(std::string resourcePath, std::filesystem::path file);

    const std::string& resourcePath() const { return _resourcePath; }
    const std::filesystem::path& file() const { return _file; }
    AudioFormat format() const { return _format; }
    uint32_t sampleRate() const { return _info.sampleRate; }
    uint16_t channels() const { return _info.channels; }
    uint64_t frames() const { return _info.frames; }
    // In seconds.
    double length() const { return _info.lengthSeconds(); }

private:
    std::string _resourcePath;
    std::filesystem::path _file;
    AudioFormat _format;
    AudioFileInfo _info;
};

}  // namespace engine
