#!/usr/bin/env bash
# Runs one end-to-end script against the real program on an accessibility bus of its own, under a
# window manager that frames its windows as a desktop does.
# Usage: run.sh PROGRAM OUTPUT_FOLDER SCRIPT (started under xvfb-run and dbus-run-session).
set -u
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$2"

# Runs the command until it succeeds; fails after `seconds` or as soon as process `pid` has ended.
# Usage: wait_until SECONDS PID COMMAND...
wait_until() {
  local seconds=$1 pid=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

wm_owns_screen() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'; }

stop() {
  for pid in "$@"; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
}

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
if ! gdbus wait --session --timeout 30 org.a11y.Bus; then
  echo "run.sh: the accessibility bus did not start"
  stop "$launcher"
  exit 1
fi

openbox --sm-disable >"$2/openbox.log" 2>&1 &
wm=$!
if ! wait_until 30 "$wm" wm_owns_screen; then
  echo "run.sh: the window manager did not take the screen:"
  cat "$2/openbox.log"
  stop "$wm" "$launcher"
  exit 1
fi

# No compiled modules beside the scripts: the source tree stays as it is.
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$here/$3" "$1" "$2"
rc=$?
stop "$wm" "$launcher"
exit $rc
