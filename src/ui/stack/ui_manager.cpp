#include "ui/stack/ui_manager.h"

#include <map>

#include "asset_bundles/asset_bundle_manager.h"
#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

constexpr const char* kRootPath = "Assets/Prafeb/UI/UIRoot2.prefab";
constexpr float kUiFarPlane = 50;

struct Statics {
  Ref<UIManager> m_instance;
  bool IsInstance = false;
  std::map<std::string, ContextList> dictContext;
  Ref<UIRoot> root;
};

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
  statics.IsInstance = true;
  statics.m_instance = NewPersistent<UIManager>("UIManager");
  statics.m_instance->UICamera();
  Log::Info("生成UIManager");
  return statics.m_instance;
}

bool UIManager::IsInstance() { return Singleton<Statics>().IsInstance; }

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
    if (!self || !root) return;
    self->RootPrefab = root;
    if (complete) complete();
  });
}

std::shared_ptr<RootContext> UIManager::GetCanvas(int order) {
  if (const auto* known = dictCanvas.Find(order)) return *known;
  if (const auto* known = dictCacheCanvas.Find(order)) return *known;
  if (!RootPrefab) throw Error("there can be no canvas {} before LoadRoot has loaded {}", order, kRootPath);

  const Ref<GameObject> object = Instantiate(*RootPrefab);
  const Ref<Canvas> canvas = object->GetComponent<Canvas>();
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
  return dictCacheCanvas[order] = std::make_shared<RootContext>(canvas);
}

std::shared_ptr<RootContext> UIManager::RequireCanvas(int order) {
  if (auto canvas = GetCanvas(order)) return canvas;
  throw Error("there can be no canvas {}: the template {} has no Canvas", order, RootPrefab->Name());
}

std::shared_ptr<Context> UIManager::AddContext(int order, const std::string& path, ContextLoadedCallBack call,
                                               bool is_show) {
  const std::shared_ptr<RootContext> canvas = RequireCanvas(order);
  const std::shared_ptr<Context> context = CreateContext(order, path, std::move(call), is_show);
  canvas->Add(context);
  return context;
}

std::shared_ptr<Context> UIManager::CreateContext(int order, const std::string& path, ContextLoadedCallBack call,
                                                  bool is_show) {
  const Ref<Canvas> canvas = Instance()->RequireCanvas(order)->canvas;
  auto& cache = Singleton<Statics>().dictContext;
  std::shared_ptr<Context> context = cache.contains(path) ? cache[path].TakeLast() : nullptr;
  if (context) {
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

std::shared_ptr<Context> UIManager::GetExsitContext(int order, std::string_view path) {
  return RequireCanvas(order)->GetExsitContext(path);
}

void UIManager::RemoveContext(const GameObject& view) {
  const Ref<UIContext> tie = view.GetComponent<UIContext>();
  if (tie && tie->StandsForContext()) RemoveContext(tie->context());
}

void UIManager::RemoveContext(int order, const std::shared_ptr<Context>& context) {
  TakeOff(order, context);
  if (context->IsRemove) return;
  ContextList& stack = Singleton<Statics>().dictContext[context->path];
  if (stack.Holds(*context)) return;
  context->Destroy();  // It may have been on another canvas, or on none.
  stack.Append(context);
}

void UIManager::TakeOff(int order, std::shared_ptr<Context> context) {
  if (CurrentContext == context) CurrentContext = nullptr;
  RequireCanvas(order)->Remove(context);
}

bool UIManager::isExsitCache(const std::string& path) const { return Singleton<Statics>().dictContext.contains(path); }

void UIManager::Update() {
  for (const auto& [order, canvas] : dictCacheCanvas) dictCanvas[order] = canvas;
  dictCacheCanvas.clear();
  for (const auto& [order, canvas] : dictCanvas) {
    const std::shared_ptr<Context> next = canvas->LoadContext();
    if (!next) continue;
    CurrentContext = next;
    Guard([&] { next->Load(); });
  }
}

void UIManager::OnDestroy() {
  Statics& statics = Singleton<Statics>();
  statics.m_instance = nullptr;
  for (const auto& [path, stack] : statics.dictContext) {
    for (const auto& context : stack.Items()) context->Dispose();
  }
  statics.dictContext.clear();
  for (const auto& [order, canvas] : dictCanvas) Destroy(canvas->canvas);
  dictCanvas.clear();
  dictCacheCanvas.clear();
  Log::Info("UIManager OnDestroy");
}

Ref<UIRoot> UIRoot::Instance() { return Singleton<Statics>().root; }

void UIRoot::Awake() {
  Singleton<Statics>().root = this;
  if (m_ui_camera) m_ui_camera->Owner().KeepAcrossScenes();
}

void Describe(TypeBuilder<UIManager>& type) {
  using SharedContext = const std::shared_ptr<Context>&;
  type.Base<Behaviour>()
      .StaticProperty("Instance", UIManager::Instance)
      .StaticProperty("IsInstance", UIManager::IsInstance)
      .StaticProperty("m_instance", [] { return Singleton<Statics>().m_instance; })
      .StaticProperty("dictContext", CachedContexts)
      .ReadOnly("dictCanvas", &UIManager::VisitedCanvases)
      .ReadOnly("dictCacheCanvas", &UIManager::NewCanvases)
      .Property("RootPrefab", &UIManager::RootPrefab)
      .Property("CurrentContext", &UIManager::CurrentContext)
      .Property("OnComplete", &UIManager::OnComplete)
      .ReadOnly("UICamera", &UIManager::UICamera)
      .ReadOnly("m_ui_camera", &UIManager::UICamera)
      .Method("LoadRoot", &UIManager::LoadRoot, Defaults(nullptr))
      .Method("GetCanvas", &UIManager::GetCanvas)
      .Method("AddContext", &UIManager::AddContext)
      .StaticMethod("CreateContext", UIManager::CreateContext)
      .StaticMethod("CreateContext",
                    [](int order, const std::string& path, ContextLoadedCallBack call, const Ref<Canvas>&) {
                      return UIManager::CreateContext(order, path, std::move(call), false);
                    })
      .Method("IsExsit", &UIManager::IsExsit)
      .Method("GetExsitContext", &UIManager::GetExsitContext)
      .Method("ClearButLast", &UIManager::ClearButLast)
      .Method("Pop", &UIManager::Pop)
      .Method("Clear", &UIManager::Clear)
      .Method("Hide", &UIManager::Hide)
      .Method("RemoveContext", Pick<const GameObject&>(&UIManager::RemoveContext))
      .Method("RemoveContext", Pick<SharedContext>(&UIManager::RemoveContext))
      .Method("RemoveContext", Pick<int, SharedContext>(&UIManager::RemoveContext))
      .Method("isExsitCache", &UIManager::isExsitCache);
}
OSTRADA_REGISTER(UIManager);
OSTRADA_REGISTER_DELEGATE("UIView.UIRootOnComplete", UIManager::UIRootOnComplete);

void Describe(TypeBuilder<UIRoot>& type) {
  type.Base<Behaviour>().StaticProperty("Instance", UIRoot::Instance).Field("m_ui_camera", &UIRoot::m_ui_camera);
}
OSTRADA_REGISTER(UIRoot);

}  // namespace ostrada
