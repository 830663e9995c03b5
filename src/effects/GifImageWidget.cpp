/*
 * Loads a GIF's bytes, decodes them and steps through the frames, with _nowState deciding which
 * calls are accepted. SetGifFromUrl starts a routine that fetches the bytes, waits until the
 * download is done and passes it to Loaded, which decodes it, enters Ready and may call Play. From
 * then on Update moves to the next frame through Show whenever the current delay has passed, until
 * a counted number of loops is used up. Failures on the way are logged and traced, and put the
 * state back to None.
 */
#include "effects/GifImageWidget.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"

namespace og {

namespace {
constexpr float kLoadingSpinDegreesPerSecond = 30.0f;

// Empty: the assets folder's StreamingAssets.
std::filesystem::path& StreamingPath() {
    // One value shared by all widgets, so setting the folder affects every later local load.
    static std::filesystem::path path;
    return path;
}

// A relative path that stays inside its folder: no root, no "..".
bool StaysInside(const std::filesystem::path& path) {
    // is_absolute alone is not enough: on Windows "C:a.gif" and "/a.gif" are not absolute, yet
    // joining them to a folder would drop some or all of that folder.
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Compares whole path components, so "a..b.gif" passes, while "x/../a.gif" is refused although
    // it would end up inside.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::filesystem::path GifImageWidget::StreamingAssetsPath() {
    return StreamingPath().empty() ? engine::Resources::root() / "StreamingAssets" : StreamingPath();
}
void GifImageWidget::SetStreamingAssetsPath(std::filesystem::path path) { StreamingPath() = std::move(path); }

void GifImageWidget::Start() {
    if (!m_rawImage) m_rawImage = gameObject().GetComponent<engine::UiTexture>();
    if (m_loadOnStart) SetGifFromUrl(m_loadOnStartUrl, true);
}

void GifImageWidget::SetGifFromUrl(const std::string& url, bool autoPlay) {
    StartRoutine(SetGifFromUrlCoroutine(url, autoPlay));
}

std::shared_ptr<GifImageWidget::Download> GifImageWidget::Fetch(const std::string& url) {
    // Shared with the request's callback, which may outlive this routine.
    auto download = std::make_shared<Download>();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (url.rfind("http", 0) == 0) {
        _http.Get(url, [download](const engine::HttpResponse& r) {
            download->done = true;
            download->error = r.Describe();
            if (r.ok()) download->bytes = r.body;
        });
        return download;
    }
    // A local read finishes before this function returns, so done is set up front and holds for
    // the error returns below too; otherwise the routine would wait forever.
    download->done = true;
    const std::filesystem::path relative(url);
    if (!StaysInside(relative)) {
        download->error = "Refused a path outside the streaming-assets folder: " + url;
        return download;
    }
    const std::filesystem::path file = StreamingAssetsPath() / relative;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        download->error = "Cannot read " + file.string();
        return download;
    }
    const size_t limit = engine::GifLimits{}.maxFileBytes;
    download->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (download->bytes.size() > limit) {
        download->error = "File larger than " + std::to_string(limit) + " bytes";
        download->bytes.clear();
    }
    return download;
}

engine::Routine GifImageWidget::SetGifFromUrlCoroutine(std::string url, bool autoPlay) {
    if (url.empty()) {
        engine::Log::Error("URL is nothing.", this);
        co_return;
    }
    if (_nowState == State::Loading) {
        engine::Log::Warning("Already loading.", this);
        co_return;
    }
    // Set before the fetch, so that a second request made during the wait is turned away above.
    // The old frames stay in memory until Loaded clears them.
    _nowState = State::Loading;
    _loadingUrl = url;
    const std::shared_ptr<Download> download = Fetch(url);
    // The wait holds a plain pointer: the routine's own shared_ptr keeps the download alive.
    const Download* pending = download.get();
    co_await engine::WaitUntil{[pending] { return pending->done; }};
    Loaded(*download, autoPlay);
}

// Kept out of the routine's body: plain code after the wait, no temporaries in a coroutine frame.
void GifImageWidget::Loaded(Download& download, bool autoPlay) {
    if (!download.error.empty()) {
        engine::Log::Error("File load error.\n" + _loadingUrl + ": " + download.error, this);
        engine::Trace::Emit("gif", {{"event", "error"}, {"file", _loadingUrl}, {"reason", download.error}});
        _nowState = State::None;
        return;
    }
    // Clear also resets the state to None, so Loading has to be set again after it.
    Clear();
    _nowState = State::Loading;
    std::string error;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(download.bytes.data()),
                                         download.bytes.size());
    std::optional<engine::GifAnimation> animation = engine::GifDecoder::Decode(bytes, &error);
    // The span given to the decoder points into this string, so it may be emptied only after
    // decoding.
    download.bytes.clear();
    if (!animation) {
        Debug("GIF decoding failed: " + error);
        engine::Log::Error("Gif texture get error: " + _loadingUrl + ": " + error, this);
        engine::Trace::Emit("gif", {{"event", "error"}, {"file", _loadingUrl}, {"reason", error}});
        _nowState = State::None;
        return;
    }
    Debug("GIF decoded: " + std::to_string(animation->frames.size()) + " frames");
    // The frames are moved out here, so anything below has to count them through m_gifTextureList.
    m_gifTextureList = std::move(animation->frames);
    _loopCount = animation->loopCount;
    _width = animation->width;
    _height = animation->height;
    _nowState = State::Ready;
    engine::Trace::Emit(
        "gif",
        {{"event", "decoded"}, {"file", _loadingUrl}, {"frames", m_gifTextureList->size()}, {"loops", _loopCount}});
    // The size is reported before Play shows the first frame, so the layout can be adjusted first.
    if (m_imgAspectCtrl) m_imgAspectCtrl(_width, _height);
    // Ends the loading spin by resetting the rotation to its default, not to what it was before
    // loading.
    if (m_rotateOnLoading) transform().SetLocalRotation({});
    if (autoPlay) Play();
}

