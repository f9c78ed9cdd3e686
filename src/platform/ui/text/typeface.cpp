/*
 * Opens one font file with FreeType, gives its metrics in ems, and packs rendered glyphs into
 * texture pages. `Render` answers from the cache or draws the glyph, and `Store` puts it on the
 * page, in rows from left to right. The face's size and shift, the current page and its open row
 * are state that successive calls share.
 */
#include "platform/ui/text/typeface.h"

#include <algorithm>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/settings.h"

namespace ostrada {
namespace {

constexpr int kPageSize = 1024;
constexpr int kMargin = 1;      ///< Empty pixels around a glyph, so that filtering does not reach its neighbours.
constexpr int kSubPixels = 64;  ///< FreeType's units to a pixel.

/// FreeType's rows run from the top down.
Bytes BottomUp(const FT_Bitmap& bitmap) {
  Bytes rows;
  for (int row = static_cast<int>(bitmap.rows) - 1; row >= 0; --row) {
    // Rows are stepped by the pitch, since FreeType may pad them, but only `width` bytes of each
    // are copied.
    const unsigned char* start = bitmap.buffer + row * bitmap.pitch;
    rows.insert(rows.end(), start, start + bitmap.width);
  }
  return rows;
}

}  // namespace

struct Typeface::Face {
  // Closing the library also closes its face, and the body runs before the members go, so `file`
  // is still there. It runs too when the constructor of `Typeface` throws, as `face_` is complete
  // by then.
  ~Face() { FT_Done_FreeType(library); }

  float InEms(FT_Long units) const { return static_cast<float>(units) / face->units_per_EM; }

  FT_Library library = nullptr;
  Bytes file;              ///< The face reads it for as long as it lives.
  FT_Face face = nullptr;  ///< The library owns it.
  // The pixel size last set on the face, 0 before the first glyph.
  int size = 0;
};

Typeface::Typeface() : face_(std::make_unique<Face>()) {
  const std::string& path = Settings::Current().Text("ui.font");
  try {
    // which refuses what is no regular file, such as a pipe that nobody writes
    face_->file = Files::Read(path, Files::kFileInMemorySetting);
  } catch (const Error& error) {
    throw Error("the setting \"ui.font\": {}", error.what());
  }
  // FreeType's calls return nonzero on failure, and the first failure ends the chain, so the face
  // is only looked at once it is open.
  if (FT_Init_FreeType(&face_->library) ||
      FT_New_Memory_Face(face_->library, face_->file.data(), static_cast<FT_Long>(face_->file.size()), 0,
                         &face_->face) ||
      !FT_IS_SCALABLE(face_->face)) {
    throw Error("the file that the setting \"ui.font\" names does not open as an outline font");
  }
}

Typeface::~Typeface() = default;

float Typeface::Ascent() const { return face_->InEms(face_->face->ascender); }

// The descender is normally negative, so subtracting it adds: 800 and -200 in an em of 1000 units
// make 1.
float Typeface::LineHeight() const { return face_->InEms(face_->face->ascender - face_->face->descender); }

float Typeface::Advance(char32_t character) {
  const auto [entry, is_new] = advances_.try_emplace(character);
  if (is_new) {
    FT_Fixed units = 0;
    // Unscaled, the advance comes in font units, whatever pixel size `Render` has set. If it
    // cannot be read, `units` stays 0 and the character takes no width.
    FT_Get_Advance(face_->face, FT_Get_Char_Index(face_->face, character), FT_LOAD_NO_SCALE, &units);
    entry->second = face_->InEms(units);
  }
  return entry->second;
}

Typeface::Glyph Typeface::Render(char32_t character, int size, int phase) {
  // The character fills the upper half, size and phase the lower: size 20 at phase 3 is 83. As the
  // phase stays below `kPhases`, no two pairs meet.
  const std::uint64_t key = std::uint64_t{character} << 32 | (size * kPhases + phase);
  if (const auto known = glyphs_.find(key); known != glyphs_.end()) return known->second;

  const FT_Face face = face_->face;
  if (std::exchange(face_->size, size) != size) FT_Set_Pixel_Sizes(face, 0, size);
  // Phase 1 shifts the outline by 16 of 64 units, a quarter of a pixel. The face keeps its
  // transform, so it is set for each glyph drawn.
  FT_Vector shift{phase * kSubPixels / kPhases, 0};
  FT_Set_Transform(face, nullptr, &shift);
  if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return {};

  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
  const Glyph glyph =
      Store({face->glyph->bitmap_left, face->glyph->bitmap_top - height, width, height}, BottomUp(bitmap));
  // Written only after `Store`, which may start a page and clear this map.
  return glyphs_[key] = glyph;
}

Typeface::Glyph Typeface::Store(const PixelRect& area, ByteView coverage) {
  if (area.IsEmpty()) return {};
  const int width = area.width + 2 * kMargin, height = area.height + 2 * kMargin;
  // The shelf's width is the part of the row in use, and its height that of the tallest glyph so
  // far. With 1010 used, a glyph of 20 does not fit into 1024 and opens a row above.
  if (shelf_.width + width > kPageSize) shelf_ = {0, shelf_.y + shelf_.height, 0, 0};
  if (!page_ || shelf_.y + height > kPageSize) StartPage();

  const Vector2 place(shelf_.width, shelf_.y), size(width, height);
  page_->SetPixelData({shelf_.width + kMargin, shelf_.y + kMargin, area.width, area.height}, coverage);
  page_->Apply();
  shelf_.width += width;
  shelf_.height = std::max(shelf_.height, height);

  // Area and texture coordinates both include the margin, so the corner moves out by it and the
  // glyph itself stays in place.
  const Vector2 corner = Vector2(area.x, area.y) - float{kMargin};
  return {page_,
          {corner.x, corner.y, size.x, size.y},
          {place.x / kPageSize, place.y / kPageSize, size.x / kPageSize, size.y / kPageSize}};
}

void Typeface::StartPage() {
  page_ = Make<Texture2D>(kPageSize, kPageSize, TextureFormat::Alpha8);
  page_->wrapMode = TextureWrapMode::Clamp;
  shelf_ = {};
  // The cached glyphs lie on the old page. Forgetting them has them drawn again on the new one
  // when next needed, and drops the cache's hold on the old page.
  glyphs_.clear();
}

}  // namespace ostrada
