#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace ostrada {

class Transform;

/// A piece of the world that is streamed in and out.
class ISceneObject {
 public:
  virtual ~ISceneObject() = default;

  /// In world space. It does not change while the object is in a tree.
  virtual ostrada::Bounds Bounds() const = 0;

  /// Asks the object to appear under `parent`, which may be null. True when it has done that work now, so that the
  /// next object should wait for the end of the frame.
  virtual bool OnShow(Transform* parent) = 0;

  virtual void OnHide() = 0;
};

/// What an item remembers of the lists that hold it, so that a tree finds it there without a search: its slot in the
/// list of each cell, by the cell's key.
class ISOLinkedListNode {
 public:
  struct Node {
    std::uint32_t morton;
    std::uint32_t slot;
  };

  /// In the order of their keys.
  const std::vector<Node>& GetNodes() const { return m_Nodes; }
  std::optional<std::uint32_t> GetLinkedListNode(std::uint32_t morton) const;

  /// Quickest when keys come in rising order.
  void SetLinkedListNode(std::uint32_t morton, std::uint32_t slot);
  void ClearNodes() { m_Nodes.clear(); }

 private:
  std::vector<Node> m_Nodes;
};

/// An item's place in the cycle of showing and hiding.
enum class CreateFlag : std::uint8_t {
  None,         ///< Not shown.
  New,          ///< Met by the query that is running, or shown since the last one.
  Old,          ///< Met by the previous query.
  OutofBounds,  ///< Still shown, but waiting for removal.
};

/// The asynchronous task that is pending for an item.
enum class CreatingProcessFlag : std::uint8_t { None, IsPrepareCreate, IsPrepareDestroy };

/// The trees' item: a streamed object with what the load controller knows of it. The controller owns it.
class SceneObject final : public ISceneObject, public ISOLinkedListNode {
 public:
  explicit SceneObject(std::shared_ptr<ISceneObject> obj) : m_TargetObj(std::move(obj)) {}

  ostrada::Bounds Bounds() const override { return m_TargetObj->Bounds(); }
  bool OnShow(Transform* parent) override { return m_TargetObj->OnShow(parent); }
  void OnHide() override;

  ISceneObject& TargetObj() const { return *m_TargetObj; }

  /// How many queries have met the item again since it was shown.
  float Weight() const { return m_Weight; }
  void SetWeight(float weight) { m_Weight = weight; }

  CreateFlag Flag = CreateFlag::None;
  CreatingProcessFlag ProcessFlag = CreatingProcessFlag::None;

 private:
  float m_Weight = 0;
  std::shared_ptr<ISceneObject> m_TargetObj;
};

}  // namespace ostrada
