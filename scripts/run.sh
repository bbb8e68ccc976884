#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the programs (hueset, hueset-cli) and starts Hueset.
# Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target hueset hueset-cli -j"$(nproc)"
# Where the program keeps its settings: beside it while its folder can be written (portable
# use), else in the per-user configuration folder.
if [ -w build/bin ]; then
    settings="$PWD/build/bin/hueset.ini"
else
    settings="${XDG_CONFIG_HOME:-$HOME/.config}/Hueset/hueset.ini"
fi
echo "Programs: $PWD/build/bin/hueset and $PWD/build/bin/hueset-cli"
echo "Settings file: $settings"
exec build/bin/hueset "$@"
