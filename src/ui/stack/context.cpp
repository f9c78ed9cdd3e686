/*
 * Takes a view from its asset bundle to a live object, and back to a context without one that can
 * be used again. A list offers its first context that is not Loaded; Load fetches the bundle
 * unless the context still has it, and HandlerLoaded instantiates it, ties the object to the
 * context with a UIContext and applies the open state. Two counters sort out late events: resets_
 * for a load that outlives a Reset, openings_ for a view that dies after its context has moved on.
 * Scripts run inside several steps, so handles are held and state is read again afterwards.
 */
#include "ui/stack/context.h"

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/describe.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

/// Children are walked by recursion.
constexpr int kDeepestNesting = 100;

// Runs after the view has its parent, since the values set are local to it. The x and y of the
// position are kept and z becomes 0. A view whose root has no RectTransform is left as it is.
void PlaceOnCanvas(Transform& node) {
  RectTransform* rectangle = RectTransform::From(&node);
  if (!rectangle) return;
  rectangle->SetLocalPosition({Vector2(rectangle->Position()), 0});
  rectangle->SetOffsets({0, 0}, {1, 1});
  rectangle->SetLocalScale(Vector3(1));
}

}  // namespace

// Needs no search, because list_ and the items of that list are changed together.
bool ContextList::Holds(const Context& context) const { return context.list_ == this; }

void ContextList::Append(Item context) {
  context->LeaveList();
  context->list_ = this;
  // Without a Target, any view that the context had is on its way out, and the new count makes
  // that view's UIContext outdated. A context that moves with a living view keeps its count, so
  // the view still stands for it.
  if (!context->Target) ++context->openings_;
  items_.push_back(std::move(context));
}

ContextList::Item ContextList::TakeLast() {
  if (items_.empty()) return nullptr;
  // A copy, not a reference: LeaveList erases the element from items_.
  const Item last = items_.back();
  last->LeaveList();
  return last;
}

void ContextList::Clear() {
  // The items are moved out first, so the list is already empty when the last handle to a context
  // goes at the end of the loop.
  for (const Item& item : std::exchange(items_, {})) item->list_ = nullptr;
}

bool ContextList::Remove(const Item& context) {
  // Each item searches its own children in turn, depth first, and the search ends at the first
  // list that holds the context.
  if (!Holds(*context)) return std::ranges::any_of(items_, [&](const Item& item) { return item->Remove(context); });
  const Item removed = context;  // `context` may be this list's own handle.
  removed->LeaveList();
  removed->Destroy();
  return true;
}

// A context that is still Loading counts as unloaded and is returned again, so those behind it
// wait. That is what keeps a canvas to one load at a time.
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
  // The new bundle is retained before the old one is released. Load passes ab_ itself through
  // here, and a count of 1 then goes to 2 and back to 1 instead of touching 0.
  if (bundle) bundle->Retain();
  if (const auto old = std::exchange(ab_, std::move(bundle))) old->Release();
}

// The checks come before any change, so a refused child stays where it was. The sum is the child's
// height plus the number of contexts from this one up: a childless context added to a root-level
// one gives 1 + 1 = 2, and 100 is still accepted.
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

// The list's handle may be the last one, so a caller that goes on using the context must hold its
// own, as Append, TakeLast and Remove do.
void Context::LeaveList() {
  if (ContextList* list = std::exchange(list_, nullptr)) std::erase(list->items_, shared_from_this());
}

// Counts levels, this one included: 1 without children, 2 with childless ones.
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
  // Set before the bundle is asked for: with ab_ at hand OnBundle finishes within this call, and a
  // later assignment would overwrite Loaded.
  State = ContextState::Loading;
  if (ab_) return OnBundle(ab_);
  // The weak handle lets the context go while the load runs. The number is the one at the start,
  // so a Reset in between makes the result be dropped, even if a newer load has begun since.
  AssetBundleManager::Instance().Load(path, [weak = weak_from_this(), resets = resets_](auto bundle) {
    if (const auto self = weak.lock(); self && self->resets_ == resets) self->OnBundle(std::move(bundle));
  });
}

void Context::OnBundle(std::shared_ptr<AssetBundleInfo> bundle) {
  if (!bundle || !bundle->mainObject().As<GameObject>()) return Log::Info("Load = {}", Log::Outside(path));
  // Stored first, since HandlerLoaded instantiates from ab_.
  SetAb(std::move(bundle));
  HandlerLoaded();
}

