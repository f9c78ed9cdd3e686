/*
 * Builds game objects from the JSON node trees of scene and template files. `TreeBuilder` makes
 * all nodes and components first, then fills component fields from the entries it remembered, and
 * last trims material lists against meshes. The entries are remembered as pointers into the JSON,
 * which must therefore outlive `Build`. One object budget covers the whole file, template copies
 * included. Scenes and templates share this path and differ in the `as_template` flag.
 */
#include "platform/assets/scene_file.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/assets/field_reader.h"
#include "platform/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/copy.h"
#include "platform/scene/world.h"

namespace ostrada {
namespace {

/// A node that is no template's copy is a scene object and its place in the scene.
constexpr std::size_t kObjectsOfANode = 2;

// `AddNode` rejects a member that is not listed here, so a new one needs an entry as well as the
// code that reads it.
constexpr std::string_view kNodeMembers[] = {"name",     "template", "active", "tag",        "layer",
                                             "position", "rotation", "scale",  "components", "children"};

const Json& ListIn(const Json& json, const char* member) {
  // Static because a reference to it is returned.
  static const Json kEmpty = Json::array();
  if (!json.contains(member)) return kEmpty;
  if (!json[member].is_array()) throw Error("\"{}\" must be a list", member);
  return json[member];
}

std::string PathOf(const Transform& node) {
  return node.Parent() ? PathOf(*node.Parent()) + "/" + node.Name() : node.Name();
}

/// Builds the whole hierarchy first and sets the fields afterwards, so that a field may name any node of the file.
class TreeBuilder {
 public:
  TreeBuilder(const AssetFile& file, bool as_template) : file_(file), reader_(file), as_template_(as_template) {}

  // Nodes are added depth first, parents before children. Any error destroys the roots made so far
  // and is then thrown on, so a caller gets a full set of roots or an exception.
  std::vector<GameObject*> Build(const Json& nodes) {
    try {
      for (const Json& node : nodes) AddNode(node, nullptr);
      for (const auto& [component, json] : components_) FillComponent(*component, *json);
      // A pass of its own, because a renderer's entry may be filled before that of the filter that
      // holds its mesh.
      for (const auto& [component, json] : components_) {
        if (auto* renderer = dynamic_cast<MeshRenderer*>(component)) DropMaterialsPastTheMesh(*renderer);
      }
    } catch (const std::exception&) {
      for (GameObject* root : roots_) World::Current().DestroyNow(*root);
      throw;
    }
    return roots_;
  }

 private:
  void AddNode(const Json& json, Transform* parent) {
    if (!json.is_object()) throw Error("a node must be an object");
    At(json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "a node without a name",
       [&] {
         for (const auto& member : json.items()) {
           if (std::ranges::count(kNodeMembers, member.key()) == 0) throw Error("a node has no \"{}\"", member.key());
         }
         GameObject& object = NewObject(json, parent);
         // Recorded before anything else can fail on this node, since the cleanup in `Build`
         // reaches objects through `roots_`.
         if (!parent) roots_.push_back(&object);
         SetProperties(object, json);
         AddComponents(object, ListIn(json, "components"));
         for (const Json& child : ListIn(json, "children")) AddNode(child, &object.Node());
       });
  }

  GameObject& NewObject(const Json& json, Transform* parent) {
    // A copy brings its own transform and components, so the node type is not looked for;
    // `CopyTree` is handed the budget.
    if (json.contains("template"))
      return CopyTree(*reader_.Read<Ref<GameObject>>(json["template"]), parent, as_template_, budget_);
    budget_.Take(kObjectsOfANode, [&] { return std::string_view(file_.path); });
    // The transform's class is fixed when the object is made, so the component list is searched
    // ahead for a class derived from `Transform`. If several are listed, the last one counts.
    const TypeInfo* node_type = &kTypeOf<Transform>;
    for (const Json& component : ListIn(json, "components")) {
      const TypeInfo& type = FieldReader::TypeNamedIn(component);
      if (type.IsA(kTypeOf<Transform>)) node_type = &type;
    }
    return World::NewObject("", *node_type, parent, as_template_);
  }

  void SetProperties(GameObject& object, const Json& json) {
    const auto with = [&](const char* member, const std::function<void(const Json&)>& apply) {
      // An absent member is left alone, so a template's copy keeps the template's value for it.
      if (json.contains(member)) At(member, [&] { apply(json[member]); });
    };
    with("name", [&](const Json& name) { object.SetName(reader_.Read<std::string>(name)); });
    with("active", [&](const Json& active) { World::SetActiveFlag(object, reader_.Read<bool>(active)); });
    with("tag", [&](const Json& tag) { object.SetTag(reader_.Read<std::string>(tag)); });
    with("layer", [&](const Json& layer) {
      // A layer may be given by name or by number.
      object.SetLayer(layer.is_string() ? Layers::NameToLayer(layer.get<std::string>()) : reader_.Read<int>(layer));
    });
    with("position", [&](const Json& position) { object.Node().SetLocalPosition(reader_.Read<Vector3>(position)); });
    with("rotation", [&](const Json& angles) { object.Node().SetLocalEulerAngles(reader_.Read<Vector3>(angles)); });
    with("scale", [&](const Json& scale) { object.Node().SetLocalScale(reader_.Read<Vector3>(scale)); });
  }

