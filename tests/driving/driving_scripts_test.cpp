// Driving as the scripts and the scene files see it.

#include <gmock/gmock.h>

#include "driving/level/guide_board_data.h"
#include "driving/level/map_data.h"
#include "driving/level/path_object.h"
#include "driving/level/road_data.h"
#include "platform/assets.h"
#include "platform/scene_manager.h"
#include "support/game.h"
#include "support/street.h"

namespace ostrada {
namespace {

using testing::HasSubstr;

// The friction list starts with extremumSlip (0.4) and ends with stiffness (1.3); the fourth
// number, 0.6, is asymptoteValue. The tuning test relies on these positions.
constexpr const char* kWheel = R"({"name": "Wheel", "children": [{"name": "Tyre"}],
  "components": [{"type": "WheelCollider", "forwardFriction": [0.4, 1, 0.8, 0.6, 1.3]}]})";

// In references, "#" starts a path from the car itself, so "#FL/Tyre" is the child that the wheel
// template brings along, and "@" names an asset. All four wheels brake, the front pair steers and
// the rear pair drives. Lamp starts inactive so that a test can see it being switched on.
constexpr const char* kTrafficCar = R"({"name": "Car", "layer": "AILayer", "components": [
    {"type": "Rigidbody", "mass": 1800, "chosenCenterOfMass": [0, 0.05, 0]},
    {"type": "BoxCollider", "center": [0, 0.125, 0], "size": [0.23, 0.19, 0.63]},
    {"type": "CarDamage", "normal": ["#Bumper"], "slightDamage": {"left": ["#Dent"]}},
    {"type": "CarParam", "damage": "#", "LLight": {"Yellow": "#Lamp"}, "SteerWheel": "#Helm", "wheels": [
      {"wheel": "#FL/Tyre", "collider": "#FL", "IsBrake": true, "IsSteer": true},
      {"wheel": "#FR/Tyre", "collider": "#FR", "IsBrake": true, "IsSteer": true},
      {"wheel": "#RL/Tyre", "collider": "#RL", "IsBrake": true, "IsPower": true},
      {"wheel": "#RR/Tyre", "collider": "#RR", "IsBrake": true, "IsPower": true}]},
    {"type": "AIController"},
    {"type": "AIProgressTracker"}],
  "children": [{"name": "Bumper"}, {"name": "Dent"}, {"name": "Lamp", "active": false}, {"name": "Helm"},
    {"name": "FL", "template": "@Assets/Resources/Wheel.prefab", "position": [-0.1, 0.04, 0.2]},
    {"name": "FR", "template": "@Assets/Resources/Wheel.prefab", "position": [0.1, 0.04, 0.2]},
    {"name": "RL", "template": "@Assets/Resources/Wheel.prefab", "position": [-0.1, 0.04, -0.2]},
    {"name": "RR", "template": "@Assets/Resources/Wheel.prefab", "position": [0.1, 0.04, -0.2]}]})";

// Gives each test a fresh game with a street and one instance of the car prefab, reachable from
// Lua as object and car.
class DrivingScripts : public testing::Test {
 protected:
  DrivingScripts() {
    game.SetGlobal("object", Instantiate(*Resources::Load<GameObject>("Car")));
    // These names are deliberately not local: later Lua calls are separate chunks and could not
    // see them otherwise. near accepts a difference below 0.001, enough for values that went
    // through float.
    game.Lua(R"(
      V = Engine.Vector3.New
      car = object:GetComponent(CarParam)
      function near(a, b) return math.abs(a - b) < 1e-3 end)");
  }

  // The wheel prefab has to be present as well, because the car's four wheel children use it as
  // their template.
  Game game{{.files = {{"Assets/Resources/Wheel.prefab", kWheel}, {"Assets/Resources/Car.prefab", kTrafficCar}}}};
  Street street;
};

