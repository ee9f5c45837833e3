#!/usr/bin/env bash
# Runs a Windows program under Wine with the build folder's own prefix and
# home, quietly and without menu entries:
#     wine.sh WINE64 HOME_FOLDER PROGRAM.exe [ARGUMENT ...]
#     wine.sh WINE64 HOME_FOLDER start|stop
# The prefix HOME_FOLDER/prefix is made on first use. `start` starts the
# session's server, to stay until `stop` or 30 s after its last program,
# and its services, apart from the caller's pipes: ctest would otherwise wait
# for them to end after each test.
set -euo pipefail
wine64="$1"
home="$2"
shift 2

wine_folder="$(dirname "$wine64")"
export HOME="$home"
export WINEPREFIX="$home/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
export XDG_CACHE_HOME="$home/.cache" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
# The server's socket folder goes where TMPDIR says: into the home too.
export TMPDIR="$home/tmp"
export PATH="$wine_folder:$PATH"
wineserver="$wine_folder/wineserver"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"

mkdir -p "$home" "$TMPDIR"
# One prefix for every test, made headless (no DISPLAY) under a lock, and
# its server let end, so that a window shown later reaches its X server.
exec 9>"$home/prefix.lock"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY setsid "$wine64" wineboot -i </dev/null >"$home/wineboot.log" 2>&1
    "$wineserver" -w
fi
flock -u 9

case "$1" in
    start)
        # Persistent for 30 s after the last program: the gaps between tests,
        # and an end of its own should `stop` never come.
        setsid "$wineserver" -p30 </dev/null >/dev/null 2>&1 || true
        setsid "$wine64" wineboot </dev/null >/dev/null 2>&1
        ;;
    stop)
        "$wineserver" -k 2>/dev/null || true
        ;;
    *)
        exec "$wine64" "$@"
        ;;
esac
