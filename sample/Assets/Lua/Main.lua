-- The first script to run, as soon as the scripts' bundle is in place. The game itself begins in Logic/Game.lua, once
-- assets can be loaded.

function Main()
  print("Ostrada sample, package version " .. SDKBridge.BundleVersion())
end
