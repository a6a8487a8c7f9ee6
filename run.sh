#!/usr/bin/env bash
# Installs what is missing, builds the program (with its database, matrices and guide; not the
# tests and benchmarks), and starts Quintora.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh quintora
exec ./build/quintora "$@"
