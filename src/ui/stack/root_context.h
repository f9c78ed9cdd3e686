#pragma once

#include "ui/stack/context.h"

namespace ostrada {

/// The root-level views of one canvas, in the order they were added. Main thread.
class RootContext {
 public:
  explicit RootContext(Ref<Canvas> canvas) : canvas(std::move(canvas)) {}

  Ref<Canvas> canvas;

  const std::vector<std::shared_ptr<Context>>& childs() const { return childs_.Items(); }

  void Add(const std::shared_ptr<Context>& child);
  /// Also finds a context among the children of these, at any depth.
  bool Remove(const std::shared_ptr<Context>& child);

  // These two see the root-level views and their direct children.
  bool IsExsit(std::string_view path) const { return GetExsitContext(path) != nullptr; }
  std::shared_ptr<Context> GetExsitContext(std::string_view path) const;

  void ClearButLast();
  void Pop();
  void Clear();
  /// The root-level views only: their children stay as they are.
  void Hide();

  std::shared_ptr<Context> LoadContext() const { return childs_.FirstUnloaded(); }

 private:
  ContextList childs_;
};

}  // namespace ostrada