TEST_F(DrivingScripts, SteerATemplatesCarAlongAnImportedRoadAndPoolItAtTheEnd) {
  // The road object stands at x = 5, so its last point (12, 0, 12) lies at (17, 0, 12) in the
  // world, where the car is expected to stop. tracker, controller, finish and steer are globals
  // for the chunks below. steer turns the target into the car's own space and takes 0.8 of its
  // bearing: a target equally far ahead and to the right is at 45 degrees and gives 36.
  game.Lua(R"(
    local road = Tessaly.Util.importSpline(nil, [=[{"Array": [{"position": [5, 0, 0],
        "points": [[0, 0, 0], [0, 0, 4], [1, 0, 8], [4, 0, 11], [8, 0, 12], [12, 0, 12]]}]}]=], 0)
    tracker, controller = object:GetComponent(AIProgressTracker), object:GetComponent(AIController)
    tracker.Road = road.gameObject
    tracker.ProgressDistance = 1
    tracker:RereshCar()
    AIMaker.Instance:AddAI(object.transform)
    finish = road:ToWorld(road:PointAt(road.Length))

    function steer()
      local target = object.transform:InverseTransformPoint(tracker.Target.transform.position)
      car:RefreshSteer(0.8 * math.deg(math.atan2(target.x, target.z)))
      car:WheelAllignment()
      return object.activeSelf
    end)");
  int frames = 0;
  // A frame passes before each steering step, so the step sees the tracker's current target. The
  // loop ends when the car has been deactivated, or after 3600 frames if it never arrives; the
  // position check below then tells the two apart.
  do game.RunFrames(1);
  while (game.Lua<bool>("return steer()") && ++frames < 60 * 60);

  // Reaching the end deactivates the car but leaves it counted, so RemoveAI is called separately.
  // Taking a car from the cache also removes it: the second GetCacheAI(3) must return nil.
  game.Lua(R"(
    local position = object.transform.position
    assert(math.abs(position.x - 17) < 0.1 and math.abs(position.z - 12) < 0.1, tostring(position))
    assert(near(finish.x, 17) and controller.colliderData.len == -1 and not controller.IsCarBackState)
    assert(AIMaker.Instance.AICount == 1)
    AIMaker.Instance:RemoveAI(object.transform)
    AIMaker.Instance:AddCacheAI(3, object.transform)
    assert(AIMaker.Instance:GetCacheAI(3) == object.transform and AIMaker.Instance:GetCacheAI(3) == nil))");
}

TEST_F(DrivingScripts, TuneAndDressAVehicle) {
  // Lua counts from 1, so wheels[4] is the last wheel, RR, which explains the pose at z = -0.2. A
  // wheel's curve is edited and then assigned back as a whole; the car's own curve must stay at
  // 0.4, because a change to one wheel does not travel upwards. RefreshSteer has two meanings,
  // chosen by argument type: a number sets the angle, an object replaces the steering wheel.
  game.Lua(R"(
    car.Mass, car.drag, car.WheelMass, car.Stiffness, car.MaxSpeed = 900, 0.5, 30, 2, 120
    local wheel = car.wheels[4].collider
    assert(car._rigidbody.mass == 900 and car._rigidbody.drag == 0.5 and wheel.mass == 30 and car.MaxSpeed == 120)
    local curve = wheel.forwardFriction
    assert(curve.stiffness == 2 and near(curve.asymptoteValue, 0.6))
    curve.extremumSlip = 0.25
    wheel.forwardFriction = curve
    assert(wheel.forwardFriction.extremumSlip == 0.25 and near(car.forwardFriction.extremumSlip, 0.4))
    local position, rotation = wheel:GetWorldPose()
    assert(near(position.z, -0.2) and rotation.w == 1)

    car:RefreshSteer(12)
    car:RefreshSteer(Engine.GameObject.New("Sporty"))
    assert(car.Steer == 12 and car.SteerWheel.name == "Sporty")

    car.RLight = CarLight.New()
    car.RLight.Front = object.transform:Find("Bumper")
    car.lightState = EnumLightState.Left
    assert(car.LLight.Yellow.gameObject.activeSelf and not car.RLight.Front.gameObject.activeSelf)
    car.damage.State = CarDamage.EnumDamage.SlightL
    assert(object.transform:Find("Dent").gameObject.activeSelf and not WheelData.New().IsPower)
    assert(object:AddComponent(require "BrakeZone").LimitSpeed == 25 and object:AddComponent(Limit).isExpressway))");
  // 1e300 is finite as a Lua number but exceeds the float range of about 3.4e38, so it has to be
  // refused before it turns into infinity.
  EXPECT_THAT(game.LuaError("car:Motor(1e300)"), HasSubstr("motorTorque must be a finite number"));
  EXPECT_THAT(game.LuaError("car.IsShowBrand = true"), HasSubstr("has no Brand"));
}

