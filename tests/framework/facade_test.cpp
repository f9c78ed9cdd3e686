/*
 * Checks the facade that carries messages to commands and views, holds managers by name and starts
 * the application. A message goes to a command registered under its name and reaches the listening
 * views only if there is none. Managers live as components on an object called "GameManager",
 * which has to exist first. The views here write what they hear into a list owned by the test, so
 * both the receivers and their order can be compared.
 */
#include "framework/core/facade.h"

#include <gmock/gmock.h>

#include "framework/core/base.h"
#include "framework/lifecycle/app_view.h"
#include "framework/lifecycle/commands.h"
#include "platform/describe.h"
#include "support/game.h"

namespace ostrada {

// Exposes the registration calls to the test and notes each message as view name plus message
// name. The list must be set before the first message, since OnMessage uses the pointer unchecked.
struct ListeningView : View {
  void Listen(const std::vector<std::string>& names) { RegisterMessage(*this, names); }
  void Ignore(const std::vector<std::string>& names) { RemoveMessage(*this, names); }
  void OnMessage(IMessage& message) override { heard->push_back(Name() + " " + message.Name()); }

  std::vector<std::string>* heard = nullptr;
};

void Describe(TypeBuilder<ListeningView>& type) { type.Base<View>(); }
OSTRADA_REGISTER(ListeningView);

namespace {

using testing::ElementsAre;

TEST(Facade, AMessageGoesToItsCommandOrElseToTheLivingViewsThatListen) {
  Game game;
  std::vector<std::string> heard;
  const auto view = [&](const char* name) {
    const auto made = GameObject::New(name)->AddComponent<ListeningView>();
    made->heard = &heard;
    return made;
  };
  const auto send = [&](const char* name) {
    AppFacade::Instance().SendMessageCommand(name);
    // Returns what this message caused and empties the list, so each expectation sees one message
    // alone.
    return std::exchange(heard, {});
  };
  const auto first = view("first"), second = view("second");
  first->Listen({"A"});
  second->Listen({"A", "B"});
  // Names "A" a second time for the same view. The single Ignore below still has to remove it
  // completely, and "C", which was never registered, must do no harm.
  first->Listen({"A", "B"});
  EXPECT_THAT(send("B"), ElementsAre("first B", "second B"));
  first->Ignore({"A", "C"});
  EXPECT_THAT(send("A"), ElementsAre("second A"));

  // With a command in place the views no longer hear "B"; once it is removed they do again.
  AppFacade::Instance().RegisterCommand("B", kTypeOf<ControllerCommand>);
  EXPECT_THAT(send("B"), ElementsAre());
  AppFacade::Instance().RemoveCommand("B");
  // The destroyed view never unregistered itself, so the facade has to leave it out on its own.
  Destroy(second);
  game.RunFrames(1);
  EXPECT_THAT(send("B"), ElementsAre("first B"));
}

TEST(Facade, AManagerIsAddedOnceAndRemovedByName) {
  Game game;
  AppFacade& facade = AppFacade::Instance();
  // There is no object named "GameManager" yet, so there is nothing to add the component to.
  EXPECT_THROW(facade.AddManager<Manager>("One"), Error);
  const Ref<GameObject> holder = GameObject::New("GameManager");
  const Ref<Manager> manager = facade.AddManager<Manager>("One");
  // A second request under the same name returns the existing manager, and the holder still has
  // one component.
  EXPECT_TRUE(facade.AddManager<Manager>("One") == manager);
  EXPECT_EQ(holder->GetComponents<Manager>().size(), 1u);
  facade.RemoveManager("One");
  game.RunFrames(1);
  EXPECT_FALSE(manager || facade.GetManager<Manager>("One"));
}

TEST(Facade, StartUpRunsOnceAndWiresTheStatusViewAndTheSocketCommand) {
  Game game;
  GameObject::New("GameManager");
  const Ref<GameObject> generator = GameObject::New("GlobalGenerator");
  AppFacade& facade = AppFacade::Instance();
  facade.StartUp();
  // The repeated start must add no second AppView, which would handle each status message twice.
  facade.StartUp();
  ASSERT_EQ(generator->GetComponents<AppView>().size(), 1u);

  facade.SendMessageCommand(NotiConst::UPDATE_PROGRESS, Value::Of("12.00 kb/s"));
  EXPECT_EQ(generator->GetComponent<AppView>()->message, "12.00 kb/s");
  // A message without a body clears the text instead of keeping the last one.
  facade.SendMessageCommand(NotiConst::UPDATE_DOWNLOAD);
  EXPECT_EQ(generator->GetComponent<AppView>()->message, "");

  game.Lua("Network = {OnSocket = function(code, buffer) got = code .. buffer end}");
  // Without a body there is neither code nor buffer to hand on, so this one must pass without an
  // error. The next carries both in a list, and Lua joins the code 101 and "!" to "101!".
  facade.SendMessageCommand(NotiConst::DISPATCH_MESSAGE);
  facade.SendMessageCommand(NotiConst::DISPATCH_MESSAGE,
                            Value::Of(std::vector{Value::Of(Protocal::Connect), Value::Of("!")}));
  EXPECT_EQ(game.Lua<std::string>("return got"), "101!");
  EXPECT_EQ(Message("Hi").ToString(), "Notification Name: Hi\nBody:null\nType:null");
}

}  // namespace
}  // namespace ostrada
