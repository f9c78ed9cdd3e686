#pragma once

/// Whether the device has a network. Without one, every HTTP request and TCP connection fails at once, those to the
/// device itself included. Any thread.
namespace ostrada::Network {

bool IsReachable();
void SetReachable(bool reachable);

/// What a request or connection that was refused for lack of a network reports.
inline constexpr char kUnreachable[] = "The network is unreachable";

}  // namespace ostrada::Network
