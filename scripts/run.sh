#!/usr/bin/env bash
# Installs what is missing, builds and starts the console.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh" -DCORVANE_TESTS=OFF
exec "${BUILD_DIR:-$here/build}/bin/Corvane" "$@"
