#!/usr/bin/env bash
# Fails when a header includes from a layer above its own, or a third-party library is used outside src/platform.
set -euo pipefail
cd "$(dirname "$0")/../src"

layers=(platform framework/core services asset_bundles script_host framework/managers ui streaming driving adverts
  framework/lifecycle startup desktop)
libraries='(lua|lauxlib|lualib|bt[A-Z]|Bullet|LinearMath|bullet/|GLES|EGL|SDL|curl/|openssl/|libav|libsw|AL/|asio|zip\.h|ft2build|stb|tiny_obj|pugixml)'

offences=$(
  for ((i = 0; i < ${#layers[@]}; ++i)); do
    for above in "${layers[@]:i+1}"; do
      grep -rsn --include='*.h' "#include \"$above/" "${layers[i]}" || true
    done
  done
  grep -rnE --exclude-dir=platform "#include <$libraries" . || true
  grep -nE "#include <$libraries" platform/*.h || true
)
[[ -z $offences ]] || { printf 'These includes break the layering:\n%s\n' "$offences" >&2 && exit 1; }
