/*
 * Runs a Game frame by frame and checks the order of calls on scene objects, routines and timing,
 * transforms, copies of templates, object limits and scene loads, then saved preferences and web
 * requests. Witness is the probe: its overrides note their calls in a shared journal and run what
 * a test has planned for them, and its described fields hold references to objects, nodes and
 * assets. The Scene fixture empties the journal and makes witnesses. Taking the journal also
 * empties it, so an expectation covers the calls since the last taking.
 */
#include "platform/scene.h"

#include <cstring>
#include <filesystem>
#include <thread>

#include <gmock/gmock.h>

#include "platform/describe.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "platform/scene/world.h"
#include "platform/scene_manager.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/web_request.h"
#include "support/game.h"

namespace ostrada {

/// Writes each call that it gets into one journal, and then does what the test has planned for that call.
struct Witness : Behaviour {
  // Held in a list and behind a shared pointer, it shows that references inside such values are
  // resolved and copied as well.
  struct Part {
    Ref<Transform> node;
    int number = 0;
  };

  static inline std::vector<std::string> journal;
  static std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  void Note(const std::string& call) {
    if (!quiet) journal.push_back(Name() + " " + call);
    // The plan runs from a copy, so it stays whole even if it changes plans or ends this witness.
    // A quiet witness still carries out its plans.
    if (const auto plan = plans.find(call); plan != plans.end()) std::function(plan->second)();
  }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Takes its first step as soon as it is started and one more per frame. The steps go to the
  // caller's counter, which can be read after the witness is gone, while number belongs to the
  // witness, so the routine must not run on without it.
  Routine Count(int* steps) {
    while (true) {
      ++*steps;
      ++number;
      co_await NextFrame();
    }
  }

  std::map<std::string, std::function<void()>> plans;
  bool quiet = false;
  int number = 0;
  Ref<GameObject> other;
  Ref<TextAsset> text;
  std::vector<Part> parts;
  std::shared_ptr<Part> shared;
};

void Describe(TypeBuilder<Witness::Part>& type) {
  type.Field("node", &Witness::Part::node).Field("number", &Witness::Part::number);
}
OSTRADA_REGISTER(Witness::Part);

void Describe(TypeBuilder<Witness>& type) {
  type.Base<Behaviour>()
      .Field("number", &Witness::number)
      .Field("other", &Witness::other)
      .Field("text", &Witness::text)
      .Field("parts", &Witness::parts)
      .Field("shared", &Witness::shared);
}
OSTRADA_REGISTER(Witness);

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

class Scene : public testing::Test {
 protected:
  // The journal is static and would otherwise begin with what an earlier test left in it.
  Scene() { Witness::journal.clear(); }

  // The parent is set before the component is added, so the witness is already in its place when
  // Awake comes.
  static Ref<Witness> Add(const std::string& name, const Ref<Witness>& parent = nullptr) {
    const Ref<GameObject> object = GameObject::New(name);
    if (parent) object->Node().SetParent(parent->Node());
    return object->AddComponent<Witness>();
  }
};

// "#" stands for the root of the template, "#Cab/Door" for a node on a path below it and "@" for
// an asset by its file.
constexpr const char* kTruck = R"({"name": "Truck", "components": [
    {"type": "Witness", "number": 3, "other": "#", "text": "@Assets/Resources/Note.txt",
     "parts": [{"node": "#Cab/Door", "number": 7}], "shared": {"node": "#Cab"}}],
  "children": [{"name": "Cab", "position": [0, 1, 0], "children": [{"name": "Door", "active": false}]}]})";

GameOptions WithTruck() {
  return {.files = {{"Assets/Resources/Truck.prefab", kTruck}, {"Assets/Resources/Note.txt", "hello"}}};
}

TEST_F(Scene, BehavioursAreCalledInTheOrderTheyWereMade) {
  Game game;
  const Ref<Witness> first = Add("a"), second = Add("b");
  // Switching a off and on again must not move it behind b in the frames that follow.
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_THAT(Witness::TakeJournal(),
              ElementsAre("a Awake", "a OnEnable", "b Awake", "b OnEnable", "a OnDisable", "a OnEnable"));
  game.RunFrames(1);
  EXPECT_THAT(Witness::TakeJournal(),
              ElementsAre("a Start", "b Start", "a Update", "b Update", "a LateUpdate", "b LateUpdate"));

  first->plans["Update"] = [&] { second->SetEnabled(false); };
  game.RunFrames(1);
  EXPECT_THAT(Witness::TakeJournal(), ElementsAre("a Update", "b OnDisable", "a LateUpdate"));
}

