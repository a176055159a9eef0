#pragma once
// An RGBA image with 8 bits per channel, kept in memory and copied to the GPU when drawn.
// Rows run bottom-up: pixel (0, 0) is the bottom-left one, as texture coordinates and read-back
// of render targets have it. PNG files run top-down; encoding and decoding turn them over.

#include "engine/render/GpuObject.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
public:
    /// A texture of transparent black pixels; sizes below 1 become 1. Move-only: its GL side has
    /// one owner.
    Texture(int width, int height);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Pixel at column x, row y (0 is the bottom row); outside the image: clamped to the edge.
    [[nodiscard]] glm::u8vec4 GetPixel(int x, int y) const;
    /// Ignored outside the image.
    void SetPixel(int x, int y, glm::u8vec4 color);
    /// All pixels, bottom row first.
    [[nodiscard]] std::span<const glm::u8vec4> Pixels() const { return pixels_; }
    [[nodiscard]] std::span<glm::u8vec4> MutablePixels() { return pixels_; }
    /// Resizes to `width` x `height`; the pixels become transparent black.
    void Reinitialize(int width, int height);
    /// Sends pixel edits to the GPU at the next draw.
    void Apply() { ++version_; }

    [[nodiscard]] FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode mode);
    [[nodiscard]] WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode mode);

    /// The image as a PNG file (RGBA, 8 bits per channel).
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;
    /// Replaces size and pixels with a decoded PNG (or another format the decoder reads).
    /// Bytes that are no image, or one of more than kMaxImagePixels: logs an error, returns false
    /// and leaves the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    /// A few kilobytes of compressed file can describe gigabytes of pixels; no picture of the game
    /// comes near this (64 MB decoded).
    static constexpr std::size_t kMaxImagePixels = std::size_t{4096} * 4096;

    [[nodiscard]] std::uint64_t Version() const { return version_; }
    detail::GpuHandle& Gpu() const { return gpu_.Names(); }

private:
    int width_;
    int height_;
    std::string name_;
    std::vector<glm::u8vec4> pixels_;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Repeat;
    std::uint64_t version_ = 1;
    mutable detail::GpuObject<detail::ReleaseTextureNames> gpu_;
};

}  // namespace engine