TEST_F(DrivingScripts, AbsurdValuesLeaveTheWorldFinite) {
  // A second car that no script touches, there to show whether bad numbers spread through the
  // physics to other bodies.
  const Ref<CarParam> bystander = street.AddCar({5, 0, 0});
  // With the controller off, the driving inputs come from the abusive script alone.
  game.Lua("object:GetComponent(AIController).enabled = false");
  // The numbers all fit into a float, but their squares do not: 1e30 squared is 1e60. Trouble
  // would therefore arise inside the calculations and not at the assignment.
  for (const char* abuse :
       {"car:Motor(1e30) car:RefreshSteer(1e30)", "car:SetupWheelCollider(0, 1e30, 0)",
        "car:RefreshForwardFriction(1e30, 1e30, 0, 0, 1e30) car.wheelDampingRate = -1", "car.Mass = -5",
        "car.Mass = 1e30 car._rigidbody.centerOfMass = V(1e30, 0, 0)",
        "car._rigidbody.velocity = V(1e30, 0, 0) car._rigidbody.angularVelocity = V(0, 1e30, 0)",
        "object.transform.localScale = V(0, 0, 0)", "object.transform.localScale = V(1e30, 1e30, 1e30)",
        "object.transform:Find('FL').localScale = V(1e30, 1e30, 1e30)",
        "object.transform.position = V(3e38, -3e38, 3e38)"}) {
    // Only position and velocity are reset. Mass, scale, friction and spin carry over, so later
    // entries run on top of the earlier ones.
    game.Lua("object.transform.position = V(-50, 0, 0) car._rigidbody.velocity = V(0, 0, 0)");
    game.Lua(abuse);
    game.RunFrames(10);
    EXPECT_TRUE(IsFinite(game.Lua<Vector3>("return car._rigidbody.velocity"))) << abuse;
    EXPECT_TRUE(IsFinite(bystander->Node().Position())) << abuse;
  }
}

TEST_F(DrivingScripts, UtilRaycastIsTrueOnlyWhenARoadIsMetBeforeAnythingOfTheDefaultLayer) {
  const std::string down = "return Tessaly.Util.Raycast(V(0, 5, 0), V(0, -1, 0), 10)";
  // The car lies in the ray's path but belongs to AILayer, so it does not block the view of the
  // road.
  EXPECT_TRUE(game.Lua<bool>(down)) << "through the car";
  EXPECT_EQ(game.Logged("True = 14(0.00, 5.00, 0.00) dirction = (0.00, -1.00, 0.00)"), 1);
  // Without a mask the same ray stops at the car's box, whose top is 0.125 + 0.19 / 2 = 0.22. Mask
  // 1 selects the default layer only, where nothing stands yet.
  game.Lua(R"(
    local hit = Engine.Physics.Raycast(V(0, 5, 0), V(0, -1, 0))
    assert(hit.transform == object.transform and near(hit.point.y, 0.22) and hit.collider.attachedRigidbody.mass == 1800)
    assert(Engine.Physics.Raycast(V(0, 5, 0), V(0, -1, 0), 10, 1) == nil))");

  // The block sits between the ray's start and the car, so something of the default layer is now
  // met before the road.
  street.AddBlock({0, 2, 0}, Vector3(1))->SetLayer(Layers::kDefault);
  EXPECT_FALSE(game.Lua<bool>(down));
  EXPECT_FALSE(game.Lua<bool>("return Tessaly.Util.Raycast(V(0, 5, 0), V(0, 1, 0), 10)"));
  // Both failing casts start at the same point, yet this line is expected just once.
  EXPECT_EQ(game.Logged("False = (0.00, 5.00, 0.00) dirction"), 1);
}

