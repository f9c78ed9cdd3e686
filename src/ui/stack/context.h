#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "asset_bundles/asset_bundle_info.h"
#include "platform/ui/canvas.h"
#include "platform/value.h"

namespace ostrada {

class Context;

enum class ContextState { None = -1, Ready = 1, Loading = 2, Loaded = 3 };
enum class ContextOpenState { None = -1, Close = 1, Open = 2, Hide = 3 };

/// Gets the root node of the view.
using ContextLoadedCallBack = std::function<void(Ref<Transform>)>;

/// Contexts in the order they were added: a canvas's, a parent's, or a stack of the cache. A context is in at most one
/// list, so entering one takes it out of the last.
class ContextList {
 public:
  using Item = std::shared_ptr<Context>;

  explicit ContextList(Context* owner = nullptr) : owner_(owner) {}
  ContextList(const ContextList&) = delete;
  ContextList& operator=(const ContextList&) = delete;
  ~ContextList() { Clear(); }

  const std::vector<Item>& Items() const { return items_; }
  bool Holds(const Context& context) const;

  void Append(Item context);
  /// Null when it is empty.
  Item TakeLast();
  void Clear();

  /// Destroys the context and takes it out, whether it is here or anywhere below.
  bool Remove(const Item& context);
  /// The first context, here or below, that is not loaded; a parent comes before its children.
  Item FirstUnloaded() const;

 private:
  friend class Context;

  Context* owner_;  ///< The parent whose children these are, if they are.
  std::vector<Item> items_;
};

/// One view: what to load, where to show it, and how far that has come. It is shared by the list that it is in, its
/// view and scripts, and keeps its bundle until the last of them lets go. Main thread.
class Context : public std::enable_shared_from_this<Context> {
 public:
  Context(int order, std::string path, ContextLoadedCallBack call = nullptr)
      : Context(order, std::move(path), nullptr, std::move(call)) {}
  Context(int order, std::string path, Ref<Canvas> Root, ContextLoadedCallBack call)
      : order(order), path(std::move(path)), Root(std::move(Root)), OnComplete(std::move(call)) {}
  ~Context();

  int order;
  std::string path;
  Ref<Canvas> Root;
  bool IsRemove = false;  ///< Dropped when it is removed, instead of cached.
  ContextState State = ContextState::None;
  ContextOpenState OpenState = ContextOpenState::None;
  Ref<GameObject> Target;            ///< The view.
  ContextLoadedCallBack OnComplete;  ///< Runs once, when the view has been made.
  ContextLoadedCallBack OnShowCall;  ///< Runs once, when it shows.

  // For scripts to use as they like.
  std::vector<Value> param;
  std::string paramString;
  int paramInt = 0;
  float paramFloat = 0;

  Context* Parent() const { return list_ ? list_->owner_ : nullptr; }
  const std::vector<std::shared_ptr<Context>>& childs() const { return childs_.Items(); }

  /// The view's bundle, which is retained once while it is set.
  const std::shared_ptr<AssetBundleInfo>& ab() const { return ab_; }
  void SetAb(std::shared_ptr<AssetBundleInfo> bundle);

  /// A child's view is made after its parent's, beside it on the same canvas.
  void Add(const std::shared_ptr<Context>& child);
  bool Remove(const std::shared_ptr<Context>& child) { return childs_.Remove(child); }

  // These two look at this context and its direct children.
  bool IsExsit(std::string_view wanted) { return GetExsitContext(wanted) != nullptr; }
  std::shared_ptr<Context> GetExsitContext(std::string_view wanted);

  /// The context that is next to load: this one, one below it, or null.
  std::shared_ptr<Context> LoadContext();
  /// A load that fails leaves it `Loading` for good.
  void Load();

  void Show(ContextLoadedCallBack show_call = nullptr);
  void Close() { SetOpenState(ContextOpenState::Close); }
  void Hide() { SetOpenState(ContextOpenState::Hide); }

  /// Forgets the children, both states, and a load that is under way.
  void Reset();
  /// Destroys the children's views and its own, and resets. It keeps the bundle.
  void Destroy();
  /// Destroys the view, and lets go of the bundle.
  void Dispose();

  std::string ToString() const;

 private:
  friend class ContextList;
  friend class UIContext;

  void LeaveList();
  int Height() const;
  void OnBundle(std::shared_ptr<AssetBundleInfo> bundle);
  void HandlerLoaded();
  void SetOpenState(ContextOpenState state);
  void Refresh();

  ContextList childs_{this};
  ContextList* list_ = nullptr;
  std::shared_ptr<AssetBundleInfo> ab_;
  std::uint64_t resets_ = 0;    ///< Tells a load that nobody waits for it any more.
  std::uint64_t openings_ = 0;  ///< Entries into a list without a view. Tells an old view that it is outdated.
};

/// On the root object of every view. When the view is destroyed, by whatever means, this has its context removed and
/// cached. A view's own component may derive from it.
class UIContext : public Behaviour {
 public:
  const std::shared_ptr<Context>& context() const { return context_; }
  void SetContext(std::shared_ptr<Context> context);

  /// False without a context, and for a dying view whose context has been cached or opened again since.
  bool StandsForContext() const;

  void OnDestroy() override;

 private:
  std::shared_ptr<Context> context_;
  std::uint64_t openings_ = 0;  ///< The context's, when it got this view.
};

}  // namespace ostrada
