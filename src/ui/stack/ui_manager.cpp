/*
 * Opens views on canvases, one canvas for each sorting order, and keeps the contexts of removed
 * views for reuse. LoadRoot has to deliver the canvas template first. AddContext then takes a
 * context from the cache or makes one and puts it on its canvas, and Update tells the next
 * unloaded context of every canvas to load. RemoveContext leads back: it destroys the view and
 * stacks the context under its path. The cache and the manager's handle live in Statics, outside
 * the manager, so static calls and dying views can reach them.
 */
#include "ui/stack/ui_manager.h"

#include <map>

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

constexpr const char* kRootPath = "Assets/Prafeb/UI/UIRoot2.prefab";
constexpr float kUiFarPlane = 50;

// Contexts point back at the list that holds them, so a ContextList must not move; the nodes of a
// std::map stay where they are. IsInstance stays true once set, which keeps a destroyed manager
// from being made anew.
struct Statics {
  Ref<UIManager> m_instance;
  bool IsInstance = false;
  std::map<std::string, ContextList> dictContext;
  Ref<UIRoot> root;
};

// A ContextList cannot be copied, so the handles are copied out of it. Changing the result does
// not change the cache.
auto CachedContexts() {
  std::map<std::string, std::vector<std::shared_ptr<Context>>> copy;
  for (const auto& [path, stack] : Singleton<Statics>().dictContext) copy[path] = stack.Items();
  return copy;
}

}  // namespace

Ref<UIManager> UIManager::Instance() {
  Statics& statics = Singleton<Statics>();
  if (statics.IsInstance) return statics.m_instance;
  Log::Info("UIManager Instance = {}", Log::Flag(statics.IsInstance));
  // Set before the object is made, so a call that arrives during its creation gets null instead of
  // making a second manager.
  statics.IsInstance = true;
  statics.m_instance = NewPersistent<UIManager>("UIManager");
  statics.m_instance->UICamera();
  Log::Info("生成UIManager");
  return statics.m_instance;
}

bool UIManager::IsInstance() { return Singleton<Statics>().IsInstance; }

// Clearing depth alone leaves what the scene's cameras have drawn visible beneath the views. The
// mask has the single bit of the UI layer: a layer numbered 3, say, would give 8.
Ref<Camera> UIManager::UICamera() {
  if (m_ui_camera) return m_ui_camera;
  m_ui_camera = NewPersistent<Camera>("UICamera");
  m_ui_camera->clearFlags = CameraClearFlags::Depth;
  m_ui_camera->cullingMask = 1 << Layers::kUI;
  m_ui_camera->farClipPlane = kUiFarPlane;
  m_ui_camera->depth = 1;  // Over a scene's cameras, which are made later and have the depth 0 unless told otherwise.
  return m_ui_camera;
}

void UIManager::LoadRoot(UIRootOnComplete complete) {
  Log::Info("LoadRoot =》 {}", kRootPath);
  AssetBundleManager::Instance().Load(kRootPath, 0, [self = Ref(this), complete = std::move(complete)](auto bundle) {
    Log::Info("LoadRoot =》 {} Call Back！", kRootPath);
    const Ref<GameObject> root = bundle ? bundle->mainObject().template As<GameObject>() : nullptr;
    // The manager may have been destroyed while the load ran.
    if (!self || !root) return;
    // Set before the callback, which may then open views straight away.
    self->RootPrefab = root;
    if (complete) complete();
  });
}

