#!/usr/bin/env bash
# The demo: seeds a sample shop into both local servers (emptying what an earlier demo left) and
# opens the window, whose start values (server "localhost", C:\bkp\caldrin\CAIXA.fdb, database
# "beleza") reach it as they stand. Without a display the window is served to VNC viewers on
# loopback only.
#   demo.sh                 the window
#   demo.sh --tour [DIR]    the program drives itself through every step, saves a screenshot of
#                           each into DIR (default build/tour) and ends
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

tour=""
if [[ "${1:-}" == "--tour" ]]; then
    tour="${2:-$BUILD_DIR/tour}"
elif [[ $# -gt 0 ]]; then
    die "usage: demo.sh [--tour [FOLDER]]"
fi

bash "$REPO_ROOT/scripts/install.sh"
bash "$REPO_ROOT/scripts/servers.sh" start
bash "$REPO_ROOT/scripts/build.sh"

echo "demo.sh: seeding the shop afresh (Firebird $IC_FB_DIR/demo.fdb, MariaDB database beleza:"
echo "         whatever an earlier demo imported there is emptied)"
fb_create_db "$IC_FB_DIR/demo.fdb" "$REPO_ROOT/tests/fixtures/source.sql" \
    "$REPO_ROOT/tests/fixtures/demo_source.sql"
mysql_create_db beleza "$REPO_ROOT/tests/fixtures/destination.sql"

run_env
has_display() { [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; }

# Runs a program in the background and waits for it, passing SIGINT and SIGTERM on, so it stops
# in order (between two rows of a run) and this script can clean up after it.
run() {
    "$@" &
    local pid=$!
    trap 'kill -INT '"$pid"' 2>/dev/null || true' INT
    trap 'kill -TERM '"$pid"' 2>/dev/null || true' TERM
    local rc=0
    while kill -0 "$pid" 2>/dev/null; do
        wait "$pid" && rc=0 || rc=$?
    done
    trap - INT TERM
    return "$rc"
}

if [[ -n "$tour" ]]; then
    rm -rf "$tour"
    mkdir -p "$tour"
    has_display || export QT_QPA_PLATFORM=offscreen
    echo "demo.sh: the tour: connect, every import, both comparisons and their listings; a screenshot of each step (and a PDF of each listing) goes to $tour"
    rc=0
    run "$BUILD_DIR/demo/ImportaCaldrinTour" "$tour" || rc=$?
    echo "demo.sh: tour ended (exit $rc); screenshots in $tour:"
    ls "$tour"
    exit "$rc"
fi

app="$BUILD_DIR/app/ImportaCaldrin"
if has_display; then
    rc=0
    run "$app" || rc=$?
    exit "$rc"
fi

# No display: a private X server that is also a VNC server, listening on 127.0.0.1 only
# (Qt's own VNC platform plugin always listens on every address).
vnc_pid=""
cleanup() { [[ -n "$vnc_pid" ]] && kill "$vnc_pid" 2>/dev/null || true; }
trap cleanup EXIT
for n in $(seq 1 30); do
    [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] && continue
    port=$((5900 + n))
    Xvnc ":$n" -interface 127.0.0.1 -localhost -rfbport "$port" -SecurityTypes None \
        -nolisten tcp -geometry 1024x768 -depth 24 -desktop "ImportaCaldrin" \
        >"$IC_ROOT/xvnc.log" 2>&1 &
    vnc_pid=$!
    for _ in $(seq 1 50); do
        [[ -e "/tmp/.X11-unix/X$n" ]] && break
        kill -0 "$vnc_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$vnc_pid" 2>/dev/null && [[ -e "/tmp/.X11-unix/X$n" ]]; then
        break
    fi
    vnc_pid=""
done
[[ -n "$vnc_pid" ]] || die "could not start Xvnc (see $IC_ROOT/xvnc.log)"
export DISPLAY=":$n"
cat <<EOM
demo.sh: no display here, so the window is on a VNC screen at 127.0.0.1:$port (this machine
         only; no password, so anyone logged in here can connect).
         Look at it:  vncviewer 127.0.0.1::$port
         From another machine:  ssh -L $port:127.0.0.1:$port $(id -un)@$(hostname -f 2>/dev/null || hostname)
                                then  vncviewer localhost::$port
         Stop the demo:  Ctrl+C here (a running import stops between two rows), or
                         kill -TERM $$
EOM
rc=0
run "$app" || rc=$?
exit "$rc"
