-- The loop's lanes. The centreline is a rectangle from (-100, -100) to (100, 100) on the ground, its corners rounded to
-- a radius of 30. It is walked from (100, 0, 0) heading north, anticlockwise seen from above; traffic keeps to the right.

local cjson = require "cjson"

local Road = {}

local HALF, RADIUS = 100, 30
local STRAIGHT_STEP, CORNER_STEP = 10, 1.5  -- units along a straight; degrees round a corner

Road.LANE_WIDTH = 0.35
Road.OUTER, Road.INNER = 0.525, 0.175  -- offsets to the right of the forward direction

-- The centreline as points {x, z} with their headings {dx, dz}, from the start round to just before it.
local function Centreline()
  local points = {}
  local function add(x, z, dx, dz) points[#points + 1] = {x = x, z = z, dx = dx, dz = dz} end
  local function straight(x0, z0, x1, z1)
    local length = math.sqrt((x1 - x0) ^ 2 + (z1 - z0) ^ 2)
    local steps = math.ceil(length / STRAIGHT_STEP)
    for i = 0, steps - 1 do
      local t = i / steps
      add(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, (x1 - x0) / length, (z1 - z0) / length)
    end
  end
  local function corner(cx, cz, from)
    for degrees = 0, 90 - CORNER_STEP, CORNER_STEP do
      local a = math.rad(from + degrees)
      add(cx + RADIUS * math.cos(a), cz + RADIUS * math.sin(a), -math.sin(a), math.cos(a))
    end
  end
  local inner = HALF - RADIUS
  straight(HALF, 0, HALF, inner)
  corner(inner, inner, 0)
  straight(inner, HALF, -inner, HALF)
  corner(-inner, inner, 90)
  straight(-HALF, inner, -HALF, -inner)
  corner(-inner, -inner, 180)
  straight(-inner, -HALF, inner, -HALF)
  corner(inner, -inner, 270)
  straight(HALF, -inner, HALF, 0)
  return points
end

-- The line `offset` to the right of the centreline, as points of a spline, in the forward direction or against it.
local function Line(offset, backwards)
  local line = {}
  for _, p in ipairs(Centreline()) do
    -- To the right of a heading (dx, dz) is (dz, -dx): east when heading north.
    line[#line + 1] = {p.x + p.dz * offset, 0, p.z - p.dx * offset}
  end
  if backwards then
    -- From the same start, the other way round: so that a distance d along it meets the forward line's at its length
    -- less d.
    for i = 2, math.floor((#line + 1) / 2) do line[i], line[#line + 2 - i] = line[#line + 2 - i], line[i] end
  end
  return line
end

-- A closed spline object under `parent` along the line. With `lanes`, it carries a RoadOffset, so that each car put on
-- it takes this lane or the one to its right at random.
local function MakeSpline(parent, name, offset, backwards, lanes)
  local record = {name = name, closed = true, points = Line(offset, backwards)}
  local spline = Tessaly.Util.importSpline(parent, cjson.encode({Array = {record}}), Engine.SerializationSpace.World)
  if lanes then
    local lane = spline.gameObject:AddComponent(RoadOffset)
    lane.Count, lane.offset, lane.IsOffset = 2, Road.LANE_WIDTH, true
  end
  return spline
end

-- Makes the splines: `forward` and `backward` for traffic (each its inner lane, with the outer one to its right), and
-- `truck` along the outer forward lane, for the truck's own driving.
function Road.Build()
  local root = Engine.GameObject.New("Lanes").transform
  Road.forward = MakeSpline(root, "Forward", Road.INNER, false, true)
  Road.backward = MakeSpline(root, "Backward", -Road.INNER, true, true)
  Road.truck = MakeSpline(root, "TruckLane", Road.OUTER, false, false)
end

-- The distance along the spline nearest to `position`, found from a guess near it.
function Road.Follow(spline, distance, position)
  for _ = 1, 3 do
    local point, tangent = spline:PointAt(distance), spline:TangentAt(distance).normalized
    local step = (position.x - point.x) * tangent.x + (position.z - point.z) * tangent.z
    distance = distance + math.max(-5, math.min(5, step))
  end
  local length = spline.Length
  return (distance % length + length) % length
end

-- The distance along the spline of the point nearest to `position`, searched over the whole loop.
function Road.Nearest(spline, position)
  local best, best_distance = 0, math.huge
  for d = 0, spline.Length, 2 do
    local point = spline:PointAt(d)
    local gap = (point.x - position.x) ^ 2 + (point.z - position.z) ^ 2
    if gap < best_distance then best, best_distance = d, gap end
  end
  return Road.Follow(spline, best, position)
end

return Road