// Looks among the visited canvases and then among the new ones, so an order does not get a second
// canvas before the next Update has merged the two.
std::shared_ptr<RootContext> UIManager::GetCanvas(int order) {
  if (const auto* known = dictCanvas.Find(order)) return *known;
  if (const auto* known = dictCacheCanvas.Find(order)) return *known;
  if (!RootPrefab) throw Error("there can be no canvas {} before LoadRoot has loaded {}", order, kRootPath);

  const Ref<GameObject> object = Instantiate(*RootPrefab);
  const Ref<Canvas> canvas = object->GetComponent<Canvas>();
  // Nothing is remembered in this case, so the next call instantiates the template again.
  if (!canvas) {
    Destroy(object);
    return nullptr;
  }
  object->SetName(fmt::format("Canvas{}", order));
  object->KeepAcrossScenes();
  canvas->sortingOrder = order;
  canvas->renderMode = RenderMode::Camera;
  canvas->worldCamera = UICamera();
  object->Node().SetLocalPosition(Vector3(0));
  object->Node().SetLocalScale(Vector3(1));
  // Goes among the new canvases, not into dictCanvas: scripts run by a load may get here while
  // Update is walking dictCanvas.
  return dictCacheCanvas[order] = std::make_shared<RootContext>(canvas);
}

// Turns the null of GetCanvas into an error, so callers can use the result without a test.
// RootPrefab is set by then, since GetCanvas raises without it.
std::shared_ptr<RootContext> UIManager::RequireCanvas(int order) {
  if (auto canvas = GetCanvas(order)) return canvas;
  throw Error("there can be no canvas {}: the template {} has no Canvas", order, RootPrefab->Name());
}

std::shared_ptr<Context> UIManager::AddContext(int order, const std::string& path, ContextLoadedCallBack call,
                                               bool is_show) {
  // Asked for first, so a canvas that cannot be had raises before a context is taken out of the
  // cache.
  const std::shared_ptr<RootContext> canvas = RequireCanvas(order);
  const std::shared_ptr<Context> context = CreateContext(order, path, std::move(call), is_show);
  canvas->Add(context);
  return context;
}

std::shared_ptr<Context> UIManager::CreateContext(int order, const std::string& path, ContextLoadedCallBack call,
                                                  bool is_show) {
  const Ref<Canvas> canvas = Instance()->RequireCanvas(order)->canvas;
  auto& cache = Singleton<Statics>().dictContext;
  // The test comes first because cache[path] would add an empty stack, and isExsitCache would then
  // report a path that was never cached. An existing stack may be empty too; TakeLast then gives
  // null and a new context is made.
  std::shared_ptr<Context> context = cache.contains(path) ? cache[path].TakeLast() : nullptr;
  if (context) {
    // A cached context was reset when it was stored but may still have its bundle, and then its
    // next Load makes the view without a fetch. The canvas may be a different one this time.
    context->OnComplete = std::move(call);
    context->order = order;
    context->Root = canvas;
    Log::Info("cache context = {}", path);
  } else {
    context = std::make_shared<Context>(order, path, canvas, std::move(call));
  }
  if (is_show) context->Show();
  return context;
}

// Even a mere question makes the canvas when there is none of that order yet.
std::shared_ptr<Context> UIManager::GetExsitContext(int order, std::string_view path) {
  return RequireCanvas(order)->GetExsitContext(path);
}

// A view that is already outdated is ignored, so it cannot remove a context that has been opened
// again with a newer view.
void UIManager::RemoveContext(const GameObject& view) {
  const Ref<UIContext> tie = view.GetComponent<UIContext>();
  if (tie && tie->StandsForContext()) RemoveContext(tie->context());
}

void UIManager::RemoveContext(int order, const std::shared_ptr<Context>& context) {
  TakeOff(order, context);
  if (context->IsRemove) return;
  ContextList& stack = Singleton<Statics>().dictContext[context->path];
  // Already cached, as when a context is removed twice; going on would move it to the top of the
  // stack.
  if (stack.Holds(*context)) return;
  // Has to come before Append, which counts a new opening only without a Target. With the new
  // count the dying view no longer stands for the context and does not remove it again.
  context->Destroy();  // It may have been on another canvas, or on none.
  stack.Append(context);
}

// The handle is a copy, because clearing CurrentContext and leaving the canvas may drop the
// others.
void UIManager::TakeOff(int order, std::shared_ptr<Context> context) {
  if (CurrentContext == context) CurrentContext = nullptr;
  RequireCanvas(order)->Remove(context);
}

