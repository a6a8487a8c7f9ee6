#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quintora.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
exec ./build/quintora "$@"