void Context::HandlerLoaded() {
  const auto self = shared_from_this();
  const std::uint64_t resets = resets_;
  // Set before the view is made, because scripts run by its creation may remove this context.
  // Reset then puts the state back to None, which a later assignment would undo.
  State = ContextState::Loaded;
  const Ref<GameObject> view = ab_->Instantiate();
  // Target was not set yet when the removal ran, so Destroy could not reach this object and it has
  // to go here.
  if (resets != resets_) return ostrada::Destroy(view);  // Its own creation has removed it.

  Target = view;
  if (Root) view->Node().SetParent(Root->Node());
  const Ref<UIContext> tie = view->GetComponent<UIContext>();
  (tie ? tie : view->AddComponent<UIContext>())->SetContext(self);
  PlaceOnCanvas(view->Node());

  Guard([this] { Refresh(); });
  // Refresh may have run scripts that destroyed the view, hence the test of Target. The callback
  // is taken out before it runs, so one that it sets itself is not lost.
  if (const auto complete = std::exchange(OnComplete, nullptr)) complete(Target ? &Target->Node() : nullptr);
}

void Context::Show(ContextLoadedCallBack show_call) {
  // Stored before the state changes, because Refresh calls it at once when the view exists. It
  // replaces a call that is still waiting, also when it is null.
  OnShowCall = std::move(show_call);
  SetOpenState(ContextOpenState::Open);
}

void Context::SetOpenState(ContextOpenState state) {
  OpenState = state;
  Refresh();
}

// Before the view exists only the state is recorded; HandlerLoaded calls this again once there is
// something to apply it to.
void Context::Refresh() {
  if (!Target) return;
  const auto alive = shared_from_this();  // Activating the view runs scripts.
  Target->SetActive(OpenState == ContextOpenState::Open);
  // Read again, since the scripts may have closed or destroyed the view in the meantime.
  if (!Target || OpenState != ContextOpenState::Open) return;
  if (const auto shown = std::exchange(OnShowCall, nullptr)) shown(Target->Node());
}

// Target and bundle are left alone, and an existing view stays as active as it was, since Refresh
// is not called.
void Context::Reset() {
  childs_.Clear();
  State = ContextState::None;
  OpenState = ContextOpenState::None;
  ++resets_;
}

void Context::Destroy() {
  for (const auto& child : childs()) child->Destroy();
  // Target is null before the object is destroyed, so a later Append counts a new opening. The
  // bundle stays, which lets the next Load skip the fetch.
  ostrada::Destroy(std::exchange(Target, nullptr));
  Reset();
}

// Unlike Destroy, this leaves the children and both states alone. The manager uses it for cached
// contexts, which went through Destroy when they were cached.
void Context::Dispose() {
  SetAb(nullptr);
  ostrada::Destroy(std::exchange(Target, nullptr));
}

std::string Context::ToString() const { return fmt::format("{} (Context)", path); }

void UIContext::SetContext(std::shared_ptr<Context> context) {
  context_ = std::move(context);
  if (context_) openings_ = context_->openings_;
}

// A new context added to a canvas has the count 1, and its view notes 1. Caching the context
// without its view makes the count 2, so the old view no longer stands for it when it dies.
bool UIContext::StandsForContext() const { return context_ && context_->openings_ == openings_; }

void UIContext::OnDestroy() {
  // Asked before context_ is emptied, which the test reads. A view destroyed by Pop or by a script
  // still stands for its context here, and that is how the context reaches the cache.
  const Ref<UIManager> manager = StandsForContext() ? UIManager::Instance() : nullptr;
  const std::shared_ptr<Context> own = std::exchange(context_, nullptr);
  if (manager) manager->RemoveContext(own->order, own);
}

void Describe(TypeBuilder<ContextState>& type) {
  using enum ContextState;
  type.About("How far a view's context has come in loading: Loading from its Load until its view is made, then Loaded.")
      .Constant("None", None)
      .Constant("Ready", Ready)
      .Note("Nothing sets it.")
      .Constant("Loading", Loading)
      .Note("Also for good when the view's bundle failed to load, which holds up the views behind it on the canvas.")
      .Constant("Loaded", Loaded);
}
OSTRADA_REGISTER(ContextState);

void Describe(TypeBuilder<ContextOpenState>& type) {
  using enum ContextOpenState;
  type.About(
          "Whether a context's view is asked to show: it is active only while Open, and Close and Hide look the same.")
      .Constant("None", None)
      .Constant("Close", Close)
      .Constant("Open", Open)
      .Constant("Hide", Hide);
}
OSTRADA_REGISTER(ContextOpenState);

