-- The other cars: put on the lanes near the truck, steered at their trackers' targets, hidden by AIMaker once they are
-- far behind and taken from its pools again; and the traffic light that they stop at.

local Road = require "Logic.Road"

local Random = Engine.Random  -- the application's, so that a headless drive repeats exactly

local Traffic = {}

local MODELS = {
  {id = 1, path = "Assets/Prafeb/Cars/Saloon.prefab"},
  {id = 2, path = "Assets/Prafeb/Cars/Van.prefab"},
}
local COLOURS = {
  {0.85, 0.12, 0.1}, {0.1, 0.3, 0.75}, {0.92, 0.92, 0.9}, {0.15, 0.15, 0.17}, {0.95, 0.7, 0.1}, {0.2, 0.55, 0.3},
  {0.55, 0.57, 0.6}, {0.45, 0.15, 0.5},
}
local MOST = 16  -- cars on the road at once
local FARTHEST = 38  -- from the truck, where a car may appear; AIMaker hides those 40 or more away
local IN_SIGHT = 22  -- ahead of the truck, nearer than this a car would be seen to appear
local WAYS = {
  {chance = 0.4, forward = false, from = IN_SIGHT, to = FARTHEST, nearest = IN_SIGHT - 2},
  {chance = 0.35, forward = true, from = -16, to = -8, nearest = 6, inner = true},  -- behind, out of the camera's view
  {chance = 0.15, forward = true, from = IN_SIGHT, to = FARTHEST, nearest = IN_SIGHT - 2},
  {chance = 0.1, forward = false, from = -FARTHEST, to = -IN_SIGHT, nearest = IN_SIGHT - 2},
}
-- Before the first frame is drawn, cars may stand anywhere near.
local AT_START = {{forward = true, from = -FARTHEST, to = FARTHEST, nearest = 4},
                  {forward = false, from = -FARTHEST, to = FARTHEST, nearest = 4}}
local SPACING = 2.5  -- at the least, from a new car to every other: a second's drive and some
local DESPAWNED = 39.9  -- a hidden car so far from the truck was hidden by AIMaker
local SPAWN_EVERY, TRIES = 0.3, 3  -- seconds; places tried each time
local START_SPEED = 2  -- units a second; the traffic cruises at about 2.2
local STEERING_GAIN, STEERING_LOCK = 0.8, 35

local GREEN_SECONDS, RED_SECONDS = 12, 9
local LIGHT_AT = 40  -- z on the east side, where both ways stop
local POST_OFFSET = 0.9  -- from the centreline, beyond the road's edge

local cars = {}  -- one record for each car ever made
local templates = {}  -- by model id
local live = 0
local since_spawn = 0

-- Has `load_all` load the templates that it needs (names to paths, then a function of the bundles by name), then
-- calls `done`.
function Traffic.Load(load_all, done)
  local paths = {light = "Assets/Prafeb/Cars/TrafficLight.prefab"}
  for _, model in ipairs(MODELS) do paths[model.id] = model.path end
  load_all(paths, function(bundles)
    for _, model in ipairs(MODELS) do templates[model.id] = bundles[model.id] end
    Traffic.light_bundle = bundles.light
    done()
  end)
end

