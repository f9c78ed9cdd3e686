#include "ui/stack/context.h"

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/describe.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

/// Children are walked by recursion.
constexpr int kDeepestNesting = 100;

void PlaceOnCanvas(Transform& node) {
  RectTransform* rectangle = RectTransform::From(&node);
  if (!rectangle) return;
  rectangle->SetLocalPosition({Vector2(rectangle->Position()), 0});
  rectangle->SetOffsets({0, 0}, {1, 1});
  rectangle->SetLocalScale(Vector3(1));
}

}  // namespace

bool ContextList::Holds(const Context& context) const { return context.list_ == this; }

void ContextList::Append(Item context) {
  context->LeaveList();
  context->list_ = this;
  if (!context->Target) ++context->openings_;
  items_.push_back(std::move(context));
}

ContextList::Item ContextList::TakeLast() {
  if (items_.empty()) return nullptr;
  const Item last = items_.back();
  last->LeaveList();
  return last;
}

void ContextList::Clear() {
  for (const Item& item : std::exchange(items_, {})) item->list_ = nullptr;
}

bool ContextList::Remove(const Item& context) {
  if (!Holds(*context)) return std::ranges::any_of(items_, [&](const Item& item) { return item->Remove(context); });
  const Item removed = context;  // `context` may be this list's own handle.
  removed->LeaveList();
  removed->Destroy();
  return true;
}

ContextList::Item ContextList::FirstUnloaded() const {
  for (const Item& item : items_) {
    if (Item found = item->LoadContext()) return found;
  }
  return nullptr;
}

Context::~Context() {
  SetAb(nullptr);
  Log::Info("~Context() path = {}", Log::Outside(path));
}

void Context::SetAb(std::shared_ptr<AssetBundleInfo> bundle) {
  if (bundle) bundle->Retain();
  if (const auto old = std::exchange(ab_, std::move(bundle))) old->Release();
}

void Context::Add(const std::shared_ptr<Context>& child) {
  if (childs_.Holds(*child)) return;
  int nesting = child->Height();
  for (const Context* above = this; above; above = above->Parent(), ++nesting) {
    if (above == child.get()) throw Error("the view {} cannot be a child of itself", child->path);
  }
  if (nesting > kDeepestNesting) throw Error("the views under {} would be nested too deeply", path);
  child->Root = Root;
  childs_.Append(child);
}

void Context::LeaveList() {
  if (ContextList* list = std::exchange(list_, nullptr)) std::erase(list->items_, shared_from_this());
}

int Context::Height() const {
  int below = 0;
  for (const auto& child : childs()) below = std::max(below, child->Height());
  return below + 1;
}

std::shared_ptr<Context> Context::GetExsitContext(std::string_view wanted) {
  if (path == wanted) return shared_from_this();
  const auto child = std::ranges::find(childs(), wanted, &Context::path);
  return child == childs().end() ? nullptr : *child;
}

std::shared_ptr<Context> Context::LoadContext() {
  return State == ContextState::Loaded ? childs_.FirstUnloaded() : shared_from_this();
}

void Context::Load() {
  if (State == ContextState::Loading || State == ContextState::Loaded) return;
  State = ContextState::Loading;
  if (ab_) return OnBundle(ab_);
  AssetBundleManager::Instance().Load(path, [weak = weak_from_this(), resets = resets_](auto bundle) {
    if (const auto self = weak.lock(); self && self->resets_ == resets) self->OnBundle(std::move(bundle));
  });
}

void Context::OnBundle(std::shared_ptr<AssetBundleInfo> bundle) {
  if (!bundle || !bundle->mainObject().As<GameObject>()) return Log::Info("Load = {}", Log::Outside(path));
  SetAb(std::move(bundle));
  HandlerLoaded();
}

void Context::HandlerLoaded() {
  const auto self = shared_from_this();
  const std::uint64_t resets = resets_;
  State = ContextState::Loaded;
  const Ref<GameObject> view = ab_->Instantiate();
  if (resets != resets_) return ostrada::Destroy(view);  // Its own creation has removed it.

  Target = view;
  if (Root) view->Node().SetParent(Root->Node());
  const Ref<UIContext> tie = view->GetComponent<UIContext>();
  (tie ? tie : view->AddComponent<UIContext>())->SetContext(self);
  PlaceOnCanvas(view->Node());

  Guard([this] { Refresh(); });
  if (const auto complete = std::exchange(OnComplete, nullptr)) complete(Target ? &Target->Node() : nullptr);
}

