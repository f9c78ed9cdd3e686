#!/usr/bin/env bash
# Installs what is missing, builds, and starts the sample. Options go to the program: see ./run.sh --help.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")

"$root/tools/prepare.sh" default ostrada ostrada-pack >&2
exec "$root/build/ostrada" "$@"
