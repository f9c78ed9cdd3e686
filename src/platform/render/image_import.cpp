// Image files as assets. docs/drawing.md describes the ".meta" file that may lie beside one.

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/error.h"
#include "platform/json.h"
#include "platform/render/sprite.h"

namespace ostrada {
namespace {

// What a ".meta" file can set. The values here hold when there is no such file, and for each
// member that it leaves out.
struct ImageSettings {
  bool smooth = true;
  bool repeat = false;
  bool mipmaps = false;
  bool readable = true;
  std::array<float, 4> border{};
};

// The sprite and the texture of an image both come through here, so a mistake in the ".meta" file
// stops either import.
ImageSettings ReadSettings(const AssetFile& file) {
  ImageSettings settings;
  const std::string path = file.path + ".meta";
  const std::optional<Bytes> text = file.bundle.ReadFile(path);
  if (!text) return settings;
  const Json json = ParseJson(AsText(*text), path);
  for (const auto& [name, value] : json.items()) {
    // Returns whether the name was this setting's, so the chain below stops at the first match and
    // only a name that fits none is reported as unknown. A value of the wrong type throws, as does
    // a border with fewer than 4 numbers.
    const auto read = [&](std::string_view known_name, auto& setting, std::string_view kind) {
      if (name != known_name) return false;
      try {
        value.get_to(setting);
      } catch (const Json::exception&) {
        throw Error("{}: \"{}\" must be {}, not {}", path, name, kind, Log::Outside(value.dump()));
      }
      return true;
    };
    constexpr std::string_view kFlag = "true or false";
    if (!read("smooth", settings.smooth, kFlag) && !read("repeat", settings.repeat, kFlag) &&
        !read("mipmaps", settings.mipmaps, kFlag) && !read("readable", settings.readable, kFlag) &&
        !read("border", settings.border, "a list of 4 numbers: left, bottom, right and top")) {
      throw Error("{} has the unknown member \"{}\"", path, name);
    }
  }
  return settings;
}

Ref<Object> ImportTexture(AssetFile& file) {
  const ImageSettings settings = ReadSettings(file);
  const Ref<Texture2D> texture = Make<Texture2D>(Bitmap::Decode(file.content), settings.mipmaps);
  texture->filterMode = settings.smooth ? FilterMode::Bilinear : FilterMode::Point;
  texture->wrapMode = settings.repeat ? TextureWrapMode::Repeat : TextureWrapMode::Clamp;
  if (!settings.readable) texture->MakeUnreadable();
  return texture;
}

Ref<Object> ImportSprite(AssetFile& file) {
  // The path is the sprite's own, so it is the type that leads to `ImportTexture` and not back
  // here.
  const Ref<Sprite> sprite = Make<Sprite>(file.bundle.LoadAsset<Texture2D>(file.path));
  // The order is the file's: [1, 2, 3, 4] means 1 at the left, 2 at the bottom, 3 at the right and
  // 4 at the top.
  const auto [left, bottom, right, top] = ReadSettings(file).border;
  sprite->border = {left, bottom, right, top};
  return sprite;
}

// The sprite comes first, because it is what a search by name among all of a bundle's assets has to find.
const AssetImporter kImporters[] = {
    {".png", kTypeOf<Sprite>, ImportSprite},
    {".png", kTypeOf<Texture2D>, ImportTexture},
    {".jpg", kTypeOf<Sprite>, ImportSprite},
    {".jpg", kTypeOf<Texture2D>, ImportTexture},
};

}  // namespace
}  // namespace ostrada
