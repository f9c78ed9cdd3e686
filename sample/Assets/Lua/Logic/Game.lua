-- The sample's drive: a truck on the loop among traffic, with its chase camera, mirror, speedometer and garage. Run
-- headless, it drives itself for a while, calls at the garage on the way, and quits.

local Road = require "Logic.Road"
local Truck = require "Logic.Truck"
local Traffic = require "Logic.Traffic"
local Hud = require "Logic.Hud"
local Garage = require "Logic.Garage"
local bit = require "bit"

Game = {}

local V = Engine.Vector3.New
local TOUR_SECONDS = 60  -- of a headless drive that was not given a number of frames
local CHASE_OFFSET = V(0, 0.62, -1.45)  -- the camera's place behind the truck, in its space
local ROAD_LAYER = 14
local UI_LAYER = 5

local function Load(path, done)
  Tessaly.LuaHelper.GetResManager():Load(path, function(bundle)
    if not bundle then error("The drive cannot load " .. path) end
    bundle:Retain()  -- its templates are used for as long as the game runs
    done(bundle)
  end)
end

-- Loads every bundle in `paths` (names to paths), then calls `done` with the bundles under those names.
local function LoadAll(paths, done)
  local bundles, pending = {}, 0
  for _ in pairs(paths) do pending = pending + 1 end
  for name, path in pairs(paths) do
    Load(path, function(bundle)
      bundles[name] = bundle
      pending = pending - 1
      if pending == 0 then done(bundles) end
    end)
  end
end

-- What the wheels stand on. The world draws the road; this is its surface for the physics.
local function MakeRoadSurface()
  local surface = Engine.GameObject.New("RoadSurface")
  surface.layer = ROAD_LAYER
  local box = surface:AddComponent(Engine.BoxCollider)
  box.center, box.size = V(0, -0.5, 0), V(500, 1, 500)
end

local function MakeCamera(truck)
  local object = Engine.GameObject.New("Main Camera")
  object.tag = "MainCamera"
  local camera = object:AddComponent(Engine.Camera)
  camera.clearFlags = Engine.CameraClearFlags.Skybox
  camera.backgroundColor = Engine.Color.New(0.62, 0.75, 0.88, 1)
  camera.nearClipPlane, camera.farClipPlane = 0.05, 500
  camera.cullingMask = bit.bnot(bit.lshift(1, UI_LAYER))
  object.transform.position = truck.transform:TransformPoint(CHASE_OFFSET)
  object.transform:LookAt(truck.transform.position)
  local follow = object:AddComponent(require "Follow")
  -- It takes its own offset in its first frame; ours is farther back, for a truck rather than a car.
  Engine.StartRoutine(function()
    Engine.Wait()
    Engine.Wait()
    follow.offset = CHASE_OFFSET
  end)
  return object
end

local function StartWorld(camera)
  local _, problem = pcall(require, "Logic/World")
  if World then
    World.Start(camera)
  else
    print("The drive goes on without a world: " .. tostring(problem))
  end
  if not GameRoot.Instance then Engine.GameObject.New("GameRoot"):AddComponent(GameRoot) end
end

-- The headless drive's tour: a call at the garage, a new colour and new parts, and on again.
local function Tour()
  Engine.StartRoutine(function()
    Engine.Wait(12)
    Garage.Open()
    Engine.Wait(2.5)
    Garage.Pick(0.58, 0.8, 0.85)
    Engine.Wait(1.5)
    Garage.NextWheels()
    Engine.Wait(1.5)
    Garage.NextBumper()
    Engine.Wait(2)
    Garage.Close()
    if Engine.Application.frameLimit then return end
    Engine.Wait(TOUR_SECONDS - 19.5)
    print(string.format("The drive ends after %d seconds, %d cars on the road", TOUR_SECONDS, Traffic.LiveCount()))
    Engine.Application.Quit()
  end)
end

local function Start(bundles)
  local truck = bundles.truck:Instantiate()
  truck.transform.position = V(100 + Road.OUTER, 0, 0)
  Truck.Start(truck)
  local camera = MakeCamera(truck)
  StartWorld(camera)
  Traffic.Start(function() return Truck.node.position, Truck.distance / Road.truck.Length end)
  Hud.Open(Truck)
  Garage.Init(Truck, camera, {
    wheels = {bundles.wheel.mainObject, bundles.gold_wheel.mainObject},
    bumpers = {bundles.bumper.mainObject, bundles.bull_bar.mainObject},
  }, Hud)
  Engine.UpdateEvent:AddListener(function()
    if Engine.Input.GetKeyDown(Engine.KeyCode.M) then Truck.car.IsShowRealView = not Truck.car.IsShowRealView end
  end)
  if Engine.Application.isHeadless then Tour() end
end

function Game.OnInitOK()
  Road.Build()
  MakeRoadSurface()
  LoadAll({
    truck = "Assets/Prafeb/Cars/Truck.prefab",
    wheel = "Assets/Prafeb/Cars/Wheel.prefab",
    gold_wheel = "Assets/Prafeb/Cars/WheelGold.prefab",
    bumper = "Assets/Prafeb/Cars/Bumper.prefab",
    bull_bar = "Assets/Prafeb/Cars/BullBar.prefab",
  }, function(bundles)
    Traffic.Load(LoadAll, function() Start(bundles) end)
  end)
end

function Game.Destory() end
