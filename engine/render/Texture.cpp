#include "engine/render/Texture.h"

#include "engine/log/Log.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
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
    // The flip switches are process-wide; setting them on every call keeps another user of the
    // codec from turning our images over.
    stbi_flip_vertically_on_write(1);
    std::vector<std::uint8_t> out;
    if (stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        Log::Error("Texture: could not encode {0} as PNG", name_);
        out.clear();
    }
    return out;
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        Log::Error("Texture: no image in {0} bytes", bytes.size());
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        Log::Error("Texture: could not decode image ({0})", stbi_failure_reason());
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
