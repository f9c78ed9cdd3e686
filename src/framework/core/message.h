#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace ostrada {

class IMessage {
 public:
  virtual ~IMessage() = default;

  virtual const std::string& Name() const = 0;
  virtual const Value& Body() const = 0;
  virtual void SetBody(Value body) = 0;
  virtual const std::optional<std::string>& Type() const = 0;
  virtual void SetType(std::optional<std::string> type) = 0;
  virtual std::string ToString() const = 0;
};

/// What the facade carries from a sender to a command or to views.
class Message : public IMessage {
 public:
  explicit Message(std::string name, Value body = {}, std::optional<std::string> type = std::nullopt)
      : m_name(std::move(name)), m_type(std::move(type)), m_body(std::move(body)) {}

  const std::string& Name() const override { return m_name; }
  const Value& Body() const override { return m_body; }
  void SetBody(Value body) override { m_body = std::move(body); }
  const std::optional<std::string>& Type() const override { return m_type; }
  void SetType(std::optional<std::string> type) override { m_type = std::move(type); }
  std::string ToString() const override;

 private:
  std::string m_name;
  std::optional<std::string> m_type;
  Value m_body;
};

/// The names of the facade's messages.
struct NotiConst {
  static constexpr const char* START_UP = "StartUp";
  /// Its body is a list of two: a code, and the `ByteBuffer` that goes with it.
  static constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
  static constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
  static constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
  static constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
  static constexpr const char* UPDATE_PROGRESS = "UpdateProgress";
};

/// The codes that "DispatchMessage" carries for the events of the connection itself.
struct Protocal {
  static constexpr int Connect = 101;
  static constexpr int Exception = 102;
  static constexpr int Disconnect = 103;
};

/// The body of "UpdateMessage": how far a long operation has come.
struct ZipData {
  std::string body;
  float count = 0;
  int allCount = 0;
  bool finish = false;
};

}  // namespace ostrada
