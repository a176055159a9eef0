/*
 * Loads a font through FreeType and draws its glyphs on demand into one growing texture atlas.
 * FromBytes opens the faces and reads the line metrics; afterwards Advance gives widths for layout
 * and Glyph gives pictures, each with its own cache. A new picture goes through Place, which finds
 * room in the atlas and calls Grow when the rows run out. When there is no bold face, both methods
 * imitate one from the regular face.
 */
#include "engine/ui/Font.h"

#include "engine/log/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>

namespace engine {

struct Font::Face {
    std::vector<std::uint8_t> bytes;  // FreeType reads from these for the face's whole life
    FT_Face face = nullptr;
    ~Face() {
        if (face != nullptr)
            FT_Done_Face(face);
    }
};

namespace {

constexpr int kAtlasWidth = 512;
constexpr int kMaxAtlasHeight = 4096;

// Packs bold into bit 0, the size from bit 1 and the code from bit 24. Glyph limits sizes to 256,
// which needs bits 1 to 9, so a size never reaches the code's bits.
std::uint64_t Key(char32_t code, int pixelSize, bool bold) {
    return (static_cast<std::uint64_t>(code) << 24) | (static_cast<std::uint64_t>(pixelSize) << 1) |
           (bold ? 1u : 0u);
}

}  // namespace

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> regular,
                                      std::vector<std::uint8_t> bold) {
    std::shared_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("UI: the font rasteriser does not start");
        return nullptr;
    }
    // Stored before any face is opened, so an early return below still releases the library
    // through the destructor.
    font->library_ = library;
    auto open = [&](std::vector<std::uint8_t> bytes) -> std::unique_ptr<Face> {
        auto face = std::make_unique<Face>();
        face->bytes = std::move(bytes);
        if (FT_New_Memory_Face(library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0,
                               &face->face) != 0) {
            face->face = nullptr;
            return nullptr;
        }
        return face;
    };
    font->regular_ = open(std::move(regular));
    if (font->regular_ == nullptr) {
        Log::Error("UI: font {0} cannot be read", font->name_);
        return nullptr;
    }
    // Only the regular face is required; without a readable bold one the font still loads.
    if (!bold.empty()) {
        font->bold_ = open(std::move(bold));
        if (font->bold_ == nullptr)
            Log::Warning("UI: the bold face of font {0} cannot be read; bold is drawn thicker", font->name_);
    }
    const FT_Face f = font->regular_->face;
    // Metrics are kept as fractions of the em, so callers multiply by the text size: 1536 of 2048
    // units gives 0.75.
    const auto em = static_cast<float>(f->units_per_EM > 0 ? f->units_per_EM : 1000);
    font->ascender_ = static_cast<float>(f->ascender) / em;
    font->descender_ = static_cast<float>(f->descender) / em;
    font->lineHeight_ = static_cast<float>(f->height) / em;
    font->atlas_ = std::make_shared<Texture>(kAtlasWidth, 256);
    font->atlas_->SetName(font->name_ + " atlas");
    font->atlas_->SetWrap(WrapMode::Clamp);
    return font;
}

Font::~Font() {
    // The faces belong to the library, so they must be released before it.
    regular_.reset();
    bold_.reset();
    if (library_ != nullptr)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Caches the width per em, so one entry, stored under size 0, serves all sizes. An advance of 1024
// in 2048 units is 0.5, or 10 at size 20; made-up bold gives 0.54 and 10.8. A character that fails
// to load is cached with width 0.
float Font::Advance(char32_t code, float size, bool bold) const {
    const bool ownBold = bold && bold_ != nullptr;
    const std::uint64_t key = Key(code, 0, ownBold);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        const FT_Face f = (ownBold ? bold_ : regular_)->face;
        float perEm = 0.0f;
        if (FT_Load_Char(f, code, FT_LOAD_NO_SCALE) == 0)
            perEm = static_cast<float>(f->glyph->advance.x) / static_cast<float>(f->units_per_EM);
        it = advances_.emplace(key, perEm).first;
    }
    // Made-up bold is a little wider, as the thickened outline is.
    const float extra = bold && !ownBold ? 0.04f : 0.0f;
    return (it->second + extra) * size;
}

// Fills the atlas in rows, leaving one pixel between glyphs. A 20 by 30 glyph at (1, 1) moves the
// cursor to x 22; if that row gets no taller, the next one starts at y 32. Returns false when the
// atlas would have to grow past kMaxAtlasHeight.
bool Font::Place(glm::ivec2 size, glm::ivec2& at) {
    if (cursor_.x + size.x + 1 > atlas_->Width()) {
        cursor_ = {1, cursor_.y + shelfHeight_ + 1};
        shelfHeight_ = 0;
    }
    while (cursor_.y + size.y + 1 > atlas_->Height()) {
        if (atlas_->Height() * 2 > kMaxAtlasHeight)
            return false;
        Grow();
    }
    at = cursor_;
    cursor_.x += size.x + 1;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return true;
}

void Font::Grow() {
    // Rows run bottom-up and glyphs fill from the bottom, so the old rows keep their places.
    const int width = atlas_->Width();
    const int height = atlas_->Height();
    // Cached positions are in pixels and stay valid after growing, but texture coordinates divided
    // by the old height do not.
    std::vector<glm::u8vec4> old(atlas_->Pixels().begin(), atlas_->Pixels().end());
    atlas_->Reinitialize(width, height * 2);
    std::copy(old.begin(), old.end(), atlas_->MutablePixels().begin());
    atlas_->Apply();
}

const GlyphImage& Font::Glyph(char32_t code, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    // Uses the requested bold and not ownBold, because a thickened glyph has a different picture
    // from the regular one.
    const std::uint64_t key = Key(code, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return it->second;
    GlyphImage image;
    const bool ownBold = bold && bold_ != nullptr;
    const FT_Face f = (ownBold ? bold_ : regular_)->face;
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
    if (FT_Load_Char(f, code, FT_LOAD_NO_HINTING) == 0) {
        FT_GlyphSlot slot = f->glyph;
        // Thickening works on the outline, so it has to come before rendering. At size 32 the
        // strength is 96, which is 1.5 pixels.
        if (bold && !ownBold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&slot->outline, pixelSize * 3);  // 26.6 units: about 0.05 em
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            image.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
            image.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
            if (image.size.x > 0 && image.size.y > 0) {
                if (Place(image.size, image.atlasPosition)) {
                    for (int row = 0; row < image.size.y; ++row) {
                        const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
                        // The bitmap's rows run from the top and the atlas's from the bottom, so
                        // they are flipped: for a glyph 30 high at y 1, row 0 goes to y 30 and row
                        // 29 to y 1.
                        const int y = image.atlasPosition.y + image.size.y - 1 - row;
                        for (int x = 0; x < image.size.x; ++x)
                            atlas_->SetPixel(image.atlasPosition.x + x, y,
                                             glm::u8vec4(255, 255, 255, src[x]));
                    }
                    atlas_->Apply();
                } else {
                    Log::Error("UI: the glyph atlas of font {0} is full", name_);
                    image.size = {0, 0};
                }
            }
        }
    }
    // Failures and blank characters are cached too, with size 0, so they are not rendered or
    // logged again on each call.
    return glyphs_.emplace(key, image).first->second;
}

}  // namespace engine