  /// An entry for a component that the object already has, by being made or copied with it, sets that one's fields.
  void AddComponents(GameObject& object, const Json& entries) {
    // Taken before anything is attached, so two entries of one type on a plain node make two
    // components.
    std::vector<Component*> present(object.Components().begin(), object.Components().end());
    for (const Json& entry : entries) {
      const TypeInfo& type = FieldReader::TypeNamedIn(entry);
      const auto match = std::ranges::find_if(present, [&](Component* each) { return each && &each->Type() == &type; });
      if (match == present.end()) budget_.Take(1, [&] { return std::string_view(file_.path); });
      // A matched component is cleared from `present`, so that the next entry of its type moves
      // on: if a copy has one AudioSource and the file lists two, the first entry sets the copied
      // one and the second attaches another.
      components_.emplace_back(match != present.end() ? std::exchange(*match, nullptr) : &World::Attach(object, type),
                               &entry);
    }
  }

  void FillComponent(Component& component, const Json& json) {
    // "#" paths are relative to the component's node, hence a reader for each component. `reader_`
    // has no finder, so node members cannot use such paths.
    const FieldReader reader(
        file_, [&](std::string_view path, const TypeInfo& type) { return Resolve(component.Node(), path, type); });
    At(fmt::format("{}: {}", PathOf(component.Node()), component.Type().name),
       [&] { reader.Fill(Value::Of(component), json); });
  }

  /// What a renderer draws is bounded by its mesh, not by the length of its list, which a file may make any length.
  void DropMaterialsPastTheMesh(MeshRenderer& renderer) const {
    // Not through the renderer, which would keep the filter that it finds: a template would then hold itself.
    const Ref<MeshFilter> filter = renderer.GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.Get() : nullptr;
    const std::size_t listed = renderer.SharedMaterials().size();
    // Without a mesh there is no bound to apply, and the list stays as written. With 5 materials
    // and 2 sub-meshes, the first 2 are kept.
    if (!mesh || listed <= static_cast<std::size_t>(mesh->SubMeshCount())) return;
    std::vector<Ref<Material>> materials = renderer.SharedMaterials();
    materials.resize(mesh->SubMeshCount());
    renderer.SetSharedMaterials(std::move(materials));
    Log::Warning("{}: {}: {} lists {} materials for the {} sub-meshes of its mesh, and draws only those", file_.path,
                 PathOf(renderer.Node()), renderer.Type().name, listed, mesh->SubMeshCount());
  }

  /// "Cab/Door:AudioSource" is that component of the child "Door" of the nearest node named "Cab".
  Ref<Object> Resolve(Transform& from, std::string_view reference, const TypeInfo& wanted) const {
    // Without a colon `find` gives `npos`, the path is the whole reference, and the field's own
    // type is wanted. ":AudioSource" has an empty path and means the component's own node.
    const std::string_view path = reference.substr(0, reference.find(':'));
    const TypeInfo* type = path == reference ? &wanted : TypeInfo::Find(reference.substr(path.size() + 1));
    if (!type || !type->IsA(wanted)) throw Error("\"#{}\" does not name a {}", reference, wanted.name);

    const Ref<Transform> node = path.empty() ? from : FindNearest(from, path);
    if (!node) throw Error("there is no node \"{}\"", path);
    // Also true for a base of `GameObject`, so a field of type `Object` gets the game object
    // unless the reference names a component.
    if (kTypeOf<GameObject>.IsA(*type)) return node->Owner();
    if (Ref<Component> component = node->Owner().GetComponent(*type)) return component;
    throw Error("{} has no {}", PathOf(*node), type->name);
  }

  /// Looks below the node, then below each of its ancestors in turn, then in the rest of the file.
  Ref<Transform> FindNearest(Transform& from, std::string_view path) const {
    const std::string_view first = path.substr(0, path.find('/'));
    // "Cab/Door" splits into "Cab" and "Door". For "Cab" alone, `min` keeps the start at 3, within
    // the text, and the rest is empty.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    Ref<Transform> found;
    const auto look = [&](GameObject& object) {
      // If a node has the first name but lacks the rest of the path, the search goes on to other
      // nodes of that name.
      if (!found && object.Name() == first) found = object.Node().Find(rest);
      return !found;
    };
    for (const Transform* scope = &from; scope && !found; scope = scope->Parent()) Walk(*scope, look);
    // `roots_` is complete by now, because fields are filled after the last node is added. If a
    // node was found above, `look` changes nothing here.
    for (const GameObject* root : roots_) Walk(root->Node(), look);
    return found;
  }

  const AssetFile& file_;
  FieldReader reader_;
  bool as_template_;
  ObjectBudget budget_;
  std::vector<GameObject*> roots_;
  std::vector<std::pair<Component*, const Json*>> components_;
};

Ref<Object> ImportTemplate(AssetFile& file) {
  // The file is a single node, wrapped in a list so that `Build` can take it; the temporary list
  // lives until the statement ends.
  return *TreeBuilder(file, true).Build(Json::array({ParseJson(AsText(file.content), "its JSON")})).front();
}

const AssetImporter kTemplateImporter(".prefab", kTypeOf<GameObject>, ImportTemplate);

}  // namespace

std::vector<GameObject*> BuildScene(const Json& scene, const AssetFile& file) {
  return At(file.path, [&] {
    // Exactly one member is allowed, so a misspelt or additional one is an error.
    if (!scene.is_object() || scene.size() != 1 || !scene.contains("objects"))
      throw Error("a scene is {{\"objects\": [...]}}");
    return TreeBuilder(file, false).Build(ListIn(scene, "objects"));
  });
}

}  // namespace ostrada
