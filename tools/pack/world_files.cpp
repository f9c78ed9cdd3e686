/*
 * Turns a JSON description into the bytes of a streaming file: one with "groups" becomes road
 * groups, any other becomes streamed objects. Both ways read the JSON through Section, which
 * refuses unknown members and wrong forms, and have PlacementsOf turn each "place" list into
 * transforms by way of Expand, Row and Scatter. Random numbers come from one Dice to a pattern,
 * seeded by that pattern, so editing one pattern leaves the placements of the others alone. The
 * boxes round the placements are gathered last, and the whole goes to EncodeObjects or
 * EncodeRoads.
 */
#include "pack/world_files.h"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "streaming/data/data_files.h"
#include "streaming/loading/test_scene_object.h"

namespace ostrada {
namespace {

using Placements = std::vector<TransformSerializable>;

/// A slip in a count or a spacing should be an error, not a full disk.
constexpr int kMostPlacements = 1'000'000;

/// Lets a row keep its last placement when rounding leaves the line a hair too short for it.
constexpr double kSpacingTolerance = 1e-3;

/// One JSON object of a description, with its place for error texts. A member that is missing takes its default.
class Section {
 public:
  // Keeps a reference to the JSON, so the description must outlive its sections. Refusing unknown
  // names makes a misspelt member an error instead of a silent default.
  Section(const Json& json, std::string place, std::initializer_list<std::string_view> members)
      : json_(json), place_(std::move(place)) {
    if (!json.is_object()) throw Error("{} must be an object", place_);
    for (const auto& [name, value] : json.items()) {
      if (std::ranges::count(members, name) == 0) Refuse(name, "is unknown");
    }
  }

  [[noreturn]] void Refuse(std::string_view name, std::string_view why) const {
    throw Error("{}: \"{}\" {}", place_, name, why);
  }

  bool Has(const char* name) const { return json_.contains(name); }

  template <class T>
  T Get(const char* name, T fallback = {}) const {
    // A member of the wrong type makes the library throw without our place in the description, so
    // the exception is turned into a Refuse.
    try {
      return json_.value(name, fallback);
    } catch (const Json::exception& error) {
      Refuse(name, fmt::format("has the wrong form ({})", error.what()));
    }
  }

  // The fallback is handed back as it is and never passes through std::string, which is the form
  // the JSON is read in.
  SharedText Text(const char* name, SharedText fallback = {}) const {
    return Has(name) ? Get<std::string>(name) : fallback;
  }

  Vector3 Vector(const char* name, Vector3 fallback = Vector3(0)) const {
    return Has(name) ? ToVector(name, Get<std::vector<float>>(name)) : fallback;
  }

  // A missing member gives an empty list; Row and Scatter refuse that when they count the points.
  std::vector<Vector3> Points(const char* name) const {
    std::vector<Vector3> points;
    for (const auto& numbers : Get<std::vector<std::vector<float>>>(name)) points.push_back(ToVector(name, numbers));
    return points;
  }

  std::vector<Section> Sections(const char* name, std::initializer_list<std::string_view> members) const {
    std::vector<Section> sections;
    // The test for presence must come first, because operator[] on a const JSON object is
    // undefined for a missing key.
    if (!Has(name) || !json_[name].is_array()) Refuse(name, "must be a list");
    for (const Json& item : json_[name]) {
      // The size before the insertion is the item's index from 0, so the third pattern of the
      // first object in "town.json" is placed at "town.json/objects/0/place/2".
      sections.emplace_back(item, fmt::format("{}/{}/{}", place_, name, sections.size()), members);
    }
    return sections;
  }

 private:
  Vector3 ToVector(const char* name, const std::vector<float>& numbers) const {
    if (numbers.size() != 3) Refuse(name, "needs three numbers to a vector");
    return {numbers[0], numbers[1], numbers[2]};
  }

  const Json& json_;
  std::string place_;
};

/// The standard fixes what the generator gives, but not what its distributions make of that.
class Dice {
 public:
  explicit Dice(unsigned seed) : generator_(seed) {}

