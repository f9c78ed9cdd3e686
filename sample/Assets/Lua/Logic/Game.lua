Game = {}

function Game.OnInitOK()
  Tessaly.LuaHelper.GetResManager():Load("Assets/Prafeb/Convoy.prefab", function(bundle)
    local convoy = bundle:Instantiate()
    print(convoy.name .. " has " .. convoy.transform.childCount .. " trucks")
    if Engine.Application.isHeadless and not Engine.Application.frameLimit then Engine.Application.Quit() end
  end)
end

function Game.Destory() end