local function Pick(list) return list[math.min(#list, 1 + math.floor(Random.value * #list))] end

local function Make(model)
  local object = templates[model.id]:Instantiate()
  object:SetActive(false)
  local record = {
    model = model, object = object, node = object.transform, car = object:GetComponent(CarParam),
    tracker = object:GetComponent(AIProgressTracker), body = object:GetComponent(Engine.Rigidbody),
    paint = object:GetComponent(SprayLacquer),
  }
  cars[#cars + 1] = record
  return record
end

-- The record of a hidden car of that model from AIMaker's pool, or a new one.
local function Take(model)
  local node = AIMaker.Instance:GetCacheAI(model.id)
  if node then
    for _, record in ipairs(cars) do
      if record.node == node then return record end
    end
  end
  return Make(model)
end

-- A place on one of the two ways, `from` to `to` along it from the truck (negative behind it); nil when none fits.
local function Place(truck_position, truck_share, way)
  local spline = way.forward and Road.forward or Road.backward
  local length = spline.Length
  local along = (way.forward and truck_share or 1 - truck_share) * length
  local distance = (along + way.from + Random.value * (way.to - way.from)) % length
  local position = spline:ToWorld(spline:PointAt(distance))
  local gap = Engine.Vector3.Distance(position, truck_position)
  if gap < way.nearest or gap > FARTHEST or not AIMaker.Instance:CheckGenCar(position) then return nil end
  return spline, distance
end

local function Spawn(truck_position, truck_share, way)
  local spline, distance = Place(truck_position, truck_share, way)
  if not spline then return end
  local record = Take(Pick(MODELS))
  local colour = Pick(COLOURS)
  record.paint.Color = Engine.Color.New(colour[1], colour[2], colour[3], 1)
  record.tracker.Road = spline.gameObject
  if way.inner and record.tracker.RoadIndex ~= 0 then record.tracker:SwitchLeft() end
  record.tracker.ProgressDistance = distance
  record.object:SetActive(true)
  record.tracker:RereshCar()
  record.velocity = record.node.forward * START_SPEED
  record.body.velocity = record.velocity
  record.live = true
  AIMaker.Instance:AddAI(record.node)
  live = live + 1
end

-- Where a new car appears, by chance. The truck drives itself slower than the traffic: cars come up behind it on its
-- own way and overtake it on the inner lane, and come towards it on the other way.
local function ChooseWay()
  local draw = Random.value
  for _, way in ipairs(WAYS) do
    if draw < way.chance then return way end
    draw = draw - way.chance
  end
  return WAYS[#WAYS]
end

local function Steer(record)
  local target = record.node:InverseTransformPoint(record.tracker.Target.transform.position)
  local degrees = STEERING_GAIN * math.deg(math.atan2(target.x, target.z))
  record.car:RefreshSteer(math.max(-STEERING_LOCK, math.min(STEERING_LOCK, degrees)))
  record.car:WheelAllignment()
end

-- AIMaker has hidden the cars that fell far behind: they go to its pools. A tracker hides its car where its lap ends:
-- that one is sent round again, as fast as it went.
local function Tend(truck_position)
  for _, record in ipairs(cars) do
    if record.live then
      if record.object.activeSelf then
        record.velocity = record.body.velocity
        Steer(record)
      elseif Engine.Vector3.Distance(record.node.position, truck_position) >= DESPAWNED then
        record.live = false
        live = live - 1
        AIMaker.Instance:AddCacheAI(record.model.id, record.node)
      else
        record.object:SetActive(true)
        record.body.velocity = record.velocity
      end
    end
  end
end

-- Puts a light for each way at the same place, and switches them together.
local function StartLights()
  local lights = {}
  for _, way in ipairs({{x = 100 + POST_OFFSET, yaw = -90}, {x = 100 - POST_OFFSET, yaw = 90}}) do
    local light = Traffic.light_bundle:Instantiate().transform
    light:SetPositionAndRotation(Engine.Vector3.New(way.x, 0, LIGHT_AT), Engine.Quaternion.Euler(0, way.yaw, 0))
    lights[#lights + 1] = light
  end
  local function Show(green)
    Traffic.green = green
    for _, light in ipairs(lights) do
      light:Find("green").gameObject:SetActive(green)
      light:Find("red").gameObject:SetActive(not green)
    end
  end
  Engine.StartRoutine(function()
    while true do
      Show(true)
      Engine.Wait(GREEN_SECONDS)
      Show(false)
      Engine.Wait(RED_SECONDS)
    end
  end)
end

-- `truck` gives the truck's position and its share of the way round its lane, each frame.
function Traffic.Start(truck)
  AIMaker.Instance.GenLenght = SPACING
  StartLights()
  -- The ways keep their cars far enough from the truck; it need not.
  AIMaker.Instance.GenPlayerLenght = 4
  local position, share = truck()
  for _ = 1, 60 do
    if live < MOST then Spawn(position, share, AT_START[Random.value < 0.5 and 1 or 2]) end
  end
  Engine.LateUpdateEvent:AddListener(function(seconds)
    local position, share = truck()
    Tend(position)
    since_spawn = since_spawn + seconds
    if since_spawn >= SPAWN_EVERY then
      since_spawn = 0
      for _ = 1, TRIES do
        if live < MOST then Spawn(position, share, ChooseWay()) end
      end
    end
  end)
end

function Traffic.LiveCount() return live end

-- Every car made so far, live or pooled: {object, node, car, tracker, live, ...}.
function Traffic.Cars() return cars end

return Traffic