bool UIManager::isExsitCache(const std::string& path) const { return Singleton<Statics>().dictContext.contains(path); }

// Canvases made since the last update join first, so their views can start in this frame. Each
// canvas gets at most one Load a frame: with a view P, its child C and then a view S, all with
// their bundles at hand, P is made in the first frame, C in the second and S in the third. A
// context that is still Loading comes up again, and its Load does nothing.
void UIManager::Update() {
  for (const auto& [order, canvas] : dictCacheCanvas) dictCanvas[order] = canvas;
  dictCacheCanvas.clear();
  for (const auto& [order, canvas] : dictCanvas) {
    const std::shared_ptr<Context> next = canvas->LoadContext();
    if (!next) continue;
    // Set before the load, since a view that is removed by its own scripts clears it in TakeOff.
    CurrentContext = next;
    Guard([&] { next->Load(); });
  }
}

void UIManager::OnDestroy() {
  Statics& statics = Singleton<Statics>();
  // Cleared first: views that die from here on get null from Instance and leave the cache alone
  // while it is emptied.
  statics.m_instance = nullptr;
  for (const auto& [path, stack] : statics.dictContext) {
    // Cached contexts may still keep their bundles, and scripts may hold on to the contexts, so
    // the bundles are released here instead of waiting for the destructors.
    for (const auto& context : stack.Items()) context->Dispose();
  }
  statics.dictContext.clear();
  for (const auto& [order, canvas] : dictCanvas) Destroy(canvas->canvas);
  dictCanvas.clear();
  dictCacheCanvas.clear();
  Log::Info("UIManager OnDestroy");
}

// Unlike UIManager::Instance, this does not make one.
Ref<UIRoot> UIRoot::Instance() { return Singleton<Statics>().root; }

// A root that wakes later replaces the earlier one. It is the camera's object that is kept across
// scenes here; nothing is done to keep the root's own.
void UIRoot::Awake() {
  Singleton<Statics>().root = this;
  if (m_ui_camera) m_ui_camera->Owner().KeepAcrossScenes();
}

