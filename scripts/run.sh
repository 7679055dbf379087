#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
# Arguments are passed to the game (for example --scale 3 or a city file).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tarvale_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tarvale tarvale-cli
exec build/bin/tarvale "$@"
