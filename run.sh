#!/usr/bin/env bash
# Installs what is missing, builds, and starts the sample. Options go to the program: see ./run.sh --help.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")

"$root/tools/prepare.sh" default ostrada ostrada-pack >&2

if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} && " $* " != *" --headless "* && " $* " != *" --no-draw "* ]]; then
  echo "There is no display, so the game runs headless." >&2
  if [[ " $* " != *" --screenshot"* ]]; then
    echo "Its last frame will be in $root/build/screenshot.png." >&2
    set -- --screenshot "$root/build/screenshot.png" "$@"
  fi
  set -- --headless "$@"
fi
exec "$root/build/ostrada" "$@"
