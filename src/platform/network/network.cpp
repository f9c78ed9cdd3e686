/*
 * Holds one flag for the whole process, atomic since any thread may use it.
 */
#include "platform/network.h"

#include <atomic>

namespace ostrada::Network {
namespace {

std::atomic<bool> is_reachable = true;

}  // namespace

bool IsReachable() { return is_reachable; }

void SetReachable(bool reachable) { is_reachable = reachable; }

}  // namespace ostrada::Network
