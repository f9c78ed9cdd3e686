-- The garage: the truck stands still, the camera goes round to its front, and a view offers the paint's colour picker
-- and a change of wheels and bumper.

local Garage = {}

local ORDER = 20
local PATH = "Assets/Prafeb/Drive/Garage.prefab"
local EYE = Engine.Vector3.New(0.62, 0.34, 0.78)  -- where the camera looks from, in the truck's space
local AIM = Engine.Vector3.New(-0.08, 0.14, 0)
local SWING = 2.5  -- shares of the way to the eye in a second

local Input, KeyCode = Engine.Input, Engine.KeyCode

local truck, camera, follow, hud
local parts  -- {wheels = {templates}, bumpers = {templates}}
local wheel_choice, bumper_choice = 1, 1
local context, board

Garage.isOpen = false

function Garage.Init(the_truck, the_camera, the_parts, the_hud)
  truck, camera, parts, hud = the_truck, the_camera, the_parts, the_hud
  follow = camera:GetComponent(require "Follow")
  Engine.LateUpdateEvent:AddListener(function(seconds)
    if Garage.isOpen then
      local node = camera.transform
      local eye = truck.node:TransformPoint(EYE)
      node.position = Engine.Vector3.Lerp(node.position, eye, math.min(1, SWING * seconds))
      node:LookAt(truck.node:TransformPoint(AIM))
    end
  end)
  Engine.UpdateEvent:AddListener(function()
    if Input.GetKeyDown(KeyCode.G) then Garage.Toggle() end
    if Garage.isOpen and Input.GetKeyDown(KeyCode.Escape) then Garage.Close() end
    if Garage.isOpen and Input.GetKeyDown(KeyCode.Alpha1) then Garage.NextWheels() end
    if Garage.isOpen and Input.GetKeyDown(KeyCode.Alpha2) then Garage.NextBumper() end
  end)
end

function Garage.NextWheels()
  wheel_choice = wheel_choice % #parts.wheels + 1
  truck.refit:SetupWheel(parts.wheels[wheel_choice], -1)
end

function Garage.NextBumper()
  bumper_choice = bumper_choice % #parts.bumpers + 1
  truck.refit.Bumper = parts.bumpers[bumper_choice]
end

-- What a touch of the picker does: the bar's place sets the hue, and the square's gives a colour to the paint.
function Garage.Paint(color) truck.refit.Color = color end

local function Wire(node)
  board = node:Find("Panel/Paint"):GetComponent(ColorBoard)
  board.call:AddListener(Garage.Paint)
  local function Click(name, f)
    node:Find("Panel/" .. name):GetComponent(Engine.Button).onClick:AddListener(f)
  end
  Click("Wheels", Garage.NextWheels)
  Click("Bumper", Garage.NextBumper)
  Click("Close", Garage.Close)
end

function Garage.Open()
  if Garage.isOpen then return end
  Garage.isOpen = true
  truck.parked = true
  follow.enabled = false
  hud.SetVisible(false)
  context = UIView.UIManager.Instance:AddContext(ORDER, PATH, function(node)
    if not board or not Engine.IsAlive(board) then Wire(node) end
  end, true)
end

function Garage.Close()
  if not Garage.isOpen then return end
  Garage.isOpen = false
  truck.parked = false
  follow.enabled = true
  hud.SetVisible(true)
  UIView.UIManager.Instance:RemoveContext(context)
  context = nil
end

function Garage.Toggle()
  if Garage.isOpen then Garage.Close() else Garage.Open() end
end

-- The picker, as the headless tour works it: the hue, then a shade of it, then the colour that the square shows there.
function Garage.Pick(hue, saturation, value)
  if not board then return end
  board.color_value = hue
  board:UpdateColorAtlas()
  Garage.Paint(Garage.Hsv(hue, saturation, value))
end

-- The colour that the picker draws for a hue, saturation and value, each from 0 to 1.
function Garage.Hsv(hue, saturation, value)
  local function channel(sector)
    local from_opposite = math.abs(((hue * 6 - sector) % 6) - 3)
    return value * (1 - saturation * math.max(0, math.min(1, 2 - from_opposite)))
  end
  return Engine.Color.New(channel(0), channel(2), channel(4), 1)
end

return Garage
