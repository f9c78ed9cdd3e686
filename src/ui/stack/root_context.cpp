/*
 * Keeps the root-level contexts of one canvas in a ContextList, which does the searching, ordering
 * and destroying, and adds the canvas to them as their Root. Nothing here writes to the cache: a
 * view destroyed through these methods has its context cached by its own UIContext.
 */
#include "ui/stack/root_context.h"

#include "platform/describe.h"

namespace ostrada {

void RootContext::Add(const std::shared_ptr<Context>& child) {
  if (childs_.Holds(*child)) return;
  // The context may come from another canvas or from none, and its view is parented to Root when
  // it is made.
  child->Root = canvas;
  childs_.Append(child);
}

bool RootContext::Remove(const std::shared_ptr<Context>& child) {
  // Must come before the removal, after which the list no longer holds the child. A context found
  // deeper down keeps its Root.
  if (childs_.Holds(*child)) child->Root = nullptr;
  return childs_.Remove(child);
}

// Each root-level view is followed by its direct children before the next one is tried, so a child
// of the first wins over a second root-level view of the same path.
std::shared_ptr<Context> RootContext::GetExsitContext(std::string_view path) const {
  for (const auto& child : childs()) {
    if (auto found = child->GetExsitContext(path)) return found;
  }
  return nullptr;
}

// Takes the last but one until a single view is left: of a, b and c it removes b at index 1, then
// a at index 0. An empty list is left alone.
void RootContext::ClearButLast() {
  while (childs().size() > 1) childs_.Remove(childs()[childs().size() - 2]);
}

// The context is off the canvas before its view goes. One that is still loading has no view to
// cache it, and its load is dropped by the reset.
void RootContext::Pop() {
  if (const auto last = childs_.TakeLast()) last->Destroy();
}

void RootContext::Clear() {
  for (const auto& child : childs()) child->Destroy();
  childs_.Clear();
}

// A view that has not been made yet records the state and comes up inactive.
void RootContext::Hide() {
  // A copy, since a view that is switched off may open and remove others.
  for (const auto& child : std::vector(childs())) child->Hide();
}

void Describe(TypeBuilder<RootContext>& type) {
  type.About("The root-level views of one canvas, in the order they were added: the canvas loads them in that order.")
      .Constructor<Ref<Canvas>>()
      .Parameters("canvas")
      .Property("canvas", &RootContext::canvas)
      .ReadOnly("childs", &RootContext::childs)
      .Method("Add", &RootContext::Add)
      .Parameters("child")
      .Note("Puts the context on this canvas, out of any other list; nothing if it is here already.")
      .Method("IsExsit", &RootContext::IsExsit)
      .Parameters("path")
      .Note("Sees the root-level views and their direct children, not deeper ones.")
      .Method("GetExsitContext", &RootContext::GetExsitContext)
      .Parameters("path")
      .Note("The first of the root-level views and their direct children with that path; nil for none.")
      .Method("Remove", &RootContext::Remove)
      .Parameters("child")
      .Note("Destroys its view and takes it out, found at any depth; false when it is not on this canvas.")
      .Method("ClearButLast", &RootContext::ClearButLast)
      .Note("Destroys every root-level view but the last one added.")
      .Method("Pop", &RootContext::Pop)
      .Note("Destroys the last root-level view added.")
      .Method("Clear", &RootContext::Clear)
      .Note("Destroys every view of the canvas.")
      .Method("Hide", &RootContext::Hide)
      .Note("Hides the root-level views; their children keep their state.")
      .Method("LoadContext", &RootContext::LoadContext)
      .Note("The first view of the canvas that is not loaded, a parent before its children; nil for none.");
}
OSTRADA_REGISTER(RootContext);

}  // namespace ostrada
