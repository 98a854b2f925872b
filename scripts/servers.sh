#!/usr/bin/env bash
# Throwaway Firebird 3 and MariaDB servers on loopback, data under /tmp/importacaldrin.
#   servers.sh start|stop|status
# Started by hand (never through systemd) and stopped by their own process ids.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

FB_PIDFILE="$IC_ROOT/firebird.pid"
FB_LOG="$IC_ROOT/firebird.log"
FB_LOCKDIR="$IC_ROOT/fblock"
FB_CONF_DIR=/etc/firebird/3.0
FB_SECURITY_DB=/var/lib/firebird/3.0/system/security3.fdb
FB_ALIAS='C:\bkp\caldrin\CAIXA.fdb'
FB_DEMO_DB="$IC_FB_DIR/demo.fdb"

MY_PIDFILE="$IC_ROOT/mariadb.pid"
MY_LOG="$IC_ROOT/mariadb.log"
MY_CNF="$IC_ROOT/mariadb.cnf"
MY_DATADIR="$IC_MYSQL_DIR/data"

WAIT_SECONDS=60

# True when the pid file names a live process running the expected program.
alive() {
    local pidfile="$1" comm="$2" pid
    [[ -s "$pidfile" ]] || return 1
    pid="$(<"$pidfile")"
    [[ "$pid" =~ ^[0-9]+$ ]] || return 1
    [[ -r "/proc/$pid/comm" && "$(<"/proc/$pid/comm")" == "$comm" ]] || return 1
    # A killed server lingers as a zombie until it is reaped.
    local stat
    stat="$(<"/proc/$pid/stat")" 2>/dev/null || return 1
    stat="${stat##*) }"
    [[ "${stat:0:1}" != Z && "${stat:0:1}" != X ]]
}

# True while the process of the pid file exists; start-stop-daemon writes the file just before
# it execs the server, so the program name may not be the server's yet.
exists() {
    local pid
    pid="$(<"$1")" || return 1
    [[ "$pid" =~ ^[0-9]+$ && -e "/proc/$pid" ]]
}

port_busy() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# A server that was just killed may hold its port for a moment.
port_stays_busy() {
    local i
    for ((i = 0; i < 50; i++)); do
        port_busy "$1" || return 1
        sleep 0.2
    done
    return 0
}

fail_with_log() {
    local what="$1" log="$2"
    echo "error: $what" >&2
    if [[ -f "$log" ]]; then
        echo "--- last lines of $log ---" >&2
        tail -n 30 "$log" >&2
    fi
    exit 1
}

stop_pid() {
    local pidfile="$1" comm="$2" name="$3"
    if ! alive "$pidfile" "$comm"; then
        rm -f "$pidfile"
        echo "$name: not running"
        return 0
    fi
    local pid
    pid="$(<"$pidfile")"
    kill -TERM "$pid" 2>/dev/null || true
    local i
    for ((i = 0; i < WAIT_SECONDS * 5; i++)); do
        [[ -e "/proc/$pid" ]] || break
        sleep 0.2
    done
    if [[ -e "/proc/$pid" ]]; then
        echo "$name: pid $pid did not stop in ${WAIT_SECONDS}s, killing it" >&2
        kill -KILL "$pid" 2>/dev/null || true
        sleep 0.5
    fi
    rm -f "$pidfile"
    echo "$name: stopped"
}

# ---------------------------------------------------------------- Firebird

fb_prepare_dirs() {
    mkdir -p "$IC_ROOT" "$IC_FB_DIR" "$FB_LOCKDIR"
    chmod 755 "$IC_ROOT"
    chown firebird:firebird "$IC_FB_DIR" "$FB_LOCKDIR"
    chmod 775 "$IC_FB_DIR"
    chmod 770 "$FB_LOCKDIR"
}

# Makes the Windows-style database name of the window's start values open the demo file.
fb_alias() {
    local conf="$FB_CONF_DIR/databases.conf"
    local line="$FB_ALIAS = $FB_DEMO_DB"
    if grep -qxF "$line" "$conf"; then
        return 0
    fi
    local tmp
    tmp="$(mktemp)"
    # The alias goes through the environment: awk -v would read its backslashes as escapes.
    ALIAS="$FB_ALIAS" awk '{
        key = $0; sub(/[ \t]*=.*/, "", key)
        if (key != ENVIRON["ALIAS"]) print
    }' "$conf" >"$tmp"
    printf '%s\n' "$line" >>"$tmp"
    cat "$tmp" >"$conf"
    rm -f "$tmp"
}