TEST_F(DrivingScripts, ImportSplineMakesEveryRecordInTheGivenSpaceAndReturnsTheLast) {
  // Null, empty and record-less texts give nil instead of an error. Omitted fields and coordinates
  // count as zero: the empty record still makes a child, and {"z": 7} puts the last point 7 units
  // from the first. With the parent at x = 100, a record at x = 1 ends up at 1 in world space and
  // at 101 in local space.
  game.Lua(R"(
    local import, Space = Tessaly.Util.importSpline, Engine.SerializationSpace
    local parent = Engine.GameObject.New("Roads").transform
    parent.position = V(100, 0, 0)
    assert(import(parent, nil, 0) == nil)
    for _, empty in ipairs {"", "{}", '{"Array": null}', '{"Array": []}'} do assert(import(parent, empty, 0) == nil) end

    local text = '{"Array": [{}, {"name": "Last", "position": {"x": 1}, "points": [[0, 0, 0], {"z": 7}]}]}'
    local last = import(parent, text, Space.World)
    assert(last.name == "Last" and parent.childCount == 2 and near(last.Length, 7) and last.transform.position.x == 1)
    assert(import(parent, text, Space.Local).transform.position.x == 101))");
  // The second record is malformed, since a point of one number is not accepted. The import must
  // be all or nothing, so the valid first record may not leave an object behind.
  EXPECT_NE(game.LuaError(R"(Tessaly.Util.importSpline(nil, '{"Array": [{"name": "Good"}, {"points": [[1]]}]}', 0))"),
            "");
  EXPECT_FALSE(GameObject::Find("Good"));
}

TEST(LevelData, ALevelLoadsWithEveryAuthoringComponentAndKeepsItsValues) {
  std::string plain;
  for (const char* type : {"AddLodGroup", "BoundFlag", "Coordinates", "ForkRoadName", "GenerateIcon", "GuideBoard",
                           "IconCut", "miniRoadIcon", "PhotoStick", "RemoveShadows", "RepeatObject", "RoadManager",
                           "SleepStationBehaviour", "SplineDir", "TerrainScript", "TreeGenerator"}) {
    // Each entry ends in a comma, which is valid only because more components follow in the level
    // text.
    plain += fmt::format(R"({{"type": "{}"}},)", type);
  }
  // Cities may be written by name or by number: ZHU_HAI is 6 and 17 is CHAO_ZHOU. "#Next" points
  // to an object that appears later in the same scene, so references must resolve after all
  // objects exist.
  const std::string level = R"({"objects": [{"name": "Level", "components": [)" + plain + R"(
      {"type": "GenerateHouse", "data": [{"house": ["@Assets/Resources/House.prefab"]}]},
      {"type": "GeneratorTraffclight", "item": [{"position": [[1, 2, 3]], "name": ["north"]}]},
      {"type": "GuideBoardGenerator", "m_datax": {"items": [{"sceneInInstance": "#Next", "m_city1": ["ZHU_HAI", 17]}]}},
      {"type": "MiniMapBehaviour", "maping": [{"mini_road": "@Assets/Resources/House.prefab"}]},
      {"type": "RandRoad", "items": [{"items": []}]},
      {"type": "PathObject", "links": ["#Next"]}]},
    {"name": "Next", "components": [{"type": "PathObject"}]}]})";
  Game game({.files = {{"Assets/Scenes/Level.scene", level},
                       {"Assets/Resources/House.prefab", R"({"name": "House"})"},
                       {"Assets/Resources/Map.asset",
                        R"({"type": "MiniMapBehaviour.MiniMapData", "datas": [{"matrix4X4": [{}]}]})"}}});
  SceneManager::LoadScene("Level");
  game.RunFrames(1);

  const Ref<GameObject> object = GameObject::Find("Level");
  EXPECT_EQ(object->GetComponent<GenerateHouse>()->data.at(0).house.at(0)->Name(), "House");
  EXPECT_EQ(object->GetComponent<GuideBoardGenerator>()->m_datax.items.at(0).m_city1,
            std::vector({EnumCity(6), EnumCity::CHAO_ZHOU}));
  EXPECT_EQ(Resources::Load<MiniMapBehaviour::MiniMapData>("Map")->datas.at(0).matrix4X4.size(), 1);

  // A link runs one way: Level links to Next, but Next does not know Level until addPath is
  // called. Adding the same path twice must keep a single entry.
  const Ref<PathObject> here = object->GetComponent<PathObject>(), next = here->links.at(0);
  EXPECT_FALSE(next->isExsitPath(here));
  next->addPath(here);
  next->addPath(here);
  EXPECT_EQ(next->links.size(), 1);
}

}  // namespace
}  // namespace ostrada