  // Runs from 0 to 1; the cast to float can round the topmost values up to 1 itself.
  float Share() { return static_cast<float>(generator_() / (std::mt19937::max() + 1.0)); }
  // The braces matter: they draw x, y and z from left to right, while the order of arguments in
  // parentheses is unspecified and could change the output between compilers.
  Vector3 Between(Vector3 low, Vector3 high) { return low + (high - low) * Vector3{Share(), Share(), Share()}; }

 private:
  std::mt19937 generator_;
};

/// Evenly spaced from the line's first point on, each facing along the line.
Placements Row(const Section& pattern) {
  const std::vector<Vector3> points = pattern.Points("along");
  const double spacing = pattern.Get<double>("every");
  if (points.size() < 2) pattern.Refuse("along", "needs two points or more");
  if (spacing <= 0) pattern.Refuse("every", "must be above 0");
  Placements row;
  double travelled = 0;
  for (std::size_t leg = 1; leg < points.size(); ++leg) {
    const Vector3 way = points[leg] - points[leg - 1];
    // With points at 0, 10 and round a corner to 20, and a spacing of 5, the tolerance is 0.005.
    // The first leg ends at 9.995 and takes 0 and 5; the last ends at 20.005 and takes 10, 15 and
    // 20.
    const double length = glm::length(way), tolerance = spacing * kSpacingTolerance;
    // What falls on a corner belongs to the leg that starts there.
    const double end = travelled + length + (leg + 1 == points.size() ? tolerance : -tolerance);
    // Written as a negated "less than" so that a NaN is refused too.
    if (!(end / spacing < kMostPlacements)) pattern.Refuse("every", "gives too many placements");
    // The row's size times the spacing is the next distance along the whole line, so spacing
    // carries on round corners and rounding errors do not add up.
    while (row.size() * spacing < end) {
      const float distance = row.size() * spacing - travelled;
      row.push_back({points[leg - 1] + Normalized(way) * distance, ToEuler(LookRotation(way))});
    }
    travelled += length;
  }
  return row;
}

Placements Scatter(const Section& pattern, Dice& dice) {
  const std::vector<Vector3> corners = pattern.Points("between");
  const double count = pattern.Get<double>("count");
  if (corners.size() != 2) pattern.Refuse("between", "needs two corners");
  // The count is read as a double and checked before the cast below, which drops any fraction. A
  // missing count reads as 0 and is refused here.
  if (count < 1 || count > kMostPlacements) pattern.Refuse("count", fmt::format("must be 1 to {}", kMostPlacements));
  Placements scattered(static_cast<std::size_t>(count));
  for (TransformSerializable& placement : scattered) placement.position = dice.Between(corners[0], corners[1]);
  return scattered;
}

Placements Expand(const Section& pattern) {
  if (pattern.Has("at") + pattern.Has("along") + pattern.Has("between") != 1) {
    pattern.Refuse("at", "or \"along\" or \"between\" must be given, and only one of them");
  }
  // A missing seed is 0, which still repeats. Scatter draws its positions from these dice first,
  // and the loop below goes on from there.
  Dice dice(pattern.Get<unsigned>("seed"));
  Placements placements = pattern.Has("along")     ? Row(pattern)
                          : pattern.Has("between") ? Scatter(pattern, dice)
                                                   : Placements{{pattern.Vector("at")}};
  const Vector3 offset = pattern.Vector("offset"), rotation = pattern.Vector("rotation");
  const Vector3 scale = pattern.Vector("scale", Vector3(1)), jitter = pattern.Vector("jitter");
  const float turn = pattern.Get<float>("turn"), grow = pattern.Get<float>("grow");
  for (TransformSerializable& placement : placements) {
    // Taken before the angles are overwritten. It turns the offset and jitter into the placement's
    // own frame, so an offset to one side stays on that side when a row bends.
    const Quaternion heading = Euler(placement.eulerAngles);
    placement.position += heading * (offset + dice.Between(-jitter, jitter));
    // The share is spread over -1 to 1: with a turn of 30, a share of 0.75 gives 15. Five numbers
    // are drawn per placement even where jitter, turn or grow is 0, so setting one of them does
    // not reshuffle the rest.
    placement.eulerAngles = ToEuler(heading * Euler(rotation + kUp * turn * (2 * dice.Share() - 1)));
    placement.scale = scale * (1 + grow * dice.Share());
  }
  return placements;
}

Placements PlacementsOf(const Section& owner) {
  Placements all;
  for (const Section& pattern : owner.Sections("place", {"at", "along", "every", "between", "count", "offset",
                                                         "rotation", "scale", "seed", "jitter", "turn", "grow"})) {
    std::ranges::copy(Expand(pattern), std::back_inserter(all));
  }
  return all;
}

Bounds Around(const std::vector<Bounds>& boxes) {
  if (boxes.empty()) return {};
  // Starts from the first box and not from zero, which would pull the origin into the result.
  Vector3 min = boxes[0].Min(), max = boxes[0].Max();
  for (const Bounds& box : boxes) {
    min = glm::min(min, box.Min());
    max = glm::max(max, box.Max());
  }
  return Bounds::FromCorners(min, max);
}

Bytes BuildObjectFile(const Json& description, const std::string& source) {
  const Section world(description, source, {"center", "size", "objects"});
  QuadTreeData data;
  data.loadObjects.emplace();
  std::vector<Bounds> boxes;
  for (const Section& kind :
       world.Sections("objects", {"path", "material", "name", "tag", "value", "center", "size", "place"})) {
    const Bounds local = Bounds::FromSize(kind.Vector("center"), kind.Vector("size", Vector3(1)));
    // One object serves for all placements of its kind; the inner loop overwrites its bounds,
    // position, rotation and size before each entry is made from it.
    TestSceneObject object({}, {}, {}, {}, kind.Text("path"), kind.Text("material"),
                           kind.Text("tag", std::string(GameObject::kUntagged)), kind.Get<std::int32_t>("value"),
                           kind.Text("name", ""));
    for (const auto& [position, angles, scale] : PlacementsOf(kind)) {
      object.m_Bounds = boxes.emplace_back(local.Transformed(TRS(position, Euler(angles), scale)));
      object.m_Position = position;
      object.m_Rotation = angles;
      object.m_Size = scale;
      data.loadObjects->push_back(std::make_shared<SceneObjectSerializable>(object));
    }
  }
  const Bounds all = Around(boxes);
  // A centre or size given in the description wins over the measured one.
  data.center = std::make_shared<Vector3Serializable>(world.Vector("center", all.center));
  data.size = std::make_shared<Vector3Serializable>(world.Vector("size", all.Size()));
  return EncodeObjects(data);
}

Bytes BuildRoadFile(const Json& description, const std::string& source) {
  std::vector<InstantiateDataSerializable> groups;
  for (const Section& section :
       Section(description, source, {"groups"}).Sections("groups", {"model", "material", "place"})) {
    for (const char* name : {"model", "material"}) {
      if (!section.Has(name)) section.Refuse(name, "must be given");
    }
    Placements placements = PlacementsOf(section);
    std::vector<Bounds> points;
    // A group's description has no size for its model, so the box is built from the positions
    // alone.
    for (const TransformSerializable& placement : placements) points.push_back({placement.position});
    const Bounds all = Around(points);
    groups.push_back({std::move(placements), section.Text("model"), section.Text("material"), all.center, all.Size()});
  }
  return EncodeRoads(groups);
}

}  // namespace

Bytes BuildWorldFile(const Json& description, const std::string& source) {
  // A description that is no object has no "groups" either, so it reaches BuildObjectFile, whose
  // Section refuses it.
  return description.contains("groups") ? BuildRoadFile(description, source) : BuildObjectFile(description, source);
}

}  // namespace ostrada
