#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace ostrada {

struct StatData {
  std::string code;
  std::string alias;
  std::string eventId;
};

/// The built-in resource "Stat/StatConfig": the statistics events that are sent at all.
class Stat : public Object {
 public:
  std::vector<StatData> data;
};

/// Posts statistics events to the game server, without waiting or caring for the reply. Main thread.
class StatManager {
 public:
  StatManager();

  static std::shared_ptr<StatManager> Instance();

  /// The table's first entry with that code.
  std::optional<StatData> Get(std::string_view code) const;

  /// Sends nothing for a code that the table lacks. `adPlace` is the advert placement, 0 when there is none.
  void SendEvent(const std::string& code, int adPlace = 0) const;

 private:
  struct StatRequest {
    std::string mac;  ///< The analytics service's device identifier.
    std::string code;
    int adplace = 0;

    std::string ToJson() const;
  };

  Ref<Stat> table_;
  std::string mac_;
};

}  // namespace ostrada
