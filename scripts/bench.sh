#!/usr/bin/env bash
# Builds, then runs every benchmark program against the local servers.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$REPO_ROOT/scripts/install.sh"
bash "$REPO_ROOT/scripts/servers.sh" start
bash "$REPO_ROOT/scripts/build.sh"

run_env
export QT_QPA_PLATFORM=offscreen
shopt -s nullglob
benches=("$BUILD_DIR"/bench/*_bench)
if ((${#benches[@]} == 0)); then
    echo "bench.sh: no benchmark programs built"
    exit 0
fi
rc=0
for b in "${benches[@]}"; do
    [[ -x "$b" ]] || continue
    echo "=== $(basename "$b")"
    "$b" || rc=$?
done
exit $rc
