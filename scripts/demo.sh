#!/usr/bin/env bash
# demo.sh: set-up, builds the rulelib tool in the default configuration and
# runs the demo: the four enumeration tables, through the library's exports.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset default --log-level=WARNING
cmake --build --preset default --parallel "$(nproc)" --target rulelib

build/default/tools/rulelib/rulelib enums