// Pick names the parameter types because RemoveContext is overloaded. The far plane in the text
// follows kUiFarPlane, but the template's path in the note on LoadRoot is written out and has to
// be changed together with kRootPath. Reading UICamera or m_ui_camera calls the function, so it
// makes the camera if there is none.
void Describe(TypeBuilder<UIManager>& type) {
  using SharedContext = const std::shared_ptr<Context>&;
  type.About(
          "Opens views by asset path on layered canvases, one load at a time on each, and caches the contexts of removed views.")
      .Base<Behaviour>()
      .StaticProperty("Instance", UIManager::Instance)
      .Note("Made on first use, with the UI camera; nil for good once it has been destroyed.")
      .StaticProperty("IsInstance", UIManager::IsInstance)
      .Note("Whether Instance has been asked for; it stays true after the manager has been destroyed.")
      .StaticProperty("m_instance", [] { return Singleton<Statics>().m_instance; })
      .Note("The manager, without making one: nil before Instance has made it and after it has been destroyed.")
      .StaticProperty("dictContext", CachedContexts)
      .Note("A copy of the cache: for each path, its cached contexts, the one to be taken next last.")
      .ReadOnly("dictCanvas", &UIManager::VisitedCanvases)
      .Note("The canvases by sorting order, in the order the frame update visits them.")
      .ReadOnly("dictCacheCanvas", &UIManager::NewCanvases)
      .Note("The canvases made since the last frame update; they join dictCanvas at the next one.")
      .Property("RootPrefab", &UIManager::RootPrefab)
      .Note("The template of the canvases; nil until LoadRoot has loaded it, which start-up does.")
      .Property("CurrentContext", &UIManager::CurrentContext)
      .Note("The context last told to load.")
      .Property("OnComplete", &UIManager::OnComplete)
      .Note("For scripts to keep a function in: nothing calls it.")
      .ReadOnly("UICamera", &UIManager::UICamera)
      .Note("Made on first use: it draws only the layer \"UI\", clears only depth, has depth 1 and a far plane of {}.",
            kUiFarPlane)
      .ReadOnly("m_ui_camera", &UIManager::UICamera)
      .Note("The same as UICamera.")
      .Method("LoadRoot", &UIManager::LoadRoot, Defaults(nullptr))
      .Parameters("complete()")
      .Note("Loads Assets/Prafeb/UI/UIRoot2.prefab; complete runs when it has arrived, and never when it is missing.")
      .Method("GetCanvas", &UIManager::GetCanvas)
      .Parameters("order")
      .Note("Made on first use, and nil when the template has no Canvas; before LoadRoot has loaded it, it raises.")
      .Method("AddContext", &UIManager::AddContext)
      .Parameters("order", "path", "call", "isShow")
      .Note(
          "The view loads from the next frame on, one at a time on each canvas; with isShow false it is made inactive.")
      .StaticMethod("CreateContext", UIManager::CreateContext)
      .Parameters("order", "path", "call", "isShow")
      .Note("The context last cached for the path, or a new one; it is on no canvas until it is added to one.")
      .StaticMethod("CreateContext",
                    [](int order, const std::string& path, ContextLoadedCallBack call, const Ref<Canvas>&) {
                      // With false the open state stays None, so the view is made inactive unless
                      // something shows it first.
                      return UIManager::CreateContext(order, path, std::move(call), false);
                    })
      .Parameters("order", "path", "call", "root")
      .Note("The same with isShow false: the canvas passed is not used.")
      .Method("IsExsit", &UIManager::IsExsit)
      .Parameters("order", "path")
      .Note("Sees the canvas's root-level views and their direct children.")
      .Method("GetExsitContext", &UIManager::GetExsitContext)
      .Parameters("order", "path")
      .Note("The first of the canvas's root-level views and their direct children with that path; nil for none.")
      .Method("ClearButLast", &UIManager::ClearButLast)
      .Parameters("order")
      .Note("Destroys every root-level view of the canvas but the last one added.")
      .Method("Pop", &UIManager::Pop)
      .Parameters("order")
      .Note("Destroys the last root-level view added to the canvas.")
      .Method("Clear", &UIManager::Clear)
      .Parameters("order")
      .Method("Hide", &UIManager::Hide)
      .Parameters("order")
      .Note("Hides the canvas's root-level views; their children keep their state.")
      .Method("RemoveContext", Pick<const GameObject&>(&UIManager::RemoveContext))
      .Parameters("view")
      .Note("Removes the view of that root object, if it has a context; its destruction at the frame's end caches it.")
      .Method("RemoveContext", Pick<SharedContext>(&UIManager::RemoveContext))
      .Parameters("context")
      .Note("Takes it off the canvas of its order; it is cached as its view is destroyed, and dropped if it has none.")
      .Method("RemoveContext", Pick<int, SharedContext>(&UIManager::RemoveContext))
      .Parameters("order", "context")
      .Note("Takes it off that canvas and caches it at once, unless IsRemove is set.")
      .Method("isExsitCache", &UIManager::isExsitCache)
      .Parameters("path")
      .Note("Whether the cache has ever held that path, also once its contexts have been taken again.");
}
OSTRADA_REGISTER(UIManager);
OSTRADA_REGISTER_DELEGATE("UIView.UIRootOnComplete", UIManager::UIRootOnComplete);

void Describe(TypeBuilder<UIRoot>& type) {
  type.About("Placed in a scene, it publishes its camera, through which other parts convert screen points.")
      .Base<Behaviour>()
      .StaticProperty("Instance", UIRoot::Instance)
      .Note("The one created last; nil when there is none.")
      .Field("m_ui_camera", &UIRoot::m_ui_camera)
      .Note("Set in the scene, its object is kept across scenes.");
}
OSTRADA_REGISTER(UIRoot);

}  // namespace ostrada
