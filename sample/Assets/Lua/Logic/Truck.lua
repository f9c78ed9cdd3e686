-- The player's truck: driven from the keyboard, and by itself along the outer forward lane while nobody touches a key.

local Road = require "Logic.Road"
local bit = require "bit"

local Truck = {}

local SPEED_UNIT = 27.37  -- as the traffic counts speed: 60 is its cruise
local CRUISE = 50  -- slower than the traffic's 60, as a laden truck goes: the cars overtake it
local IDLE_SECONDS = 5  -- without a key, for so long, the truck drives itself again

local MOTOR, REVERSE_MOTOR, BRAKE, HANDBRAKE = 500, 250, 700, 1200
local TOP_SPEED, TOP_REVERSE = 110, 25  -- speed units
local STEER_AT_REST, STEER_AT_SPEED = 32, 10  -- degrees of lock; the second at 100 speed units
local LOOK_AHEAD = 1.4  -- how far ahead of itself along the lane the self-driving truck aims
local STEERING_GAIN, STEERING_LOCK = 0.9, 30

local Input, KeyCode, Physics = Engine.Input, Engine.KeyCode, Engine.Physics
local CARS = bit.bor(bit.lshift(1, 8), bit.lshift(1, 9))  -- "playerCar" and "AILayer"
local LIGHTS = bit.lshift(1, 10)  -- "TrafficTrigger"

Truck.autopilot = true
Truck.distance = 0  -- along the truck's lane
Truck.parked = false  -- held still, as in the garage

function Truck.Start(object)
  Truck.object = object
  Truck.node = object.transform
  Truck.car = object:GetComponent(CarParam)
  Truck.refit = object:GetComponent(RefitBehaviour)
  Truck.idle = IDLE_SECONDS
  Truck.distance = Road.Nearest(Road.truck, Truck.node.position)
  Engine.LateUpdateEvent:AddListener(Truck.LateUpdate)
end

function Truck.Speed() return Truck.car.CurrentSpeed * SPEED_UNIT end

-- Signed: negative while rolling backwards.
local function ForwardSpeed()
  local v = Truck.car.CurrentSpeed * SPEED_UNIT
  return Truck.car.IsForward and v or -v
end

-- The motor's torque, which fades to nothing at the top speed.
local function Pull(torque, v, top) return torque * math.max(0, 1 - math.abs(v) / top) end

local function Drive(throttle, steer)
  local car, v = Truck.car, ForwardSpeed()
  if throttle > 0 then
    if v < -2 then car:BrakeTorque(BRAKE * throttle) else car:Motor(Pull(MOTOR, v, TOP_SPEED) * throttle) end
  elseif throttle < 0 then
    if v > 2 then car:BrakeTorque(BRAKE * -throttle) else car:Motor(Pull(REVERSE_MOTOR, v, TOP_REVERSE) * throttle) end
  else
    car:Motor(0)
  end
  car:RefreshSteer(steer)
end

local function Lock()
  local share = math.min(Truck.Speed() / 100, 1)
  return STEER_AT_REST + (STEER_AT_SPEED - STEER_AT_REST) * share
end

-- What lies ahead along the truck's nose: the nearest car's distance, and whether a red light stands within `reach`.
local function Ahead(reach)
  local node = Truck.node
  local nose = node:TransformPoint(Engine.Vector3.New(0, 0.15, 0.37))
  local car_hit = Physics.Raycast(nose, node.forward, reach, CARS)
  local light = Physics.Raycast(nose, node.forward, reach, LIGHTS)
  local red = nil
  if light then
    local lamps = light.transform.parent
    local facing = Engine.Vector3.Dot(light.transform.forward, node.forward) <= -0.9
    if facing and lamps:Find("red").gameObject.activeSelf then red = light.distance end
  end
  return car_hit and car_hit.distance, red
end

-- Keeps to the lane at the traffic's cruise, and stops for cars and red lights ahead.
local function SelfDrive()
  local node, spline = Truck.node, Road.truck
  local target = node:InverseTransformPoint(spline:PointAt(Truck.distance + LOOK_AHEAD))
  local steer = math.max(-STEERING_LOCK, math.min(STEERING_LOCK, STEERING_GAIN * math.deg(math.atan2(target.x, target.z))))
  local car_gap, red_gap = Ahead(2.5)
  local gap = math.min(car_gap or math.huge, red_gap or math.huge)
  -- Aim at a speed that falls to nothing 0.25 short of what is ahead.
  local wanted = CRUISE
  if gap < math.huge then wanted = math.min(CRUISE, math.max(0, (gap - 0.25) * 40)) end
  local v = ForwardSpeed()
  if wanted < 1 and v < 3 then
    Truck.car:BrakeTorque(HANDBRAKE)
    Truck.car:RefreshSteer(steer)
    return
  end
  Drive(math.max(-1, math.min(1, (wanted - v) / 15)), steer)
end

local function KeysHeld()
  return Input.GetAxisRaw("Horizontal") ~= 0 or Input.GetAxisRaw("Vertical") ~= 0 or Input.GetKey(KeyCode.Space)
end

function Truck.LateUpdate(seconds)
  if not Engine.IsAlive(Truck.object) then return end
  Truck.distance = Road.Follow(Road.truck, Truck.distance, Truck.node.position)
  if KeysHeld() then
    Truck.autopilot, Truck.idle = false, 0
  elseif not Truck.autopilot then
    Truck.idle = Truck.idle + seconds
    if Truck.idle >= IDLE_SECONDS then Truck.autopilot = true end
  end

  if Truck.parked then
    Truck.car:BrakeTorque(HANDBRAKE)
  elseif Truck.autopilot then
    SelfDrive()
  elseif Input.GetKey(KeyCode.Space) then
    Truck.car:BrakeTorque(HANDBRAKE)
    Truck.car:RefreshSteer(Lock() * Input.GetAxis("Horizontal"))
  else
    Drive(Input.GetAxis("Vertical"), Lock() * Input.GetAxis("Horizontal"))
  end
  Truck.car:WheelAllignment()
end

return Truck