TEST_F(Scene, CreationWaitsForActivationAndDestructionReachesOnlyWhatWasCreated) {
  Game game;
  const Ref<Witness> root = Add("root");
  const Ref<GameObject> late = GameObject::New("late"), never = GameObject::New("never");
  for (const Ref<GameObject>& child : {late, never}) {
    // Inactive before it gets its component, neither child is woken by AddComponent. The one that
    // stays inactive must not get OnDestroy either.
    child->SetActive(false);
    child->Node().SetParent(root->Node());
    child->AddComponent<Witness>();
  }
  EXPECT_FALSE(GameObject::Find("late"));
  EXPECT_TRUE(root->Node().Find("late"));
  Witness::TakeJournal();

  late->SetActive(true);
  Destroy(root->Owner());
  // Destruction waits for the frame, so the references hold until then. Switching off what is
  // about to go must not bring a second OnDisable.
  EXPECT_TRUE(root && late);
  root->SetEnabled(false);
  late->GetComponent<Witness>()->SetEnabled(false);
  game.RunFrames(1);
  EXPECT_THAT(Witness::TakeJournal(), ElementsAre("late Awake", "late OnEnable", "root OnDisable", "late OnDisable",
                                                  "root OnDestroy", "late OnDestroy"));
  EXPECT_FALSE(root || late || never);
  EXPECT_THAT([&] { root->Name(); }, ThrowsMessage<Error>(HasSubstr("Witness has been destroyed")));
}

TEST_F(Scene, AComponentAddedDuringUpdatesStartsBeforeTheEndOfThatFrame) {
  Game game;
  const Ref<Witness> maker = Add("maker");
  maker->quiet = true;
  maker->plans["Update"] = [&] {
    // The lambda captures nothing, so the routine does not depend on the lambda object, which is
    // gone after this statement. Made while updates are under way, the witness misses Update but
    // still gets Start and LateUpdate.
    Add("made")->StartRoutine([]() -> Routine {
      co_await EndOfFrame();
      Witness::journal.push_back("end of frame");
    }());
  };
  Witness::TakeJournal();
  game.RunFrames(1);
  EXPECT_THAT(Witness::TakeJournal(),
              ElementsAre("made Awake", "made OnEnable", "made Start", "made LateUpdate", "end of frame"));
}

TEST_F(Scene, AnExceptionEndsOnlyTheCallOrRoutineThatRaisedIt) {
  Game game;
  const Ref<Witness> failing = Add("failing"), sound = Add("sound");
  failing->plans["Update"] = [] { throw Error("in an update"); };
  const auto inner = []() -> Routine {
    co_await NextFrame();
    throw Error("in a routine");
  };
  // The inner routine is passed as a parameter, which a coroutine keeps in its own frame; a
  // capture would die with the lambda. Its error passes through co_await, ends the outer routine
  // too and is reported once.
  const RoutineHandle routine = failing->StartRoutine([](Routine awaited) -> Routine { co_await awaited; }(inner()));
  game.RunFrames(1);
  EXPECT_THAT(game.TakeUncaught(), ElementsAre("in an update", "in a routine"));
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_THAT(Witness::TakeJournal(), testing::IsSupersetOf({"sound Update", "failing LateUpdate"}));
}

// One step comes at the start and one in each frame. A disabled host still gives 1 + 3 = 4.
// Deactivation ends the routine at once, and activation does not revive it: 1. Destruction leaves
// time for one more step in the first frame: 2.
TEST_F(Scene, ARoutineEndsWithItsHostOrItsSubjectButNotWhenDisabled) {
  struct Case {
    const char* what;
    void (*change)(Witness& host, Witness& subject);
    int steps;
  };
  for (const auto& [what, change, expected] : {
           Case{"disabled", [](Witness&host, Witness&) { host.SetEnabled(false); }, 4},
           Case{"deactivated",
                [](Witness&host, Witness&) { host.Owner().SetActive(false), host.Owner().SetActive(true); }, 1},
           Case{"host destroyed", [](Witness&host, Witness&) { Destroy(host); }, 2},
           Case{"subject destroyed", [](Witness&, Witness&subject) { Destroy(subject); }, 2},
       }) {
    // Declared before the game, so that it outlives the routine that writes to it.
    int steps = 0;
    Game game;
    const Ref<Witness> host = Add("host"), subject = Add("subject");
    host->StartRoutine(subject->Count(&steps));
    change(*host, *subject);
    game.RunFrames(3);
    EXPECT_EQ(steps, expected) << what;
  }
}

