#include "streaming/loading/quad_data_cache.h"

#include "platform/describe.h"
#include "platform/singleton.h"
#include "streaming/loading/test_scene_object.h"

namespace ostrada {

std::shared_ptr<QuadDataCache> QuadDataCache::GetInstance() { return SharedSingleton<QuadDataCache>(); }

void QuadDataCache::Clean() {
  const std::scoped_lock lock(m_lock);
  m_objects.clear();
  m_hide_objects.clear();
}

void QuadDataCache::Add(const Item& item) {
  const std::scoped_lock lock(m_lock);
  m_objects.insert(item);
  item->hide_was_last = false;
}

void QuadDataCache::AddHide(const Item& item) {
  const std::scoped_lock lock(m_lock);
  m_hide_objects.insert(item);
  item->hide_was_last = true;
}

void QuadDataCache::Remove(const Item& item) {
  const std::scoped_lock lock(m_lock);
  m_objects.erase(item);
}

void QuadDataCache::RemoveHide(const Item& item) {
  const std::scoped_lock lock(m_lock);
  if (m_hide_objects.erase(item)) item->hide_was_last = false;
}

int QuadDataCache::Lenght() const {
  const std::scoped_lock lock(m_lock);
  return static_cast<int>(m_objects.size());
}

std::optional<std::vector<QuadDataCache::Item>> QuadDataCache::Take(OrderedSet<Item>& list) {
  const std::scoped_lock lock(m_lock);
  if (list.empty()) return std::nullopt;
  std::vector<Item> items(list.begin(), list.end());
  list.clear();
  return items;
}

void Describe(TypeBuilder<QuadDataCache>& type) {
  type.Constructor<>()
      .StaticMethod("GetInstance", &QuadDataCache::GetInstance)
      .StaticProperty("Instance", &QuadDataCache::GetInstance)
      .ReadOnly("Lenght", &QuadDataCache::Lenght)
      .Method("Clean", &QuadDataCache::Clean)
      .Method("Add", &QuadDataCache::Add)
      .Method("AddHide", &QuadDataCache::AddHide)
      .Method("Remove", &QuadDataCache::Remove)
      .Method("RemoveHide", &QuadDataCache::RemoveHide)
      .Method("Cache", &QuadDataCache::Cache)
      .Method("CacheHide", &QuadDataCache::CacheHide);
}
OSTRADA_REGISTER(QuadDataCache);

}  // namespace ostrada
