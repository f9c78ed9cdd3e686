#pragma once

#include <span>

#include "platform/ui/rect_transform.h"

namespace ostrada {

/// For a behaviour whose content has a size of its own. In canvas units.
class LayoutElement {
 public:
  virtual float PreferredWidth() = 0;
  /// At the width that its rectangle has now.
  virtual float PreferredHeight() = 0;

 protected:
  ~LayoutElement() = default;
};

/// Sizes or places rectangles before each frame is drawn. Widths are settled first, from the root down, because the
/// height of a text depends on its width; then heights, from the leaves up.
class LayoutController : public Behaviour {
 public:
  /// Lays out the node and all below it now.
  static void Rebuild(const Transform& node);
  /// Parents come before their children in `controllers`.
  static void Run(std::span<LayoutController* const> controllers);

  void Awake() override { RectTransform::Of(*this); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  virtual void SetWidths(RectTransform& own) = 0;
  virtual void SetHeights(RectTransform& own) = 0;
};

/// Stacks its active children from the top down, each as wide as itself and as high as it is.
class VerticalLayout : public LayoutController, public LayoutElement {
 public:
  Vector4 padding{0};  ///< Left, bottom, right and top.
  float spacing = 0;

  float PreferredWidth() override;
  float PreferredHeight() override;

 private:
  void SetWidths(RectTransform& own) override;
  void SetHeights(RectTransform& own) override;

  template <class Visitor>
  void ForEachRow(Visitor visit) const;
};

/// Gives its rectangle the preferred size of the text or layout beside it.
class ContentSizeFitter : public LayoutController {
 public:
  bool fitWidth = false;
  bool fitHeight = true;

 private:
  void SetWidths(RectTransform& own) override;
  void SetHeights(RectTransform& own) override;
};

}  // namespace ostrada