TEST_F(Scene, WaitsAndRepeatingCallsKeepGameTime) {
  std::vector<std::int64_t> frames;
  int fixed_steps = 0;
  Game game;
  const Subscription counting = Application::On(FramePhase::Physics).Subscribe([&] { ++fixed_steps; });
  const Ref<Witness> host = Add("host");
  // The first call comes in frame 1, the next ones at 60 frames a second in frames 60 and 120. The
  // routine below notes its frame as a negative number, so its half second shows as -30 in the
  // same list.
  host->CallRepeating(0, 1, [&] { frames.push_back(Time::FrameCount()); });
  host->StartRoutine([](std::vector<std::int64_t>* frames) -> Routine {
    co_await Seconds(0.5);
    frames->push_back(-Time::FrameCount());
  }(&frames));
  game.RunSeconds(2);
  EXPECT_THAT(frames, ElementsAre(1, -30, 60, 120));
  // 2 seconds in steps of 0.02 make 100, against 120 frames.
  EXPECT_EQ(fixed_steps, 100);
}

TEST_F(Scene, WorkPostedByAnotherThreadRunsOnTheMainThreadInTheNextFrame) {
  Game game;
  bool ran_on_main = false;
  // Joined at once, so the work is certainly posted before the next frame begins, and the first
  // expectation shows that posting does not run it.
  std::jthread([&] { Application::Post([&] { ran_on_main = Application::IsMainThread(); }); }).join();
  EXPECT_FALSE(ran_on_main);
  game.RunFrames(1);
  EXPECT_TRUE(ran_on_main);
}

TEST_F(Scene, ReparentingKeepsTheWorldTransformUnlessToldOtherwise) {
  Game game;
  Transform &parent = GameObject::New("parent")->Node(), &child = GameObject::New("child")->Node();
  parent.SetPositionAndRotation({10, 0, 0}, Euler({0, 90, 0}));
  parent.SetLocalScale(Vector3(2));
  child.SetPosition({12, 0, 0});
  child.SetParent(parent);
  // The child is 2 along x from the parent. Turned back by 90 degrees that is 2 along z, and
  // halved by the scale it is (0, 0, 1). Its own turn becomes -90, read as 270.
  EXPECT_LT(glm::distance(child.LocalPosition(), {0, 0, 1}), 1e-5);
  EXPECT_LT(glm::distance(child.LossyScale(), Vector3(1)), 1e-5);
  EXPECT_NEAR(child.LocalEulerAngles().y, 270, 1e-3);

  parent.SetPosition({20, 0, 0});
  EXPECT_LT(glm::distance(child.Position(), {22, 0, 0}), 1e-5);
  EXPECT_THROW(parent.SetParent(child), Error);
  EXPECT_THROW(child.SetPosition({INFINITY, 0, 0}), Error);
  // Without keeping the world transform, the local (0, 0, 1) becomes the world position.
  child.SetParent(nullptr, false);
  EXPECT_LT(glm::distance(child.Position(), {0, 0, 1}), 1e-5);
}

