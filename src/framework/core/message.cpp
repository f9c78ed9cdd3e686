/*
 * Formats a facade message as text and describes the message types to scripts: the interface, the
 * concrete message, and the progress record sent as a body.
 */
#include "framework/core/message.h"

#include "platform/describe.h"

namespace ostrada {

// A message without a type prints "null" there, so that text doesn't tell a missing type from one
// that is literally "null".
std::string Message::ToString() const {
  return fmt::format("Notification Name: {}\nBody:{}\nType:{}", m_name, m_body.ToString(), m_type.value_or("null"));
}

void Describe(TypeBuilder<IMessage>& type) {
  type.About("What a facade message carries to a command or to the views that subscribed to its name.")
      .ReadOnly("Name", &IMessage::Name)
      .Property("Body", &IMessage::Body, &IMessage::SetBody)
      .Property("Type", &IMessage::Type, &IMessage::SetType)
      .Note("A free tag, nil in every message that the game sends.")
      .Method("ToString", &IMessage::ToString);
}
OSTRADA_REGISTER(IMessage);

// The two defaults fill the last two parameters, so a script may give the name alone and leave
// body and type unset.
void Describe(TypeBuilder<Message>& type) {
  type.About("A facade message, as a view's OnMessage receives it.")
      .Base<IMessage>()
      .Constructor<std::string, Value, std::optional<std::string>>(Defaults(nullptr, nullptr))
      .Parameters("name", "body", "type");
}
OSTRADA_REGISTER(Message);

// The fields are described as plain data: nothing ties count to allCount or sets finish when they
// meet, so the sender must keep them consistent.
void Describe(TypeBuilder<ZipData>& type) {
  type.About("The body of the facade message \"UpdateMessage\": a line to show, and how far a long operation has come.")
      .Constructor<>()
      .Field("body", &ZipData::body)
      .Field("count", &ZipData::count)
      .Note("Out of allCount: the package download sends its percent, 0 to 100, with allCount 100.")
      .Field("allCount", &ZipData::allCount)
      .Field("finish", &ZipData::finish)
      .Note("The package download always sends false.")
      .Method("ToString", [](const ZipData& self) { return self.body; })
      .Note("Gives body.");
}
OSTRADA_REGISTER(ZipData);

}  // namespace ostrada
