#pragma once

#include <memory>
#include <string>

#include "framework/core/base.h"
#include "services/socket/socket_client.h"

namespace ostrada {

/// The scripts' socket to the game server; a script that wants it adds this component. Every frame it sends what has
/// arrived as "DispatchMessage", which reaches `Network.OnSocket`. Events that no manager has sent on wait for the
/// next.
class NetworkManager : public Manager {
 public:
  /// What one frame hands the scripts at most, of what has arrived: enough for a server that sends much in small frames
  /// to be heard at once, and little enough to leave the frame short. The rest waits for the next.
  static constexpr std::size_t kMostEventsPerFrame = 1024;
  static constexpr std::size_t kMostBytesPerFrame = std::size_t{1} << 20;
  /// About what an event's buffer and its place in the queue take besides its bytes, as `limits.socketQueued` counts
  /// them.
  static constexpr std::size_t kOverheadPerEvent = 64;

  /// Any thread.
  static void AddEvent(int code, std::shared_ptr<ByteBuffer> buffer);

  void Update() override;
  void OnDestroy() override;

  /// These call the scripts' module "Network".
  void OnInit() { CallMethod("Start", {}); }
  void Unload() { CallMethod("Unload", {}); }
  void CallMethod(const std::string& func, const Arguments& arguments);

  /// To the address and port that the scripts have put into `AppConst`.
  void SendConnect();

  /// Sends the buffer's bytes as one frame, and closes the buffer.
  void SendMessage(ByteBuffer& buffer);

 private:
  SocketClient& Socket();

  std::unique_ptr<SocketClient> socket;
};

}  // namespace ostrada
