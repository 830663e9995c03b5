/*
 * Loads sound files into shared clips that hold only their measurements. Load looks in a cache
 * first, then finds the file and constructs an AudioClip, which reads all the bytes, measures them
 * and lets them go. Problems travel as AudioFileError up to Load, which turns them into an error
 * line and a null result.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resource/Resources.h"

namespace engine {

namespace {
// The comparison is case-sensitive, so "click.WAV" is refused.
AudioFormat FormatOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".wav") return AudioFormat::Wav;
    if (extension == ".ogg") return AudioFormat::Ogg;
    throw AudioFileError("not a .wav or .ogg file");
}

std::vector<std::byte> ReadAll(const std::filesystem::path& file) {
    // Opening at the end makes tellg give the file size; it gives -1 on failure.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw AudioFileError("cannot open the file");
    const std::streamsize size = in.tellg();
    if (size < 0) throw AudioFileError("cannot read the file");
    std::vector<std::byte> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw AudioFileError("cannot read the file");
    return bytes;
}
}  // namespace

// The format is taken from the member _file, since the parameter has been moved from by then. This
// relies on _file being declared before _format.
AudioClip::AudioClip(std::string resourcePath, std::filesystem::path file)
    : _resourcePath(std::move(resourcePath)), _file(std::move(file)), _format(FormatOf(_file)) {
    const std::vector<std::byte> bytes = ReadAll(_file);
    _info = _format == AudioFormat::Wav ? ReadWavInfo(bytes) : ReadOggVorbisInfo(bytes);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    // By assets root, then by resource path: a hit touches neither the file system nor the
    // heap. Failures are not kept, so a file that appears later is found.
    using ByPath = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;
    static std::map<std::string, ByPath, std::less<>> cache;
    const std::string& root = Resources::root().native();
    auto rootClips = cache.find(root);
    if (rootClips == cache.end()) rootClips = cache.emplace(root, ByPath{}).first;
    ByPath& clips = rootClips->second;
    if (const auto it = clips.find(resourcePath); it != clips.end()) return it->second;

    const auto file = Resources::Find(resourcePath, {".wav", ".ogg", ""});
    if (!file) {
        Log::Error("No audio clip at " + std::string(resourcePath));
        return nullptr;
    }
    try {
        auto clip = std::make_shared<const AudioClip>(std::string(resourcePath), *file);
        // Reached only when the constructor did not throw. Nothing erases entries, so a loaded
        // clip stays in memory until the process ends.
        clips.emplace(resourcePath, clip);
        return clip;
    } catch (const AudioFileError& e) {
        Log::Error("Cannot load audio clip " + std::string(resourcePath) + ": " + e.what());
        return nullptr;
    }
}

}  // namespace engine
