#include <future>
#include <sstream>

#include <sys/socket.h>
#include <unistd.h>

#include "framework/core/facade.h"
#include "framework/lifecycle/commands.h"
#include "platform/files.h"
#include "platform/hash.h"
#include "platform/settings.h"
#include "services/socket/byte_buffer.h"
#include "services/socket/network_manager.h"
#include "support/loopback_listener.h"
#include "support/service_test.h"

namespace ostrada {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

TEST(ByteBuffer, WritesTheWireEncodingsAndReadsThemBack) {
  ByteBuffer out;
  out.WriteByte(0x1FF);
  out.WriteShort(0xFFFE);
  out.WriteInt(1);
  out.WriteLong(-2);
  out.WriteFloat(1);
  out.WriteDouble(-2);
  out.WriteString("");
  out.WriteString("车");
  out.WriteBytes({7});
  EXPECT_EQ(ToHex(out.ToBytes()), "fffeff01000000feffffffffffffff3f800000c00000000000000000000300e8bda60100000007");

  ByteBuffer in(out.ToBytes());
  EXPECT_EQ(in.ReadByte(), 255);
  EXPECT_EQ(in.ReadShort(), -2);
  EXPECT_EQ(in.ReadInt(), 1);
  EXPECT_EQ(in.ReadLong(), -2);
  EXPECT_EQ(in.ReadFloat(), 1);
  EXPECT_EQ(in.ReadDouble(), -2);
  EXPECT_EQ(in.ReadString(), "");
  EXPECT_EQ(in.ReadString(), "车");
  EXPECT_EQ(in.ReadBytes(), Bytes{7});
  EXPECT_THROW(in.ReadByte(), Error);
}

TEST(ByteBuffer, TrustsNoCountAndWrapsNoLength) {
  EXPECT_THROW(ByteBuffer({0xFF, 0xFF, 0xFF, 0xFF, 1}).ReadBytes(), Error);
  EXPECT_THROW(ByteBuffer({2, 0, 0, 0, 1}).ReadBuffer(), Error);
  EXPECT_THROW(ByteBuffer({2, 0, 1}).ReadString(), Error);

  ByteBuffer buffer;
  EXPECT_THROW(buffer.WriteString(std::string(65'536, 'x')), Error);
  buffer.WriteString(std::string(65'535, 'x'));
  EXPECT_EQ(buffer.ReadString().size(), 65'535u);
  buffer.Close();
  EXPECT_THROW(buffer.WriteInt(1), Error);
}

/// The server's end, byte by byte.
class Peer {
 public:
  ~Peer() { Close(); }

  void Accept() {
    Close();
    connection_ = listener_.Accept();
  }
  void Send(std::string_view bytes) const { send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  std::string Receive(std::size_t count) const {
    std::string bytes(count, 0);
    bytes.resize(std::max<ssize_t>(recv(connection_, bytes.data(), count, MSG_WAITALL), 0));
    return bytes;
  }
  void Close() { close(std::exchange(connection_, -1)); }
  void Shutdown() const { shutdown(connection_, SHUT_RDWR); }
  void Reset() {
    const linger at_once{.l_onoff = 1};
    setsockopt(connection_, SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once);
    Close();
  }
  void StopListening() { listener_.StopListening(); }
  int Port() const { return listener_.Port(); }

 private:
  LoopbackListener listener_;
  int connection_ = -1;
};

class SocketTest : public ServiceTest {
 protected:
  SocketTest() {
    AppFacade::Instance().RegisterCommand(NotiConst::DISPATCH_MESSAGE, kTypeOf<SocketCommand>);
    Lua(fmt::format("Tessaly.AppConst.SocketPort = {}", peer.Port()));
    Lua(R"(Tessaly.AppConst.SocketAddress = "127.0.0.1"
           Network = {}
           function Network.OnSocket(code, buffer)
             local event = tostring(code)
             while pcall(function() event = event .. ":" .. buffer:ReadShort() end) do end
             note(event)
           end
           function send(bytes)
             net:SendMessage(Tessaly.ByteBuffer.New(Engine.Bytes.New(bytes)))
           end
           net = Engine.GameObject.New("net"):AddComponent(Tessaly.NetworkManager))");
  }

  void Connect() {
    Lua("net:SendConnect()");
    peer.Accept();
    ASSERT_EQ(AwaitNotes(1), "101");
  }

  bool AwaitLog(std::string_view text) {
    return Eventually([&] { return Logged(text) > 0; });
  }

  Peer peer;
};

TEST_F(SocketTest, FramesReachTheScriptsWholeHoweverTheBytesWereCut) {
  Connect();
  // Each piece ends inside a frame: after its length, in its body, in its length.
  peer.Send("\2\0\1\0\4\0\2\0\7\0\4\0"s);
  EXPECT_EQ(AwaitNotes(2), "1 2:7");
  peer.Send("\3\0\x08\0\4\0\4\0\x09"s);
  EXPECT_EQ(AwaitNotes(1), "3:8");
  peer.Send("\0\2"s);
  EXPECT_EQ(AwaitNotes(1), "4:9");
  peer.Send("\0\xFF\xFF"s);
  EXPECT_EQ(AwaitNotes(1), "-1");

  Lua("function Network.OnSocket(code, buffer) note(#buffer:ReadBuffer()) end");
  peer.Send("\xFF\xFF\5\0\xF9\xFF\0\0"s + std::string(65'529, 'x'));
  EXPECT_EQ(AwaitNotes(1), "65529");
}

TEST_F(SocketTest, FramesLeaveInOrderAlsoWhenThePeerFallsBehind) {
  Connect();
  EXPECT_THROW(Lua("send(string.rep('x', 65536))"), Error);
  Lua("for i = 0, 255 do send(string.rep(string.char(i), 65535)) send('!') end");
  for (int i = 0; i < 256; ++i) {
    ASSERT_TRUE(peer.Receive(65'540) == "\xFF\xFF" + std::string(65'535, static_cast<char>(i)) + "\1\0!"s) << i;
  }

  Lua("send('bye') Engine.Object.Destroy(net)");
  RunFrames(1);
  EXPECT_EQ(peer.Receive(6), "\3\0bye"s) << "and then the connection is closed";
}

/// A server that sends as fast as it is taken. The scripts hear every frame, in order, and a frame hands them only so
/// many; meanwhile the client stops reading while much waits for them, so that the server is held back until the
/// scripts have taken nearly all of it. A client that read on would take the whole flood into memory at once.
TEST_F(SocketTest, AServerThatFloodsIsHeldBackAndEachFrameHandsOverABoundedShare) {
  constexpr int kFrames = 1 << 17;
  constexpr std::size_t kFrameSize = 1024;  // 128 MiB in all
  // What may be under way when the server has sent its last: what waits for the scripts, and what the connection's
  // buffers hold at both ends, at most as much as the system lets them grow to.
  const auto largest_buffer = [](const char* setting) {
    std::istringstream sizes(Files::ReadText(fmt::format("/proc/sys/net/ipv4/{}", setting)));
    std::size_t least, first, most;
    sizes >> least >> first >> most;
    return most;
  };
  const std::size_t under_way =
      Settings::Current().Limit("limits.socketQueued") + largest_buffer("tcp_rmem") + largest_buffer("tcp_wmem");
  ASSERT_LT(under_way, kFrames * kFrameSize / 2) << "the flood is too small to tell a client that reads on";
  Connect();
  Lua(R"(received = 0
         function Network.OnSocket(code, buffer)
           assert(code == received % 32768, "frame " .. code .. " came in place of " .. received % 32768)
           received = received + 1
         end)");
  std::atomic<int> received = 0, received_when_sent = -1;
  auto flooding = std::async(std::launch::async, [&] {
    for (int first = 0; first < kFrames; first += 1024) {
      std::string frames;
      for (int frame = first; frame < first + 1024; ++frame) {
        frames += "\xFE\x03"s + static_cast<char>(frame % 32768 & 0xFF) + static_cast<char>(frame % 32768 >> 8);
        frames.resize(frames.size() + kFrameSize - 4, 'x');
      }
      peer.Send(frames);
    }
    received_when_sent = received.load();
  });
  std::size_t most_in_a_frame = 0;
  const bool all_came = Eventually([&] {
    RunFrames(1);
    const int now = Lua<int>("return received");
    most_in_a_frame = std::max<std::size_t>(most_in_a_frame, now - received.exchange(now));
    return received == kFrames;
  });
  if (!all_came) peer.Shutdown();  // so that the server's send, which nobody reads, ends
  flooding.get();
  ASSERT_TRUE(all_came) << received;
  EXPECT_EQ(TakeUncaught(), std::vector<std::string>{});
  EXPECT_LE(most_in_a_frame, NetworkManager::kMostEventsPerFrame);
  EXPECT_GE(received_when_sent * kFrameSize, kFrames * kFrameSize - under_way);
}

/// A buffer that a script queues is still the script's: what it does to it afterwards changes nothing of what the queue
/// counts, so the connection is read on once the events are handed over. Each buffer is larger than all that may wait.
TEST_F(SocketTest, WhatAScriptDoesToABufferItQueuedLeavesTheConnectionReadOn) {
  SetGlobal("larger_than_may_wait", Settings::Current().Limit("limits.socketQueued") + 1);
  Lua("function Network.OnSocket(code) note(code) end");
  for (const std::string_view change :
       {"buffer:Close()", "buffer:WriteBytes(Engine.Bytes.New(string.rep('x', larger_than_may_wait)))"}) {
    Connect();
    Lua(fmt::format(R"(local buffer = Tessaly.ByteBuffer.New(Engine.Bytes.New(string.rep('x', larger_than_may_wait)))
                       Tessaly.NetworkManager.AddEvent(7, buffer)
                       {})",
                    change));
    ASSERT_EQ(AwaitNotes(1), "7") << change;
    peer.Send("\2\0\1\0"s);
    ASSERT_EQ(AwaitNotes(1), "1") << change;
    peer.Send("\2\0\2\0"s);  // in a read of its own, once the first has been handed over
    ASSERT_EQ(AwaitNotes(1), "2") << change;
  }
}

/// What has arrived reaches the scripts in frames of so many events or so many bytes, whichever comes first; the
/// event that reaches the share of bytes is the last of its frame.
TEST_F(SocketTest, AFrameHandsOverSoManyEventsOrSoManyBytesAndTheNextTheRest) {
  struct Case {
    std::size_t events, bytes_each, in_first_frame;
  };
  constexpr std::size_t kEvents = NetworkManager::kMostEventsPerFrame, kBytes = NetworkManager::kMostBytesPerFrame;
  Lua("heard = 0 function Network.OnSocket() heard = heard + 1 end");
  const auto heard_in_a_frame = [&] {
    RunFrames(1);
    return static_cast<std::size_t>(Lua<int>("local count = heard heard = 0 return count"));
  };
  for (const auto [events, bytes_each, in_first_frame] :
       {Case{kEvents + 1, 0, kEvents}, Case{3, kBytes / 2, 2}, Case{3, kBytes / 2 - 1, 3}}) {
    Lua(fmt::format(R"(for code = 1, {} do
                         Tessaly.NetworkManager.AddEvent(code, Tessaly.ByteBuffer.New(Engine.Bytes.New(string.rep('x', {}))))
                       end)",
                    events, bytes_each));
    EXPECT_EQ(heard_in_a_frame(), in_first_frame) << events << " of " << bytes_each;
    EXPECT_EQ(heard_in_a_frame(), events - in_first_frame) << events << " of " << bytes_each;
  }
}

TEST_F(SocketTest, AnEndIsReportedWithItsCodeAndANewConnectionStartsClean) {
  Connect();
  peer.Send("\x09\0half"s);
  peer.Close();
  EXPECT_EQ(AwaitNotes(1), "103:103");

  Connect();
  peer.Send("\2\0\1\0"s);
  EXPECT_EQ(AwaitNotes(1), "1");
  peer.Reset();
  EXPECT_EQ(AwaitNotes(1), "102:102");

  Connect();
  peer.Send("\2\0\1\0\1\0x"s);  // the second body is too short for a code
  EXPECT_EQ(AwaitNotes(2), "1 102:102");
}

TEST_F(SocketTest, AScriptErrorOnOneEventLosesNoOther) {
  Lua(R"(function Network.OnSocket(code) assert(code ~= 1, "broken handler") note(code) end
         for code = 1, 2 do Tessaly.NetworkManager.AddEvent(code, Tessaly.ByteBuffer.New()) end)");
  RunFrames(1);
  EXPECT_EQ(TakeNotes(), "2");
  EXPECT_THAT(TakeUncaught(), testing::ElementsAre(HasSubstr("broken handler")));
}

TEST_F(SocketTest, TheHelperFindsClassesAndRegisteredManagersAndPassesDataOn) {
  Lua("assert(Tessaly.LuaHelper.GetNetManager() == nil and Tessaly.LuaHelper.GetSoundManager() == nil)");
  AppFacade::Instance().AddManager(ManagerName::Network, Lua<Ref<Object>>("return net"));
  Lua(R"(local helper = Tessaly.LuaHelper
         assert(helper.GetNetManager() == net)
         assert(helper.GetType("Tessaly.NetworkManager") == Tessaly.NetworkManager and helper.GetType("None") == nil)
         helper.OnCallLuaFunc("a\0b", function(bytes) note(#bytes) end)
         helper.OnJsonCallFunc("货车", note)
         helper.OnJsonCallFunc("{}", nil)
         function Network.Sum(a, b) note(a + b) end
         net:CallMethod("Sum", 1, 4))");
  EXPECT_EQ(TakeNotes(), "3 货车 5");
  EXPECT_EQ(Logged("OnJsonCallback data:>>货车 lenght:>>2"), 1);
}

TEST_F(SocketTest, WithoutAConnectionThereIsOnlyTheLog) {
  peer.StopListening();
  Lua("net:SendConnect()");
  EXPECT_TRUE(AwaitLog("refused"));
  Lua("send('lost')");
  EXPECT_THAT(LogText(), HasSubstr("client.connected----->>false"));
  Lua("Tessaly.AppConst.SocketAddress = '' net:SendConnect()");
  EXPECT_TRUE(AwaitLog("host invalid"));
  RunFrames(1);
  EXPECT_EQ(TakeNotes(), "");
}

}  // namespace
}  // namespace ostrada
