#!/usr/bin/env bash
# A recorded run of the game's CPU use in its real window: the game is
# started on a virtual X server with fresh options at one speed after the
# other (paused first), left alone for a while, and the share of one core
# it used (user and system time of all its threads) is printed per speed.
#   scripts/idle_cpu.sh [SECONDS] [GAME]
# Needs Xvfb; the game is build/bin/tarvale unless GAME is given.
set -euo pipefail
seconds=${1:-30}
game=${2:-build/bin/tarvale}
[ -x "$game" ] || { echo "idle_cpu: no game at $game (build it first)"; exit 1; }
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is missing (apt-get install xvfb)"; exit 1; }

home=$(mktemp -d)
display=":$(( 60 + RANDOM % 200 ))"
Xvfb "$display" -screen 0 800x900x24 >/dev/null 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$home"; }
trap cleanup EXIT
sleep 1
ticks_per_second=$(getconf CLK_TCK)

# The game's used time in clock ticks (all threads).
used() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Stored speed 0 is Pause; 1-4 are Snail, Hare, Falcon and Comet.
for speed in 0:paused 2:Hare 4:Comet; do
  stored=${speed%%:*} name=${speed#*:}
  mkdir -p "$home/config/tarvale"
  printf '[Localize]\nLanguage="USA"\n[Options]\nSpeed=%s\nMusic=0\nSound=1\n[Windows]\nLast Color Depth=16\n' "$stored" > "$home/config/tarvale/settings.ini"
  DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" "$game" >/dev/null 2>&1 &
  pid=$!
  sleep 5
  before=$(used "$pid")
  sleep "$seconds"
  after=$(used "$pid")
  kill -KILL "$pid" 2>/dev/null || true  # a measurement: nothing to save
  wait "$pid" 2>/dev/null || true
  awk -v t=$((after - before)) -v s="$seconds" -v hz="$ticks_per_second" -v n="$name" \
    'BEGIN { printf "%-7s %5.2f %% of a core\n", n, 100 * t / hz / s }'
done
