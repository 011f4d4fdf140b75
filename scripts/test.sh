#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" desktop-file-utils appstream
cd "$QIVARO_BUILD"
ctest --output-on-failure --parallel "$(nproc)"
