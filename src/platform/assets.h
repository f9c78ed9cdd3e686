#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/bytes.h"
#include "platform/object.h"
#include "platform/zip.h"

namespace ostrada {

class AssetBundle;
struct OpenBundles;

/// A ".txt" or ".bytes" file.
class TextAsset : public Object {
 public:
  explicit TextAsset(Bytes content) : content_(std::move(content)) {}

  const Bytes& Data() const { return content_; }
  std::string_view Text() const { return AsText(content_); }

 private:
  Bytes content_;
};

/// One file of a bundle, on its way to becoming an asset.
struct AssetFile {
  AssetBundle& bundle;
  std::string path;
  Bytes content;

  /// The asset at a full path, as files name each other: from the same bundle, another open one or the built-in
  /// resources. A missing one is an error.
  Ref<Object> LoadReference(std::string_view other_path, const TypeInfo& type) const;
};

/// Turns the files of one extension into assets of one class. Define it as a constant beside that class:
///
///   const AssetImporter kImporter(".obj", kTypeOf<Mesh>, ImportMesh);
///
/// An extension may have several, in one .cpp file; a load takes the first whose class fits what it asks for. The asset
/// gets the file's name, and an error the file's path.
struct AssetImporter {
  using Import = Ref<Object> (*)(AssetFile& file);

  AssetImporter(std::string_view extension, const TypeInfo& type, Import import);

  std::string_view extension;
  const TypeInfo& type;
  Import import;
};

/// An importer's `Import` for a JSON file that holds an object with a "type" and that class's stored fields.
Ref<Object> ImportDescribed(AssetFile& file);

/// A bundle file that has been read and checked: a zip archive whose entry "bundle.json" lists its assets in order.
/// That list is a text, bounded as texts are (`limits.textReply`). Any thread may make one. Bytes that are no bundle
/// are an error, and so is a stop of `quit` while the list is read, so that a quit need not wait for it.
struct BundleArchive {
  static constexpr std::string_view kIndexEntry = "bundle.json";

  explicit BundleArchive(Bytes bytes, std::stop_token quit = {});

  ZipReader zip;
  std::vector<std::string> asset_paths;
};

/// An open bundle. It makes each asset when that is first asked for, and hands out the same one while it lives; it
/// keeps none alive itself. Names ignore case and are a full path or a bare file name, with or without the extension.
class AssetBundle : public Object {
 public:
  /// A shared bundle's paths are where the files of other bundles find what they refer to. A private one, such as a
  /// download's, is for its opener alone: nothing else finds its paths, and its own files find nothing outside it.
  enum class Sharing { Shared, Private };

  explicit AssetBundle(BundleArchive archive, Sharing sharing = Sharing::Shared);
  ~AssetBundle() override;

  /// Null, with a warning, for what does not open as a bundle.
  static Ref<AssetBundle> LoadFromMemory(Bytes bytes);
  static Ref<AssetBundle> LoadFromFile(const std::string& path);

  /// The assets' full paths, in the bundle's order.
  const std::vector<std::string>& AssetNames() const { return Archive().asset_paths; }
  bool Contains(std::string_view name) const;
  bool IsPrivate() const { return sharing_ == Sharing::Private; }

  /// Null when there is no such asset of that class. A file that is malformed is an error.
  Ref<Object> LoadAsset(std::string_view name, const TypeInfo& type = kTypeOf<Object>);
  std::vector<Ref<Object>> LoadAllAssets();
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return LoadAsset(name, kTypeOf<T>).template As<T>();
  }
  /// The same for the asset at that place in `AssetNames()` alone, whatever others share its name.
  Ref<Object> LoadAssetAt(std::size_t place, const TypeInfo& type);
  template <class T>
  Ref<T> LoadAssetAt(std::size_t place) {
    return LoadAssetAt(place, kTypeOf<T>).template As<T>();
  }

  /// The bytes of an asset's file, or of an entry that is no asset, such as the ".meta" file beside an image.
  std::optional<Bytes> ReadFile(std::string_view name) const;

  /// Closes the bundle and destroys this object, at once. The assets made from it stay, unless `destroy_assets`.
  void Unload(bool destroy_assets);

 private:
  struct Loaded {
    WeakRef<Object> object;
    bool importing = false;
  };

  const BundleArchive& Archive() const;
  /// Enters this bundle as the newest holder of the path, which is lower-cased.
  void Share(const std::string& path);
  Ref<Object> Import(std::size_t asset, const AssetImporter& importer);
  void Close();

  std::optional<BundleArchive> archive_;
  std::unordered_map<std::string, std::vector<std::size_t>> assets_by_name_;
  std::map<std::pair<std::size_t, const AssetImporter*>, Loaded> loaded_;
  std::shared_ptr<OpenBundles> open_bundles_;
  Sharing sharing_;
};

/// The assets that are built into the package: those under "Assets/Resources/", and the scenes.
struct Resources {
  static constexpr std::string_view kBundleFile = "builtin.bundle";
  static constexpr std::string_view kFolder = "Assets/Resources/";

  /// By the path below that folder, without the extension. Null when there is no such asset of that class.
  static Ref<Object> Load(std::string_view path, const TypeInfo& type = kTypeOf<Object>);
  template <class T>
  static Ref<T> Load(std::string_view path) {
    return Load(path, kTypeOf<T>).template As<T>();
  }

  /// Frees the templates that nothing refers to, now instead of at the end of the frame.
  static void UnloadUnusedAssets();

  /// Null for a package without one.
  static Ref<AssetBundle> Bundle();
};

/// Lists what each of the framework's own bundles depends on.
class AssetBundleManifest : public Object {
 public:
  struct Entry {
    std::string name;
    std::vector<std::string> dependencies;
    bool variant = false;
  };

  std::vector<Entry> bundles;

  /// The direct and indirect ones, each once and after its own; never the bundle itself.
  std::vector<std::string> GetAllDependencies(const std::string& name) const;
  std::vector<std::string> GetAllAssetBundlesWithVariant() const;
};

}  // namespace ostrada