fb_answers() {
    ISC_USER=SYSDBA ISC_PASSWORD="$ZELVAN_PASSWORD" \
        fbsvcmgr "localhost/$ZELVAN_PORT:service_mgr" -info_server_version >/dev/null 2>&1
}

fb_start() {
    if alive "$FB_PIDFILE" firebird; then
        echo "firebird: already running (pid $(<"$FB_PIDFILE"), port $ZELVAN_PORT)"
        return 0
    fi
    rm -f "$FB_PIDFILE"
    if port_stays_busy "$ZELVAN_PORT"; then
        die "firebird: port $ZELVAN_PORT is taken by a process this script did not start:
$(ss -ltnp "sport = :$ZELVAN_PORT" 2>/dev/null || true)"
    fi
    fb_prepare_dirs
    fb_alias
    # Lock files of a server that died uncleanly would confuse the next one.
    rm -rf "${FB_LOCKDIR:?}"/*

    # The known password goes into the security database while no server holds it; run as the
    # firebird user so that every file it touches stays the server's.
    local out
    if ! out="$(printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" \
        "$ZELVAN_PASSWORD" |
        runuser -u firebird -- env FIREBIRD_LOCK="$FB_LOCKDIR" \
            isql-fb -q -b -user SYSDBA "$FB_SECURITY_DB" 2>&1)"; then
        die "firebird: could not set the SYSDBA password in $FB_SECURITY_DB:
$out"
    fi

    # RemoteBindAddress (Debian's firebird.conf sets it to localhost) keeps the server on loopback,
    # but the server ignores it when given a port with -p: only another port needs that option.
    local args=()
    if [[ "$ZELVAN_PORT" != 3050 ]]; then
        args=(-p "$ZELVAN_PORT")
        echo "firebird: port $ZELVAN_PORT given with -p, so the server listens on every interface"
    fi
    : >"$FB_LOG"
    chown firebird:firebird "$FB_LOG"
    FIREBIRD_LOCK="$FB_LOCKDIR" start-stop-daemon --start --background --make-pidfile \
        --pidfile "$FB_PIDFILE" --chuid firebird:firebird --output "$FB_LOG" \
        --exec /usr/sbin/firebird -- "${args[@]}"

    local i
    for ((i = 0; i < WAIT_SECONDS * 5; i++)); do
        exists "$FB_PIDFILE" || fail_with_log "firebird: the server exited at start" "$FB_LOG"
        if fb_answers; then
            echo "firebird: running (pid $(<"$FB_PIDFILE"), 127.0.0.1:$ZELVAN_PORT)"
            return 0
        fi
        sleep 0.2
    done
    fail_with_log "firebird: no answer on port $ZELVAN_PORT within ${WAIT_SECONDS}s" "$FB_LOG"
}

fb_status() {
    if alive "$FB_PIDFILE" firebird; then
        if fb_answers; then
            echo "firebird: running (pid $(<"$FB_PIDFILE"), port $ZELVAN_PORT)"
        else
            echo "firebird: pid $(<"$FB_PIDFILE") alive but not answering on port $ZELVAN_PORT"
            return 1
        fi
    else
        echo "firebird: stopped"
        return 1
    fi
}

# ---------------------------------------------------------------- MariaDB

my_write_cnf() {
    cat >"$MY_CNF" <<EOF
[mysqld]
user = mysql
datadir = $MY_DATADIR
socket = $IC_MYSQL_SOCKET
pid-file = $IC_MYSQL_DIR/mariadbd.pid
log-error = $MY_LOG
port = $MIROVA_PORT
bind-address = 127.0.0.1
character-set-server = utf8mb4
collation-server = utf8mb4_general_ci
lower_case_table_names = 0
innodb_buffer_pool_size = 256M

[client]
socket = $IC_MYSQL_SOCKET
port = $MIROVA_PORT
default-character-set = utf8mb4
EOF
}

my_answers() {
    MYSQL_PWD="$MIROVA_PASSWORD" mariadb --protocol=TCP -h 127.0.0.1 -P "$MIROVA_PORT" -u root \
        -N -e 'select 1' >/dev/null 2>&1
}

# root logs in with the known password over TCP, whether the client is matched as localhost or as
# 127.0.0.1; the system's root still gets in through the socket without one.
my_set_root() {
    local sql="
ALTER USER 'root'@'localhost' IDENTIFIED VIA mysql_native_password
    USING PASSWORD('$MIROVA_PASSWORD') OR unix_socket;
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY '$MIROVA_PASSWORD';
ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$MIROVA_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;"
    if ! echo "$sql" | mariadb --no-defaults --protocol=SOCKET --socket="$IC_MYSQL_SOCKET" \
        -u root 2>/dev/null; then
        echo "$sql" | MYSQL_PWD="$MIROVA_PASSWORD" mariadb --no-defaults --protocol=SOCKET \
            --socket="$IC_MYSQL_SOCKET" -u root ||
            die "mariadb: could not set the root password"
    fi
}

my_start() {
    if alive "$MY_PIDFILE" mariadbd; then
        echo "mariadb: already running (pid $(<"$MY_PIDFILE"), port $MIROVA_PORT)"
        return 0
    fi
    rm -f "$MY_PIDFILE"
    if port_stays_busy "$MIROVA_PORT"; then
        die "mariadb: port $MIROVA_PORT is taken by a process this script did not start:
$(ss -ltnp "sport = :$MIROVA_PORT" 2>/dev/null || true)"
    fi
    mkdir -p "$IC_ROOT" "$IC_MYSQL_DIR"
    chmod 755 "$IC_ROOT"
    chown mysql:mysql "$IC_MYSQL_DIR"
    chmod 755 "$IC_MYSQL_DIR"
    my_write_cnf
    : >"$MY_LOG"
    chown mysql:mysql "$MY_LOG"

    if [[ ! -d "$MY_DATADIR/mysql" ]]; then
        rm -rf "$MY_DATADIR"
        local out
        if ! out="$(mariadb-install-db --defaults-file="$MY_CNF" --user=mysql \
            --skip-test-db 2>&1)"; then
            die "mariadb: mariadb-install-db failed:
$out"
        fi
    fi

    start-stop-daemon --start --background --make-pidfile --pidfile "$MY_PIDFILE" \
        --output "$IC_ROOT/mariadb.out" --exec /usr/sbin/mariadbd -- --defaults-file="$MY_CNF"

    local i ready=0
    for ((i = 0; i < WAIT_SECONDS * 5; i++)); do
        exists "$MY_PIDFILE" || fail_with_log "mariadb: the server exited at start" "$MY_LOG"
        if [[ -S "$IC_MYSQL_SOCKET" ]] &&
            mariadb-admin --no-defaults --socket="$IC_MYSQL_SOCKET" ping >/dev/null 2>&1; then
            ready=1
            break
        fi
        sleep 0.2
    done
    ((ready)) || fail_with_log "mariadb: no answer within ${WAIT_SECONDS}s" "$MY_LOG"
    my_answers || my_set_root
    my_answers || fail_with_log "mariadb: root cannot log in over TCP on port $MIROVA_PORT" "$MY_LOG"
    # No other way in for root, least of all one without a password.
    mysql_run "" -N -e "SELECT host FROM mysql.user WHERE user = 'root'
                        AND host NOT IN ('localhost', '127.0.0.1')" |
        while read -r host; do printf "DROP USER 'root'@'%s';\n" "$host"; done | mysql_run ""
    echo "mariadb: running (pid $(<"$MY_PIDFILE"), 127.0.0.1:$MIROVA_PORT)"
}

my_status() {
    if alive "$MY_PIDFILE" mariadbd; then
        if my_answers; then
            echo "mariadb: running (pid $(<"$MY_PIDFILE"), port $MIROVA_PORT)"
        else
            echo "mariadb: pid $(<"$MY_PIDFILE") alive but not answering on port $MIROVA_PORT"
            return 1
        fi
    else
        echo "mariadb: stopped"
        return 1
    fi
}

# ---------------------------------------------------------------- main

[[ $EUID -eq 0 ]] || die "servers.sh runs as root (it starts the servers as their own users)"

case "${1:-}" in
start)
    fb_start
    my_start
    ;;
stop)
    stop_pid "$FB_PIDFILE" firebird firebird
    stop_pid "$MY_PIDFILE" mariadbd mariadb
    ;;
status)
    rc=0
    fb_status || rc=1
    my_status || rc=1
    exit $rc
    ;;
*)
    echo "usage: $0 start|stop|status" >&2
    exit 2
    ;;
esac
