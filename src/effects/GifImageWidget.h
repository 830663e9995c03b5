#pragma once
// Plays an animated GIF in a texture widget: loads it from a web address or from the game's
// streaming-assets folder, decodes it, then shows the frames with their own delays on the
// game clock, looping as the file asks.
//
// The decoded frames are kept here as whole-canvas pixels; the frame on screen is copied
// into one runtime texture, which the texture widget shows.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"
#include "engine/render/GifDecoder.h"
#include "engine/render/RuntimeTexture.h"
#include "engine/ui/UiTexture.h"

namespace og {

class GifImageWidget final : public engine::Component {
public:
    enum class State { None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4 };
    using AspectRatioFitter = std::function<void(int width, int height)>;

    engine::Ref<engine::UiTexture> m_rawImage;
    AspectRatioFitter m_imgAspectCtrl;
    bool m_loadOnStart = false;
    std::string m_loadOnStartUrl;
    bool m_rotateOnLoading = false;
    bool m_outputDebugLog = false;

    void SetGifFromUrl(const std::string& url, bool autoPlay = true);
    engine::Routine SetGifFromUrlCoroutine(std::string url, bool autoPlay = true);
    void Play();
    void Pause();
    void Resume();
    void Stop();
    void Clear();

    State nowState() const { return _nowState; }
    int loopCount() const { return _loopCount; }
    int width() const { return _width; }
    int height() const { return _height; }
    int frameIndex() const { return m_gifTextureIndex; }
    size_t frameCount() const { return m_gifTextureList ? m_gifTextureList->size() : 0; }
    // The frame on screen; null when nothing is loaded.
    const engine::GifFrame* shownFrame() const;

    // Where relative paths are read from; the shipped assets' StreamingAssets folder unless set.
    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::filesystem::path path);
    engine::HttpClient& http() { return _http; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Download {
        bool done = false;
        std::string bytes;
        std::string error;
    };
    std::shared_ptr<Download> Fetch(const std::string& url);
    void Loaded(Download& download, bool autoPlay);
    void Show(int index);
    void Debug(const std::string& text) const;

    std::optional<std::vector<engine::GifFrame>> m_gifTextureList;
    double m_delayTime = 0.0;
    int m_gifTextureIndex = 0;
    int m_nowLoopCount = 0;
    State _nowState = State::None;
    int _loopCount = 0;
    std::string _loadingUrl;  // of the last load, for its trace and log lines
    int _width = 0;
    int _height = 0;
    engine::RuntimeTexture _frameTexture;
    engine::HttpClient _http;
};

}  // namespace og
