#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests. Options go to ctest, for example -R Traffic.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

tools/prepare.sh default
ctest --preset default --parallel "$(nproc)" "$@"
