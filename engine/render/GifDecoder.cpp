/*
 * Decodes a GIF held in memory into full-canvas RGBA frames, using giflib to read the records.
 * Decode opens the bytes and hands them to a Decoding, which walks the records in file order: an
 * extension sets the timing and disposal for the image after it, and each image is drawn over one
 * shared canvas that is then copied out as a frame. Problems inside the walk are thrown as Failure
 * and become an error text in Decode, so a failed file yields no partial animation.
 */
#include "engine/render/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// A read cursor over borrowed bytes; offset never passes their end.
struct Source {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

// Called by giflib whenever it wants more input. Near the end it copies only what is left, and the
// short count tells giflib that the data ran out.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto& source = *static_cast<Source*>(gif->UserData);
    const size_t n = std::min(static_cast<size_t>(std::max(wanted, 0)), source.bytes.size() - source.offset);
    std::memcpy(out, source.bytes.data() + source.offset, n);
    source.offset += n;
    return static_cast<int>(n);
}

// Closes the giflib handle on every way out of Decode, thrown failures included. The close error
// is dropped because the decoding result is settled by then.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

class Failure {
public:
    explicit Failure(std::string reason) : _reason(std::move(reason)) {}
    const std::string& reason() const { return _reason; }

private:
    std::string _reason;
};

std::string LibraryError(const char* what, int code) {
    // giflib gives null for a code it does not know.
    const char* text = GifErrorString(code);
    return std::string(what) + ": " + (text ? text : "unknown GIF error");
}

class Decoding {
public:
    Decoding(GifFileType* gif, const GifLimits& limits) : _gif(gif), _limits(limits) {}

    GifAnimation Run() {
        const size_t width = static_cast<size_t>(std::max(_gif->SWidth, 0));
        const size_t height = static_cast<size_t>(std::max(_gif->SHeight, 0));
        if (width == 0 || height == 0) throw Failure("GIF canvas has no pixels");
        // Checked before the canvas is allocated, so the header alone cannot claim more memory
        // than the limit allows.
        if (width * height > _limits.maxCanvasPixels)
            throw Failure("GIF canvas " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
        _animation.width = static_cast<int>(width);
        _animation.height = static_cast<int>(height);
        // Four bytes per pixel, all zero: the canvas starts out fully transparent.
        _canvas.assign(width * height * 4, 0);
        for (;;) {
            GifRecordType type{};
            if (DGifGetRecordType(_gif, &type) == GIF_ERROR) throw Failure(LibraryError("GIF record", _gif->Error));
            if (type == TERMINATE_RECORD_TYPE) break;
            if (type == EXTENSION_RECORD_TYPE)
                ReadExtension();
            else if (type == IMAGE_DESC_RECORD_TYPE)
                ReadImage();
        }
        if (_animation.frames.empty()) throw Failure("GIF has no frames");
        // Moves the result out, so a Decoding is good for one Run.
        return std::move(_animation);
    }

private:
    void ReadExtension() {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(_gif, &code, &block) == GIF_ERROR)
            throw Failure(LibraryError("GIF extension", _gif->Error));
        bool netscape = false;
        // In giflib's blocks the first byte is the length and the data starts at the second, hence
        // the length tests before reading on.
        if (block && code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 4) {
            DGifExtensionToGCB(block[0], block + 1, &_control);
        } else if (block && code == APPLICATION_EXT_FUNC_CODE && block[0] == 11) {
            netscape = std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
        }
        // All sub-blocks must be read up to the null that ends them, even unused ones, or the next
        // record would start in the middle of this extension.
        while (block) {
            if (DGifGetExtensionNext(_gif, &block) == GIF_ERROR)
                throw Failure(LibraryError("GIF extension", _gif->Error));
            if (netscape && block && block[0] >= 3 && block[1] == 1) {
                const int raw = block[2] | (block[3] << 8);
                // The count is stored low byte first and means repeats after the first pass, while
                // 0 means forever. Bytes 2, 0 give raw 2 and a loopCount of 3 passes.
                _animation.loopCount = raw == 0 ? 0 : raw + 1;
                netscape = false;
            }
        }
    }

