-- What is over the drive: the speedometer, the keys, who drives, and the mirror's picture.

local Hud = {}

local ORDER = 10
local PATH = "Assets/Prafeb/Drive/Hud.prefab"
local FULL_SCALE = 120  -- km/h at the end of the speedometer's bar

local view  -- the view's node, once it has loaded

-- The mirror's camera makes its texture in its first frame, and puts it on the glass.
local function MirrorPicture(truck)
  local glass = truck.node:Find("RearView/Glass")
  return glass and glass:GetComponent(Engine.MeshRenderer).sharedMaterial:GetTexture("_MainTex")
end

function Hud.Open(truck)
  UIView.UIManager.Instance:AddContext(ORDER, PATH, function(node)
    view = node
    local speed = node:Find("Speedometer/Value"):GetComponent(Engine.Text)
    local needle = node:Find("Speedometer/Scale/Needle"):GetComponent(Engine.Image)
    local title = node:Find("Mode/Title"):GetComponent(Engine.Text)
    local hint = node:Find("Mode/Hint"):GetComponent(Engine.Text)
    local mirror = node:Find("Mirror")
    local glass = node:Find("Mirror/Glass"):GetComponent(Engine.RawImage)
    Engine.LateUpdateEvent:AddListener(function()
      if not Engine.IsAlive(truck.object) then return end
      -- The traffic's speed units read as km/h: it cruises at 60.
      local kmh = truck.Speed()
      speed.text = string.format("%d", math.floor(kmh + 0.5))
      needle.fillAmount = math.min(kmh / FULL_SCALE, 1)
      if truck.parked then
        title.text, hint.text = "IN THE GARAGE", "G or the button drives on"
      elseif truck.autopilot then
        title.text, hint.text = "AUTOPILOT", "The arrow keys or W A S D take the wheel"
      else
        title.text, hint.text = "YOU DRIVE", "Let go of the keys, and soon it drives itself"
      end
      mirror.gameObject:SetActive(truck.car.IsShowRealView)
      if not glass.texture then glass.texture = MirrorPicture(truck) end
    end)
  end, true)
end

function Hud.SetVisible(visible)
  if view then view.gameObject:SetActive(visible) end
end

return Hud
