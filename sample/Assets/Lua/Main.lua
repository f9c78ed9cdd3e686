-- The first script to run, as soon as the scripts' bundle is in place.

function Main()
  local bundles = KV.AssetBundles.AssetBundleManager.Instance
  bundles:Init(function()
    bundles:Load("Assets/Prafeb/Convoy.prefab", function(bundle)
      local convoy = bundle:Instantiate()
      print(convoy.name .. " has " .. convoy.transform.childCount .. " trucks")
      Engine.Application.Quit()
    end)
  end)
end