TEST_F(Scene, ACopyTakesTheTemplatesValuesAndItsReferencesPointIntoItself) {
  Game game(WithTruck());
  const auto original = Resources::Load<GameObject>("truck");
  // A loaded template stays outside the scene: no call reaches its witness and Find passes over
  // it. Its changed number, 4 and not the file's 3, is what the copy takes.
  original->GetComponent<Witness>()->number = 4;
  game.RunFrames(1);
  EXPECT_THAT(Witness::TakeJournal(), IsEmpty());
  EXPECT_FALSE(GameObject::Find("Truck"));

  const Ref<GameObject> copy = Instantiate(*original);
  const Ref<Witness> witness = copy->GetComponent<Witness>();
  EXPECT_THAT(Witness::TakeJournal(), ElementsAre("Truck Awake", "Truck OnEnable"));
  EXPECT_EQ(witness->number, 4);
  EXPECT_TRUE(witness->other == copy);
  EXPECT_TRUE(witness->parts.at(0).node == copy->Node().Find("Cab/Door"));
  EXPECT_EQ(witness->parts[0].number, 7);
  EXPECT_FALSE(witness->parts[0].node->Owner().ActiveSelf());
  EXPECT_TRUE(witness->shared->node == copy->Node().Find("Cab"));
  // The template's references still point into itself, and the text, being an asset, is shared and
  // not copied.
  EXPECT_TRUE(original->GetComponent<Witness>()->shared->node == original->Node().Find("Cab"));
  EXPECT_TRUE(witness->text == original->GetComponent<Witness>()->text);
}

TEST_F(Scene, AnAssetLivesWhileAnythingRefersToItOrToAPartOfIt) {
  Game game(WithTruck());
  Ref<Transform> door = Resources::Load<GameObject>("Truck")->Node().Find("Cab/Door");
  const WeakRef<GameObject> original = Ref(door->Root().Owner());
  const WeakRef<TextAsset> text = original.Lock()->GetComponent<Witness>()->text;
  // With the bundle unloaded, door alone keeps the template, and a reference to one part has to
  // keep the whole of it.
  Resources::Bundle()->Unload(false);
  game.RunFrames(2);
  const Ref<GameObject> copy = Instantiate(*original.Lock());

  // The template goes, but its text lives on through the copy's field until the copy is destroyed.
  door = nullptr;
  game.RunFrames(1);
  EXPECT_FALSE(original.Lock());
  EXPECT_EQ(text.Lock()->Text(), "hello");
  Destroy(copy);
  game.RunFrames(1);
  EXPECT_FALSE(text.Lock());
}

TEST_F(Scene, AMistakeInAFileIsAnErrorThatNamesTheFileAndThePlace) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("components": [{"type": "Wings"}])", "Car: Seat: there is no type \"Wings\""},
      {R"("components": [{"type": "Witness", "numbre": 1}])", "Car/Seat: Witness: Witness has no field \"numbre\""},
      {R"("components": [{"type": "Witness", "parts": [{"number": "x"}]}])",
       "parts: item 0: number: \"x\" is not an integer"},
      {R"("components": [{"type": "Witness", "other": "#Boot"}])", "other: there is no node \"Boot\""},
      {R"("components": [{"type": "Witness", "text": "@Assets/Resources/Car.prefab"}])", "is not a TextAsset"},
      {R"("template": "@Assets/Resources/Car.prefab")", "refers back to itself"},
      {R"("postion": [0, 0, 0])", "Car: Seat: a node has no \"postion\""},
  };
  for (const auto& [member, complaint] : cases) {
    // The mistake is set into the Seat node as a further member, so the file stays well-formed
    // JSON and the complaint is about its content.
    Game game({.files = {{"Assets/Resources/Car.prefab",
                          R"({"name": "Car", "children": [{"name": "Seat", )" + member + "}]}"}}});
    EXPECT_THAT([] { Resources::Load("Car"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("Assets/Resources/Car.prefab: "), HasSubstr(complaint))));
  }
}

