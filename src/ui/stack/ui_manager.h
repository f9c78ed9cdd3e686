#pragma once

#include "platform/ordered_map.h"
#include "ui/stack/root_context.h"

namespace ostrada {

/// The sorting orders of the canvases that native code opens views on.
struct CanvasOrder {
  static constexpr int kLoading = 1;
  static constexpr int kDialog = 2;
  static constexpr int kWaiting = 200;
  static constexpr int kAdvert = 1000;
};

/// Opens views by asset path on layered canvases, one load at a time on each, and caches the contexts of removed views
/// with their bundles. Whatever takes an `order` makes that canvas if need be, which is an error before `LoadRoot` has
/// completed. Main thread.
class UIManager : public Behaviour {
 public:
  using UIRootOnComplete = std::function<void()>;
  using Canvases = OrderedMap<int, std::shared_ptr<RootContext>>;

  /// Made on first use; null for good once it has been destroyed.
  static Ref<UIManager> Instance();
  static bool IsInstance();

  Ref<GameObject> RootPrefab;               ///< The template of the canvases.
  std::shared_ptr<Context> CurrentContext;  ///< The last one that was told to load.
  UIRootOnComplete OnComplete;              ///< For the scripts to keep a function in; nothing here calls it.

  /// It draws the layer "UI" over what earlier cameras drew.
  Ref<Camera> UICamera();

  /// Loads the canvas template. If that is missing, `complete` is not called.
  void LoadRoot(UIRootOnComplete complete);

  /// Null when the template has no canvas.
  std::shared_ptr<RootContext> GetCanvas(int order);

  /// The view loads from the next frame update on; `call` gets its node.
  std::shared_ptr<Context> AddContext(int order, const std::string& path, ContextLoadedCallBack call, bool is_show);

  /// The context that was cached last for that path, or a new one. It is on no canvas yet.
  static std::shared_ptr<Context> CreateContext(int order, const std::string& path, ContextLoadedCallBack call,
                                                bool is_show);

  bool IsExsit(int order, std::string_view path) { return RequireCanvas(order)->IsExsit(path); }
  std::shared_ptr<Context> GetExsitContext(int order, std::string_view path);
  void ClearButLast(int order) { RequireCanvas(order)->ClearButLast(); }
  void Pop(int order) { RequireCanvas(order)->Pop(); }
  void Clear(int order) { RequireCanvas(order)->Clear(); }
  void Hide(int order) { RequireCanvas(order)->Hide(); }

  // These two leave the caching to the view's destruction.
  void RemoveContext(const GameObject& view);
  void RemoveContext(const std::shared_ptr<Context>& context) { TakeOff(context->order, context); }
  /// Also caches the context, unless it is marked `IsRemove`.
  void RemoveContext(int order, const std::shared_ptr<Context>& context);

  /// Whether the cache has ever held that path.
  bool isExsitCache(const std::string& path) const;

  const Canvases& VisitedCanvases() const { return dictCanvas; }
  const Canvases& NewCanvases() const { return dictCacheCanvas; }

  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<RootContext> RequireCanvas(int order);
  void TakeOff(int order, std::shared_ptr<Context> context);

  Ref<Camera> m_ui_camera;
  Canvases dictCanvas;
  Canvases dictCacheCanvas;  ///< Made since the last frame update: they must not disturb its walk of the others.
};

/// Placed in a scene, it publishes a camera for others to convert screen points with.
class UIRoot : public Behaviour {
 public:
  /// The one created last; null when there is none.
  static Ref<UIRoot> Instance();

  Ref<Camera> m_ui_camera;

  void Awake() override;
};

}  // namespace ostrada
