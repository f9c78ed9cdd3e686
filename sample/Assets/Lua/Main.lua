-- The first script to run, as soon as the scripts' bundle is in place. The game itself begins in Logic/Game.lua, once
-- assets can be loaded.

function Main()
  print("Ostrada sample, package version " .. SDKBridge.BundleVersion())

  -- A convoy is a template whose trucks come from a bundle of their own: both are loaded, the trucks' first.
  local bundles = KV.AssetBundles.AssetBundleManager.Instance
  bundles:Init(function()
    bundles:Load("Assets/Prafeb/Convoy.prefab", function(bundle)
      local convoy = bundle:Instantiate()
      print("Main made " .. convoy.name .. " with " .. convoy.transform.childCount .. " trucks")
    end)
  end)
end
