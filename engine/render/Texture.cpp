#include "engine/render/Texture.h"

#include "engine/log/Log.h"

#include <png.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {
namespace {

void AppendPng(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// The codec reports failure by a long jump back here, so this frame holds nothing that needs a
// destructor. Rows go bottom first: our pixels start at the bottom row, image files at the top.
bool WritePng(std::vector<std::uint8_t>* out, const glm::u8vec4* pixels, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendPng, NoFlush);
    // The lightest compression with the cheapest useful filter: thumbnails are encoded at
    // start-up by the hundred, and the files stay small anyway.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = height - 1; y >= 0; --y) {
        const auto* row =
            reinterpret_cast<const png_byte*>(pixels + static_cast<size_t>(y) * static_cast<size_t>(width));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), glm::u8vec4(0)) {}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, glm::u8vec4 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void Texture::Reinitialize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), glm::u8vec4(0));
    Apply();
}

void Texture::SetFilter(FilterMode mode) {
    filter_ = mode;
    Apply();
}

void Texture::SetWrap(WrapMode mode) {
    wrap_ = mode;
    Apply();
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (!WritePng(&out, pixels_.data(), width_, height_)) {
        Log::Error("Texture: could not encode {0} as PNG", name_);
        out.clear();
    }
    return out;
}

namespace {

// The decoder sizes its buffer by each chunk's declared length before it reads the chunk, so a
// damaged length asks for gigabytes: every chunk must fit in the file.
bool PngChunksFit(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return true;
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                                   (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
        if (length > bytes.size() - at - 12)
            return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + length;
    }
    return true;
}

}  // namespace

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::Error("Texture: no image in {0} bytes", bytes.size());
        return false;
    }
    if (!PngChunksFit(bytes)) {
        Log::Error("Texture: a PNG chunk runs past the end of its {0} bytes", bytes.size());
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The size from the header, before anything is decoded.
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) != 0 &&
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > kMaxImagePixels) {
        Log::Error("Texture: an image of {0} x {1} pixels is larger than any the game loads", w, h);
        return false;
    }
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        Log::Error("Texture: could not decode image ({0})", stbi_failure_reason());
        return false;
    }
    // The decoder lets some headers through with a side of no pixels; a texture has at least one.
    if (w <= 0 || h <= 0) {
        stbi_image_free(data);
        Log::Error("Texture: an image of {0} x {1} pixels holds nothing", w, h);
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::memcpy(pixels_.data(), data, pixels_.size() * sizeof(glm::u8vec4));
    stbi_image_free(data);
    Apply();
    return true;
}

}  // namespace engine