    void ReadImage() {
        if (DGifGetImageDesc(_gif) == GIF_ERROR) throw Failure(LibraryError("GIF image", _gif->Error));
        const GifImageDesc& desc = _gif->Image;
        if (desc.Width <= 0 || desc.Height <= 0) throw Failure("GIF frame has no pixels");
        const size_t pixels = static_cast<size_t>(desc.Width) * static_cast<size_t>(desc.Height);
        if (pixels > _limits.maxCanvasPixels) throw Failure("GIF frame is too large");
        // Each frame stores a whole canvas however small its image is. A 100x100 canvas costs
        // 40,000 bytes a frame, so ten frames count as 400,000.
        if ((_animation.frames.size() + 1) * _canvas.size() > _limits.maxDecodedBytes)
            throw Failure("GIF decodes to more than " + std::to_string(_limits.maxDecodedBytes) + " bytes");
        // A frame's own colour table takes precedence over the shared one.
        const ColorMapObject* palette = desc.ColorMap ? desc.ColorMap : _gif->SColorMap;
        if (!palette) throw Failure("GIF frame has no colour table");

        std::vector<GifByteType> indices(pixels);
        const int w = desc.Width;
        const int h = desc.Height;
        // Interlaced rows arrive in four passes but are stored at their final place. For a height
        // of 8 the order is 0, 4, 2, 6, 1, 3, 5, 7.
        if (desc.Interlace) {
            static constexpr int kStart[] = {0, 4, 2, 1};
            static constexpr int kStep[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int row = kStart[pass]; row < h; row += kStep[pass]) ReadRow(indices.data() + row * w, w);
        } else {
            for (int row = 0; row < h; ++row) ReadRow(indices.data() + row * w, w);
        }

        const int disposal = _control.DisposalMode;
        std::vector<uint8_t> before;
        // The snapshot has to be taken before drawing, as it is what the next frame starts from.
        if (disposal == DISPOSE_PREVIOUS) before = _canvas;
        Draw(desc, indices, *palette);
        // Copied before disposal, which affects only what later frames are drawn on. The delay is
        // in hundredths of a second: 10 becomes 0.1.
        _animation.frames.push_back({_canvas, static_cast<float>(_control.DelayTime) / 100.0f});
        if (disposal == DISPOSE_BACKGROUND)
            Fill(desc);
        else if (disposal == DISPOSE_PREVIOUS)
            _canvas = std::move(before);
        // The control block covers one image; without this reset the next one would inherit its
        // delay, disposal and transparent index.
        _control = GraphicsControlBlock{0, false, 0, NO_TRANSPARENT_COLOR};
    }

    void ReadRow(GifByteType* row, int width) {
        if (DGifGetLine(_gif, row, width) == GIF_ERROR) throw Failure(LibraryError("GIF pixels", _gif->Error));
    }

    // Frame pixels outside the canvas are dropped; transparent ones and indices past the
    // palette leave the canvas as it was.
    void Draw(const GifImageDesc& desc, const std::vector<GifByteType>& indices, const ColorMapObject& palette) {
        for (int y = 0; y < desc.Height; ++y) {
            const int cy = desc.Top + y;
            if (cy < 0 || cy >= _animation.height) continue;
            for (int x = 0; x < desc.Width; ++x) {
                const int cx = desc.Left + x;
                if (cx < 0 || cx >= _animation.width) continue;
                const int index = indices[static_cast<size_t>(y) * desc.Width + x];
                // Without a transparent colour the field is -1, which no index equals.
                if (index == _control.TransparentColor || index >= palette.ColorCount) continue;
                const GifColorType& c = palette.Colors[index];
                // On a canvas 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
                uint8_t* out = &_canvas[(static_cast<size_t>(cy) * _animation.width + cx) * 4];
                out[0] = c.Red;
                out[1] = c.Green;
                out[2] = c.Blue;
                out[3] = 255;
            }
        }
    }

    // Back to the background, which is transparent as browsers show it.
    void Fill(const GifImageDesc& desc) {
        // Clipped to the canvas, as the frame's rectangle may reach beyond it.
        for (int cy = std::max(desc.Top, 0); cy < std::min(desc.Top + desc.Height, _animation.height); ++cy) {
            const int x0 = std::max(desc.Left, 0);
            const int x1 = std::min(desc.Left + desc.Width, _animation.width);
            if (x1 <= x0) continue;
            std::fill_n(&_canvas[(static_cast<size_t>(cy) * _animation.width + x0) * 4], (x1 - x0) * 4, uint8_t{0});
        }
    }

    GifFileType* _gif;
    const GifLimits& _limits;
    GifAnimation _animation;
    std::vector<uint8_t> _canvas;
    GraphicsControlBlock _control{0, false, 0, NO_TRANSPARENT_COLOR};
};

}  // namespace

std::optional<GifAnimation> GifDecoder::Decode(std::span<const uint8_t> bytes, std::string* error,
                                               const GifLimits& limits) {
    const auto fail = [error](std::string reason) -> std::optional<GifAnimation> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (bytes.size() > limits.maxFileBytes)
        return fail("GIF file of " + std::to_string(bytes.size()) + " bytes is over the limit");
    Source source{bytes};
    int code = 0;
    // source is declared before gif, so it is still there when the handle closes. Opening already
    // reads the header, so data that is not a GIF fails here.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, &ReadFromMemory, &code));
    if (!gif) return fail(LibraryError("not a GIF file", code));
    try {
        return Decoding(gif.get(), limits).Run();
    } catch (const Failure& f) {
        return fail(f.reason());
    }
}

}  // namespace engine
