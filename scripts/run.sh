#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ -x build/src/app/quantora ]; then
  exec build/src/app/quantora "$@"
fi
echo "Quantora command line demo:"
build/src/cli/quantora-cli eval "2*PI"
build/src/cli/quantora-cli convert temperature 37 Celsius Fahrenheit