void Context::Show(ContextLoadedCallBack show_call) {
  OnShowCall = std::move(show_call);
  SetOpenState(ContextOpenState::Open);
}

void Context::SetOpenState(ContextOpenState state) {
  OpenState = state;
  Refresh();
}

void Context::Refresh() {
  if (!Target) return;
  const auto alive = shared_from_this();  // Activating the view runs scripts.
  Target->SetActive(OpenState == ContextOpenState::Open);
  if (!Target || OpenState != ContextOpenState::Open) return;
  if (const auto shown = std::exchange(OnShowCall, nullptr)) shown(Target->Node());
}

void Context::Reset() {
  childs_.Clear();
  State = ContextState::None;
  OpenState = ContextOpenState::None;
  ++resets_;
}

void Context::Destroy() {
  for (const auto& child : childs()) child->Destroy();
  ostrada::Destroy(std::exchange(Target, nullptr));
  Reset();
}

void Context::Dispose() {
  SetAb(nullptr);
  ostrada::Destroy(std::exchange(Target, nullptr));
}

std::string Context::ToString() const { return fmt::format("{} (Context)", path); }

void UIContext::SetContext(std::shared_ptr<Context> context) {
  context_ = std::move(context);
  if (context_) openings_ = context_->openings_;
}

bool UIContext::StandsForContext() const { return context_ && context_->openings_ == openings_; }

void UIContext::OnDestroy() {
  const Ref<UIManager> manager = StandsForContext() ? UIManager::Instance() : nullptr;
  const std::shared_ptr<Context> own = std::exchange(context_, nullptr);
  if (manager) manager->RemoveContext(own->order, own);
}

void Describe(TypeBuilder<ContextState>& type) {
  using enum ContextState;
  type.Constant("None", None).Constant("Ready", Ready).Constant("Loading", Loading).Constant("Loaded", Loaded);
}
OSTRADA_REGISTER(ContextState);

void Describe(TypeBuilder<ContextOpenState>& type) {
  using enum ContextOpenState;
  type.Constant("None", None).Constant("Close", Close).Constant("Open", Open).Constant("Hide", Hide);
}
OSTRADA_REGISTER(ContextOpenState);

void Describe(TypeBuilder<Context>& type) {
  type.Constructor<int, std::string, ContextLoadedCallBack>(Defaults(nullptr))
      .Constructor<int, std::string, Ref<Canvas>, ContextLoadedCallBack>()
      .Property("order", &Context::order)
      .Property("path", &Context::path)
      .Property("Root", &Context::Root)
      .Property("IsRemove", &Context::IsRemove)
      .ReadOnly("childs", &Context::childs)
      .Property("State", &Context::State)
      .Property("OpenState", &Context::OpenState)
      .Property("Target", &Context::Target)
      .Property("OnComplete", &Context::OnComplete)
      .Property("OnShowCall", &Context::OnShowCall)
      .Property("ab", &Context::ab, &Context::SetAb)
      .Property("param", &Context::param)
      .Property("paramString", &Context::paramString)
      .Property("paramInt", &Context::paramInt)
      .Property("paramFloat", &Context::paramFloat)
      .Method("Reset", &Context::Reset)
      .Method("Add", &Context::Add)
      .Method("Remove", &Context::Remove)
      .Method("IsExsit", &Context::IsExsit)
      .Method("GetExsitContext", &Context::GetExsitContext)
      .Method("Destroy", &Context::Destroy)
      .Method("Dispose", &Context::Dispose)
      .Method("Load", &Context::Load)
      .Method("Show", &Context::Show, Defaults(nullptr))
      .Method("Close", &Context::Close)
      .Method("Hide", &Context::Hide)
      .Method("LoadContext", &Context::LoadContext)
      .Method("ToString", &Context::ToString);
}
OSTRADA_REGISTER(Context);
OSTRADA_REGISTER_DELEGATE("UIView.ContextLoadedCallBack", ContextLoadedCallBack);

void Describe(TypeBuilder<UIContext>& type) {
  type.Base<Behaviour>().Property("context", &UIContext::context, &UIContext::SetContext);
}
OSTRADA_REGISTER(UIContext);

}  // namespace ostrada
