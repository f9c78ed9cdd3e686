#include "framework/core/message.h"

#include "platform/describe.h"

namespace ostrada {

std::string Message::ToString() const {
  return fmt::format("Notification Name: {}\nBody:{}\nType:{}", m_name, m_body.ToString(), m_type.value_or("null"));
}

void Describe(TypeBuilder<IMessage>& type) {
  type.ReadOnly("Name", &IMessage::Name)
      .Property("Body", &IMessage::Body, &IMessage::SetBody)
      .Property("Type", &IMessage::Type, &IMessage::SetType)
      .Method("ToString", &IMessage::ToString);
}
OSTRADA_REGISTER(IMessage);

void Describe(TypeBuilder<Message>& type) {
  type.Base<IMessage>().Constructor<std::string, Value, std::optional<std::string>>(Defaults(nullptr, nullptr));
}
OSTRADA_REGISTER(Message);

void Describe(TypeBuilder<ZipData>& type) {
  type.Constructor<>()
      .Field("body", &ZipData::body)
      .Field("count", &ZipData::count)
      .Field("allCount", &ZipData::allCount)
      .Field("finish", &ZipData::finish)
      .Method("ToString", [](const ZipData& self) { return self.body; });
}
OSTRADA_REGISTER(ZipData);

}  // namespace ostrada