/// Fan0 is one object with its place in the scene, and each further template holds ten copies of the one before: Fan4
/// makes 22222 objects, Fan5 222222. Depth is no bound to that.
TEST_F(Scene, OneInstantiationMakesNoMoreObjectsThanTheLimitHoweverItsTemplatesFanOut) {
  std::map<std::string, std::string> files = {{"Assets/Resources/Fan0.prefab", R"({"name": "Fan0"})"}};
  // An object with its place counts as 2, so Fan1 makes 2 + 10 * 2 = 22 and Fan2 makes 2 + 10 * 22
  // = 222.
  for (int level = 1; level <= 5; ++level) {
    std::string copies;
    for (int copy = 0; copy < 10; ++copy)
      copies += fmt::format(R"({}{{"template": "@Assets/Resources/Fan{}.prefab"}})", copy ? ", " : "", level - 1);
    files[fmt::format("Assets/Resources/Fan{}.prefab", level)] =
        fmt::format(R"({{"name": "Fan{}", "children": [{}]}})", level, copies);
  }
  const auto refused = [](const std::string& limit) {
    return ThrowsMessage<Error>(HasSubstr(
        fmt::format("more than the {} objects that one instantiation may make (limits.instantiatedObjects)", limit)));
  };
  {
    Game game({.files = files});
    EXPECT_THAT([] { Resources::Load("Fan5"); }, refused("65536"));
    const Ref<GameObject> fan = Resources::Load<GameObject>("Fan4");
    EXPECT_EQ(Instantiate(*fan)->GetComponentsInChildren<Transform>(true).size(), 11111);
  }
  {  // exactly what Fan4 makes, as a template and as a copy; and one more than that
    Game game({.files = files, .settings = R"({"limits": {"instantiatedObjects": 22222}})"});
    const Ref<GameObject> copy = Instantiate(*Resources::Load<GameObject>("Fan4"));
    EXPECT_TRUE(copy) << "a limit of exactly what the copy makes";
    // One more component makes 22223. The number of roots before and after shows that a refused
    // copy leaves nothing behind.
    copy->AddComponent<Witness>();
    const std::size_t roots = World::Current().Roots(false).size();
    EXPECT_THAT([&] { Instantiate(*copy); }, refused("22222"));
    EXPECT_EQ(World::Current().Roots(false).size(), roots) << "the refused copy was made all the same";
  }
  Game game({.files = files, .settings = R"({"limits": {"instantiatedObjects": 22221}})"});
  EXPECT_THAT([] { Resources::Load("Fan4"); }, refused("22221"));
}

/// A template's own nodes count as much as those of the templates that it copies: each node is an object with its
/// place in the scene, and each further component one more.
TEST_F(Scene, ATemplatesOwnNodesAndComponentsCountAgainstTheLimit) {
  struct Case {
    std::string_view children;
    bool made;
  };
  // Car and Seat take 2 each, which just fills the limit of 4. A Mirror makes it 6 and a Witness
  // 5.
  for (const auto [children, made] :
       {Case{R"({"name": "Seat"})", true}, Case{R"({"name": "Seat"}, {"name": "Mirror"})", false},
        Case{R"({"name": "Seat", "components": [{"type": "Witness"}]})", false}}) {
    Game game(
        {.files = {{"Assets/Resources/Car.prefab", fmt::format(R"({{"name": "Car", "children": [{}]}})", children)}},
         .settings = R"({"limits": {"instantiatedObjects": 4}})"});
    const auto load = [] { return Resources::Load<GameObject>("Car"); };
    if (made) {
      EXPECT_TRUE(load()) << children;
    } else {
      EXPECT_THAT(load, ThrowsMessage<Error>(HasSubstr("more than the 4 objects"))) << children;
    }
  }
}

TEST_F(Scene, ANewSceneReplacesAllThatIsNotKeptAndABrokenOneReplacesNothing) {
  Game game({.files = {{"Assets/Scenes/Town.scene",
                        R"({"objects": [{"name": "a", "components": [{"type": "Witness", "other": "#b"}]},
                                                                     {"name": "b", "components": [{"type": "Witness"}]}]})"},
                       {"Assets/Scenes/Broken.scene", R"({"objects": [{"name": "c"}, {"wheels": 4}]})"}}});
  const Ref<GameObject> old = GameObject::New("old"), kept = GameObject::New("kept");
  kept->KeepAcrossScenes();
  EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), Error);
  // The first object of Broken is valid, so this also shows that a failure further on leaves no c
  // behind and does not cost the old objects.
  EXPECT_THROW(SceneManager::LoadScene("Broken"), Error);
  EXPECT_TRUE(old && !GameObject::Find("c"));

  const Subscription noting =
      SceneManager::SceneLoaded().Subscribe([](const std::string& name) { Witness::journal.push_back(name); });
  const auto load = SceneManager::LoadSceneAsync("Town");
  EXPECT_FALSE(load->is_done);
  game.RunFrames(1);
  EXPECT_TRUE(load->is_done && kept && !old);
  EXPECT_EQ(SceneManager::ActiveScene(), "Town");
  // What follows in the frame is cut off. The six that are left show that the scene is announced
  // after its objects are awake and before the first Start.
  Witness::journal.resize(6);
  EXPECT_THAT(Witness::journal, ElementsAre("a Awake", "a OnEnable", "b Awake", "b OnEnable", "Town", "a Start"));
}