// Scripts that write State or OpenState change the field alone; Show, Close and Hide also apply it
// to the view. The bundle goes through SetAb, which keeps its count right.
void Describe(TypeBuilder<Context>& type) {
  type.About(
          "One view on a canvas: the template's asset path, its load and open state, its child views and its bundle.")
      .Constructor<int, std::string, ContextLoadedCallBack>(Defaults(nullptr))
      .Parameters("order", "path", "call")
      .Note("A context on no canvas: UIManager:AddContext is the usual way to open a view.")
      .Constructor<int, std::string, Ref<Canvas>, ContextLoadedCallBack>()
      .Parameters("order", "path", "root", "call")
      .Property("order", &Context::order)
      .Note("The sorting order of its canvas.")
      .Property("path", &Context::path)
      .Note("The asset path of the view's template, which is also the key of the cache.")
      .Property("Root", &Context::Root)
      .Note(
          "The canvas that the view is made under; nil when there is none, and the view is then made at the scene's root.")
      .Property("IsRemove", &Context::IsRemove)
      .Note("When true, a removed context is dropped instead of cached for the next view of its path.")
      .ReadOnly("childs", &Context::childs)
      .Note("Its child views, in the order added; each is made after its parent, beside it on the same canvas.")
      .Property("State", &Context::State)
      .Property("OpenState", &Context::OpenState)
      .Property("Target", &Context::Target)
      .Note("The view's object: nil until it has been made, and again once it is destroyed.")
      .Property("OnComplete", &Context::OnComplete)
      .Note("Runs once, as the view has been made (before its first frame), and is then cleared.")
      .Property("OnShowCall", &Context::OnShowCall)
      .Note("Runs once, when the view shows, and is then cleared; after a load it runs before OnComplete.")
      .Property("ab", &Context::ab, &Context::SetAb)
      .Note("The view's bundle, retained once while it is set; nil until a load has succeeded, and after Dispose.")
      .Property("param", &Context::param)
      .Property("paramString", &Context::paramString)
      .Property("paramInt", &Context::paramInt)
      .Property("paramFloat", &Context::paramFloat)
      .Method("Reset", &Context::Reset)
      .Note("Forgets the children (without destroying them), sets both states to None and drops a load under way.")
      .Method("Add", &Context::Add)
      .Parameters("child")
      .Note(
          "Takes the child out of any other list; nothing if it is a child already. Raises for itself or a context above it.")
      .Method("Remove", &Context::Remove)
      .Parameters("child")
      .Note("Destroys the child's view and takes it out, found at any depth below; false when it is nowhere below.")
      .Method("IsExsit", &Context::IsExsit)
      .Parameters("path")
      .Note("Looks at this context and its direct children only.")
      .Method("GetExsitContext", &Context::GetExsitContext)
      .Parameters("path")
      .Note("This context or a direct child of that path; nil when neither has it.")
      .Method("Destroy", &Context::Destroy)
      .Note("Destroys the children's views and its own, then resets; it keeps its bundle.")
      .Method("Dispose", &Context::Dispose)
      .Note("Destroys the view and releases the bundle.")
      .Method("Load", &Context::Load)
      .Note("Does nothing while Loading or Loaded; the manager calls it for the first unloaded view of each canvas.")
      .Method("Show", &Context::Show, Defaults(nullptr))
      .Parameters("showCall")
      .Note("Asks for the view to show (OpenState Open); showCall runs once when it shows, now if the view is there.")
      .Method("Close", &Context::Close)
      .Note("The view becomes inactive; it stays on its canvas.")
      .Method("Hide", &Context::Hide)
      .Note("The same as Close, but for the state it records.")
      .Method("LoadContext", &Context::LoadContext)
      .Note("The context that loads next: this one unless it is Loaded, else the first of its children; nil for none.")
      .Method("ToString", &Context::ToString);
}
OSTRADA_REGISTER(Context);
OSTRADA_REGISTER_DELEGATE(
    "UIView.ContextLoadedCallBack", ContextLoadedCallBack, {"node"},
    "Called with the root node of the view; nil when the view was removed or destroyed before the call.");

void Describe(TypeBuilder<UIContext>& type) {
  type.About(
          "The component on every view's root object that ties it to its context, and has that cached when the view is destroyed.")
      .Base<Behaviour>()
      .Property("context", &UIContext::context, &UIContext::SetContext);
}
OSTRADA_REGISTER(UIContext);

}  // namespace ostrada
