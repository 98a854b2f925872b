#!/usr/bin/env bash
# The demo: seeds a sample shop into both local servers and opens the window, whose start values
# (server "localhost", C:\bkp\caldrin\CAIXA.fdb, database "beleza") reach it as they stand.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash "$REPO_ROOT/scripts/install.sh"
bash "$REPO_ROOT/scripts/servers.sh" start
bash "$REPO_ROOT/scripts/build.sh"

echo "demo.sh: seeding the shop (Firebird $IC_FB_DIR/demo.fdb, MariaDB database beleza)"
fb_create_db "$IC_FB_DIR/demo.fdb" "$REPO_ROOT/tests/fixtures/source.sql" \
    "$REPO_ROOT/tests/fixtures/demo_source.sql"
mysql_create_db beleza "$REPO_ROOT/tests/fixtures/destination.sql"

run_env
app="$BUILD_DIR/app/ImportaCaldrin"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$app" "$@"
fi
echo "demo.sh: no display found, so the window opens on a virtual screen (xvfb-run -a)"
exec xvfb-run -a "$app" "$@"