TEST(PlayerPrefs, OutliveTheApplicationAndADamagedFileCountsAsEmpty) {
  Game game;
  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::SetFloat("volume", 1);
  // These bytes are not valid UTF-8 and must come back unchanged; asked for as an int, they give
  // the fallback. Nothing calls Save here, so the values have to be kept without it.
  PlayerPrefs::SetString("save", "\xFF\xFE bytes");
  game.Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("save"), "\xFF\xFE bytes");
  EXPECT_EQ(PlayerPrefs::GetInt("save", -1), -1);

  Files::Write(game.DataFolder() + "/preferences.json", "{\"coins\": ");
  game.Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST(PlayerPrefs, ADamagedFileIsKeptBesideTheNewOneAtTheNextSave) {
  Game game;
  const std::string path = game.DataFolder() + "/preferences.json";
  const std::uint64_t kPastTheLargest = 16 * 1024 * 1024 + 1;
  struct Case {
    const char* damage;
    const char* warning;
  };
  int damaged = 0;
  for (const auto [damage, warning] : {Case{"{\"coins\": ", "parse error"}, Case{"", "it is longer than"}}) {
    Files::Write(path, damage);
    // Empty damage stands for the file that is one byte past 16 MiB. Its text is not read back
    // below, just its size compared.
    if (*damage == 0) std::filesystem::resize_file(path, kPastTheLargest);  // sparse, so it takes no room
    game.Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // The log goes on across Restart, so this line counts up to 2, while the reason for each case
    // appears once.
    EXPECT_EQ(game.Logged(fmt::format("the preferences start empty, and {} is kept as {}.damaged", path, path)),
              ++damaged);
    EXPECT_EQ(game.Logged(warning), 1) << damage;
    PlayerPrefs::SetInt("coins", 5);
    PlayerPrefs::Save();
    EXPECT_EQ(*damage ? Files::ReadText(path + ".damaged") : "", damage);
    EXPECT_EQ(std::filesystem::file_size(path + ".damaged"), *damage ? std::strlen(damage) : kPastTheLargest);
    game.Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
  }
}

TEST(PlayerPrefs, AWholeNumberThatAnIntCannotHoldReadsAsTheFallback) {
  Game game;
  Files::Write(game.DataFolder() + "/preferences.json",
               R"({"past64": 18446744073709551615, "past32": 4294967296, "under": -2147483649, "edge": -2147483648})");
  game.Restart();
  // Cut to 32 bits, these would read as -1, 0 and 2147483647, which look like real values. The
  // edge is the lowest number an int holds and is read as it is.
  for (const char* key : {"past64", "past32", "under"}) EXPECT_EQ(PlayerPrefs::GetInt(key, 7), 7) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("edge", 7), -2147483648);
}

TEST(WebRequest, ReadsThePackageWithStatus200AndNothingOutsideIt) {
  Game game;
  // The form in which Android names an entry inside a package. The request with ".." climbs out of
  // assets and must end in an error, like one for a missing entry.
  const std::string content = "jar:file://" + game.PackageFolder() + "!/assets/";
  WebRequest list(content + "files.txt"), missing(content + "none"), outside(content + "../manifest.json");
  EXPECT_FALSE(list.IsDone());
  game.RunFrames(1);
  ASSERT_TRUE(list.IsDone() && missing.IsDone() && outside.IsDone());
  EXPECT_EQ(list.ResponseCode(), 200);
  EXPECT_THAT(std::string(AsText(list.Data())), HasSubstr("lua/lua.bundle|"));
  EXPECT_THAT(missing.ErrorText(), HasSubstr("error"));
  EXPECT_THAT(outside.ErrorText(), HasSubstr("error"));
}

TEST(WebRequest, ReadsOnlyFilesWhichHaveAnEnd) {
  Game game;
  // /dev/zero gives bytes without end, so a reader that waited for the end would never finish. The
  // loop runs frames until the request is done, here with an error and no data.
  WebRequest endless("file:///dev/zero");
  while (!endless.IsDone()) game.RunFrames(1);
  EXPECT_THAT(endless.ErrorText(), HasSubstr("/dev/zero is not a file"));
  EXPECT_TRUE(endless.Data().empty());
}

}  // namespace
}  // namespace ostrada