void GifImageWidget::Play() {
    if (_nowState != State::Ready) {
        engine::Log::Warning("State is not READY.", this);
        return;
    }
    if (!m_rawImage || frameCount() == 0) {
        engine::Log::Error("Raw Image or GIF Texture is nothing.", this);
        return;
    }
    // Playing starts from Ready only, so a paused GIF needs Resume, or Stop first to begin again
    // at frame 0.
    _nowState = State::Playing;
    Show(0);
    m_nowLoopCount = 0;
}

void GifImageWidget::Pause() {
    if (_nowState != State::Playing) {
        engine::Log::Warning("State is not Playing.", this);
        return;
    }
    _nowState = State::Pause;
}

void GifImageWidget::Resume() {
    if (_nowState != State::Pause) {
        engine::Log::Warning("State is not Pause.", this);
        return;
    }
    // m_delayTime is a moment on the game clock and is not shifted by a pause: if it has passed
    // meanwhile, the next Update moves on at once.
    _nowState = State::Playing;
}

void GifImageWidget::Stop() {
    if (_nowState != State::Playing && _nowState != State::Pause) {
        engine::Log::Warning("State is not Playing and Pause.", this);
        return;
    }
    // The frames and the texture are kept, so the picture stays and Play can start over without
    // loading.
    _nowState = State::Ready;
}

void GifImageWidget::Clear() {
    // The widget is emptied only if it still shows this component's texture, so a picture set by
    // other code is left alone. This must come before the texture is cleared, while its id can
    // still be compared.
    if (m_rawImage && m_rawImage->runtimeTexture() == _frameTexture.id()) m_rawImage->SetRuntimeTexture({});
    _frameTexture.Clear();
    m_gifTextureList.reset();
    _nowState = State::None;
}

void GifImageWidget::Update() {
    if (_nowState == State::Loading) {
        if (m_rotateOnLoading) {
            const engine::Vec3 e = transform().localEulerAngles();
            transform().SetLocalEulerAngles(
                {e.x, e.y, e.z + kLoadingSpinDegreesPerSecond * runtime().time().deltaTime});
        }
        return;
    }
    if (_nowState != State::Playing || !m_rawImage || frameCount() == 0) return;
    // At most one frame is advanced per update, so delays shorter than an update play slower than
    // the file asks.
    if (runtime().time().time < m_delayTime) return;
    int next = m_gifTextureIndex + 1;
    if (next >= static_cast<int>(frameCount())) {
        next = 0;
        // Endless GIFs would fill the trace; a counted play traces every pass it completes.
        if (_loopCount > 0) {
            ++m_nowLoopCount;
            engine::Trace::Emit("gif", {{"event", "loop"}, {"done", m_nowLoopCount}, {"of", _loopCount}});
        }
        // With 3 frames and a _loopCount of 2, the first wrap counts 1 and shows frame 0 again;
        // the second counts 2 and stops on frame 2. A count of 0 never stops here.
        if (_loopCount > 0 && m_nowLoopCount >= _loopCount) {
            Stop();  // the last frame stays on screen
            return;
        }
    }
    Show(next);
}

void GifImageWidget::Show(int index) {
    m_gifTextureIndex = index;
    const engine::GifFrame& frame = (*m_gifTextureList)[static_cast<size_t>(index)];
    _frameTexture.SetPixels(_width, _height, frame.rgba);
    m_rawImage->SetRuntimeTexture(_frameTexture.id());
    // The delay runs from the moment of showing, not from the previous deadline, so lateness is
    // not caught up. The index must be within the list; both callers make sure there are frames
    // first.
    m_delayTime = runtime().time().time + frame.delaySeconds;
}

const engine::GifFrame* GifImageWidget::shownFrame() const {
    if (frameCount() == 0) return nullptr;
    return &(*m_gifTextureList)[static_cast<size_t>(m_gifTextureIndex)];
}

void GifImageWidget::Debug(const std::string& text) const {
    if (m_outputDebugLog) engine::Log::Info(text, this);
}

void GifImageWidget::OnDestroy() { Clear(); }

}  // namespace og
