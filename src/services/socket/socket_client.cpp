/*
 * Cuts the byte stream of a TCP connection into frames, and puts the length in front of those it
 * sends. `SendConnect` ties the connection's callbacks to this object: received bytes gather in
 * `memStream`, and each complete frame goes to the sink with its code. The sink's answer goes back
 * to the connection as the result of `OnReceive`, and `ResumeReading` ends a pause.
 */
#include "services/socket/socket_client.h"

#include "framework/core/message.h"
#include "platform/log.h"

namespace ostrada {

void SocketClient::SendConnect(const std::string& host, int port) {
  Close();
  // The callbacks hold a bare `this`. `client` is the last member declared and so the first
  // destroyed, while the sink and `memStream` still exist.
  TcpConnection::Events events{
      .connected = [this] { sink_(Protocal::Connect, std::make_shared<ByteBuffer>()); },
      .received = std::bind_front(&SocketClient::OnReceive, this),
      .write_failed = [](const std::string& reason) { Log::Error("OnWrite--->>>{}", reason); },
      .ended = std::bind_front(&SocketClient::OnEnded, this),
  };
  client = std::make_unique<TcpConnection>(host, port, std::move(events));
}

void SocketClient::SendMessage(ByteView body) {
  Bytes frame;
  // Comes before the connection check, so a body that is too long raises even when nothing is
  // connected.
  AppendShortCounted(frame, body);
  if (!client || !client->IsConnected()) return Log::Error("client.connected----->>false");
  client->Send(std::move(frame));
}

void SocketClient::Close() {
  // The connection goes first, because its thread uses `memStream` while it exists.
  client.reset();
  memStream.clear();
}

void SocketClient::ResumeReading() {
  if (client) client->ResumeReading();
}

/// All frames that a read completes are queued, so that a pause holds at most one read besides what fills the sink.
bool SocketClient::OnReceive(ByteView bytes) {
  memStream.insert(memStream.end(), bytes.begin(), bytes.end());
  ByteReader reader(memStream);
  std::size_t consumed = 0;
  bool room = true;
  while (reader.Remaining() > sizeof(std::uint16_t)) {
    const std::size_t length = reader.Read<std::uint16_t>();
    // The rest of the frame has yet to arrive. `consumed` still points before the length just
    // read, so the next call reads it again. Of 04 00 65 00 01 02 03 00 AA, the first six bytes
    // are a frame with code 101, and the last three stay.
    if (length > reader.Remaining()) break;
    const ByteView body = reader.Take(length);
    auto buffer = std::make_shared<ByteBuffer>(Bytes(body.begin(), body.end()));
    // Moves the buffer's read position past the code, so that the receiver starts at the first
    // field. It needs a statement of its own, since the next line moves `buffer` away.
    const int code = buffer->ReadShort();  // a body too short for its code ends the connection
    // The sink stands first in the condition, so it gets the frame even after an earlier one found
    // no room.
    room = sink_(code, std::move(buffer)) && room;
    consumed = reader.Position();
  }
  memStream.erase(memStream.begin(), memStream.begin() + consumed);
  return room;
}

void SocketClient::OnEnded(TcpConnection::End end, const std::string& reason) {
  switch (end) {
    case TcpConnection::End::UnknownHost:
      return Log::Error("host invalid");
    case TcpConnection::End::ConnectFailed:
      return Log::Error("{}", reason);
    case TcpConnection::End::ClosedByPeer:
      return OnDisconnected(Protocal::Disconnect, "Disconnect", "bytesRead < 1");
    case TcpConnection::End::Broken:
      return OnDisconnected(Protocal::Exception, "Exception", reason);
  }
}

void SocketClient::OnDisconnected(int code, std::string_view kind, std::string_view reason) {
  // This body holds the code unread, whereas a received frame's code has already been read.
  auto buffer = std::make_shared<ByteBuffer>();
  buffer->WriteShort(code);
  sink_(code, std::move(buffer));
  Log::Error("Connection was closed by the server:>{} Distype:>{}", reason, kind);
}

}  // namespace ostrada
