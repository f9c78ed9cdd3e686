#include "ui/stack/root_context.h"

#include "platform/describe.h"

namespace ostrada {

void RootContext::Add(const std::shared_ptr<Context>& child) {
  if (childs_.Holds(*child)) return;
  child->Root = canvas;
  childs_.Append(child);
}

bool RootContext::Remove(const std::shared_ptr<Context>& child) {
  if (childs_.Holds(*child)) child->Root = nullptr;
  return childs_.Remove(child);
}

std::shared_ptr<Context> RootContext::GetExsitContext(std::string_view path) const {
  for (const auto& child : childs()) {
    if (auto found = child->GetExsitContext(path)) return found;
  }
  return nullptr;
}

void RootContext::ClearButLast() {
  while (childs().size() > 1) childs_.Remove(childs()[childs().size() - 2]);
}

void RootContext::Pop() {
  if (const auto last = childs_.TakeLast()) last->Destroy();
}

void RootContext::Clear() {
  for (const auto& child : childs()) child->Destroy();
  childs_.Clear();
}

void RootContext::Hide() {
  // A copy, since a view that is switched off may open and remove others.
  for (const auto& child : std::vector(childs())) child->Hide();
}

void Describe(TypeBuilder<RootContext>& type) {
  type.Constructor<Ref<Canvas>>()
      .Property("canvas", &RootContext::canvas)
      .ReadOnly("childs", &RootContext::childs)
      .Method("Add", &RootContext::Add)
      .Method("IsExsit", &RootContext::IsExsit)
      .Method("GetExsitContext", &RootContext::GetExsitContext)
      .Method("Remove", &RootContext::Remove)
      .Method("ClearButLast", &RootContext::ClearButLast)
      .Method("Pop", &RootContext::Pop)
      .Method("Clear", &RootContext::Clear)
      .Method("Hide", &RootContext::Hide)
      .Method("LoadContext", &RootContext::LoadContext);
}
OSTRADA_REGISTER(RootContext);

}  // namespace ostrada
