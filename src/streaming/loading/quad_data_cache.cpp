/*
 * Collects show and hide requests for streamed objects until the streaming root takes them in a
 * pass. The objects' own OnShow and OnHide fill the two lists, and Take hands over a whole list
 * and leaves it empty. One mutex guards both lists, while hide_was_last on the object records
 * which kind of request came last, since an object may be on both.
 */
#include "streaming/loading/quad_data_cache.h"

#include "platform/describe.h"
#include "platform/singleton.h"
#include "streaming/loading/test_scene_object.h"

namespace ostrada {

std::shared_ptr<QuadDataCache> QuadDataCache::GetInstance() { return SharedSingleton<QuadDataCache>(); }

void QuadDataCache::Clean() {
  // The objects keep their hide_was_last; the next Add or AddHide sets it anew.
  const std::scoped_lock lock(m_lock);
  m_objects.clear();
  m_hide_objects.clear();
}

void QuadDataCache::Add(const Item& item) {
  const std::scoped_lock lock(m_lock);
  m_objects.insert(item);
  // A hide still queued stays queued. The pass then hides the object first and, finding the flag
  // false, shows it again.
  item->hide_was_last = false;
}

void QuadDataCache::AddHide(const Item& item) {
  const std::scoped_lock lock(m_lock);
  m_hide_objects.insert(item);
  // A queued show is not taken off its list; QuadTreeMonoBehaviour::Show drops it on seeing this
  // flag.
  item->hide_was_last = true;
}

void QuadDataCache::Remove(const Item& item) {
  const std::scoped_lock lock(m_lock);
  m_objects.erase(item);
}

void QuadDataCache::RemoveHide(const Item& item) {
  const std::scoped_lock lock(m_lock);
  // The flag is cleared only when a hide was really withdrawn. Once a pass has taken the hide, the
  // flag stays true, so a bundle still loading for the object is not shown.
  if (m_hide_objects.erase(item)) item->hide_was_last = false;
}

int QuadDataCache::Lenght() const {
  const std::scoped_lock lock(m_lock);
  return static_cast<int>(m_objects.size());
}

std::optional<std::vector<QuadDataCache::Item>> QuadDataCache::Take(OrderedSet<Item>& list) {
  const std::scoped_lock lock(m_lock);
  if (list.empty()) return std::nullopt;
  // The copy lets the caller work without the lock. Scripts called during a pass may queue
  // requests again, which would otherwise lock the same mutex twice; such requests wait for the
  // next pass.
  std::vector<Item> items(list.begin(), list.end());
  list.clear();
  return items;
}

void Describe(TypeBuilder<QuadDataCache>& type) {
  type.About(
          "The lists of streamed objects that wait to be shown and to be hidden, which the streaming root works off in each pass.")
      .Constructor<>()
      .Note("A cache of its own, which nothing else reads: the streaming root uses Instance.")
      .StaticMethod("GetInstance", &QuadDataCache::GetInstance)
      .Note("The same as Instance.")
      .StaticProperty("Instance", &QuadDataCache::GetInstance)
      .Note("The application's cache, made on first use.")
      .ReadOnly("Lenght", &QuadDataCache::Lenght)
      .Note("How many objects wait to be shown.")
      .Method("Clean", &QuadDataCache::Clean)
      .Note("Empties both lists.")
      .Method("Add", &QuadDataCache::Add)
      .Parameters("item")
      .Note("Queues the object to be shown, once. Of Add and AddHide, the later request wins.")
      .Method("AddHide", &QuadDataCache::AddHide)
      .Parameters("item")
      .Note("Queues the object to be hidden, once; a show still queued or loading for it then does not happen.")
      .Method("Remove", &QuadDataCache::Remove)
      .Parameters("item")
      .Note("Takes it off the show list.")
      .Method("RemoveHide", &QuadDataCache::RemoveHide)
      .Parameters("item")
      .Note("Takes it off the hide list.")
      .Method("Cache", &QuadDataCache::Cache)
      .Note("Empties the show list and returns what it held; nil when it was empty.")
      .Method("CacheHide", &QuadDataCache::CacheHide)
      .Note("Empties the hide list and returns what it held; nil when it was empty.");
}
OSTRADA_REGISTER(QuadDataCache);

}  // namespace ostrada
