-- The sample's world: the road loop, the ground, sunlight, sky and fog, and some four thousand houses, trees, signs and
-- empty markers beside the road, which the streaming root shows and hides around the camera.
--
--   require "Logic/World"
--   World.Start(camera_object)
--
-- The camera object must be the main camera's (tagged "MainCamera"), and a root object, or the child of one that stays
-- at the origin: the streamed square follows its local position. Whatever moves it, the world follows.

World = {
  shown = 0,   -- how often the streaming root has shown an object, and hidden one, since the start
  hidden = 0,
  near = 0,    -- objects shown now
}

local kWorld = "Assets/Prafeb/World/World.prefab"
local kFogShader = "Assets/Shaders/Fog.shader"
local kGradeShader = "Assets/Shaders/ColorGrade.shader"

-- The streamed square around the camera, in units. The fog hides its edge, where objects come and go.
local kNearSize = 90
local kNearHeight = 40      -- so that a camera high above the road still meets the objects on the ground
local kSecondsBetweenNotes = 10

local near_objects = {}     -- the objects shown now, as keys

local function Load(path, use)
  KV.AssetBundles.AssetBundleManager.Instance:Load(path, function(bundle)
    if bundle then
      use(bundle)
    else
      Tessaly.Util.LogError("World: cannot load " .. path)
    end
  end)
end

function World.OnShow(object)
  World.shown = World.shown + 1
  if not near_objects[object] then
    near_objects[object] = true
    World.near = World.near + 1
  end
end

function World.OnHide(object)
  World.hidden = World.hidden + 1
  if near_objects[object] then
    near_objects[object] = nil
    World.near = World.near - 1
  end
end

local function SetUpCamera(camera_object)
  local camera = camera_object:GetComponent(Engine.Camera)
  if not camera or camera ~= Engine.Camera.main then
    Tessaly.Util.LogError("World.Start: " .. camera_object.name .. " is not the main camera, so nothing will stream")
  end
  if camera then camera.clearFlags = Engine.CameraClearFlags.Skybox end

  local detector = camera_object:GetComponent("SceneTransformExDetector")
      or camera_object:AddComponent("SceneTransformExDetector")
  detector.width = kNearSize
  detector.height = kNearSize
  detector.yHeight = kNearHeight

  local fog = camera_object:GetComponent(FogPostEffect) or camera_object:AddComponent(FogPostEffect)
  fog.fog_color = Engine.Color.New(0.75, 0.84, 0.93, 1)
  fog.intensity = 0.04
  fog.LinearIntensity = 0.001
  fog.Brightness = 1
  fog.Saturation = 1.1
  fog.Contrast = 1.05
  Load(kFogShader, function(bundle)
    if Engine.IsAlive(fog) then fog.fog_shader = bundle.mainObject end
  end)
  Load(kGradeShader, function(bundle)
    if Engine.IsAlive(fog) then fog.bright_shader = bundle.mainObject end
  end)
end

-- Notes now and then in the log how much of the world is near, while the world is there.
local function NoteNear(root)
  local last
  while true do
    Engine.Wait(kSecondsBetweenNotes)
    if not Engine.IsAlive(root) then return end
    local note = string.format("World: %d objects near the camera (%d shown, %d hidden so far)", World.near,
                               World.shown, World.hidden)
    if note ~= last then print(note) end
    last = note
  end
end

local function StartStreaming(world)
  local streaming = world.transform:Find("Streaming")
  local root = streaming:GetComponent(QuadTreeMonoBehaviour)
  streaming:GetComponent(QuadTreeDataBehaviour):LoadTreeData(root.path, function(file)
    root:SetObject(file:bounds(), file.Objs)
    print(string.format("World: %d objects beside the road", #file.Objs))
  end)
  Engine.StartRoutine(NoteNear, root)
end

-- Sets up the world around the camera. Called once; the world arrives a few frames later.
function World.Start(camera_object)
  SetUpCamera(camera_object)
  if Game and not Game.quadTreeOnShow then Game.quadTreeOnShow = World.OnShow end
  if Game and not Game.quadTreeOnHide then Game.quadTreeOnHide = World.OnHide end
  if World.loading or World.object and Engine.IsAlive(World.object) then return end

  World.loading = true
  Load(kWorld, function(bundle)
    World.loading = false
    near_objects, World.near = {}, 0  -- an earlier world's went with it
    World.object = bundle:Instantiate()
    StartStreaming(World.object)
  end)
end
