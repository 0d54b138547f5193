#!/usr/bin/env bash
# Opens a statistics window at once after log-in, while the start-up page check of a big
# register still runs, in the real program under Xvfb, driven by xdotool as a user
# would: log in as 系统管理员 (857), Alt+T and the window's letter as soon as the main
# window shows. Each run starts the program afresh; a run passes when, once the window
# has loaded, the program is still alive, the statistics window shows and no exception
# went through Qt nor shows in the exception dialog. Prints one line per run and a count per window.
#
#   bench/startup_race.sh REGISTER [RUNS] [LETTERS] [PROGRAM_DIR]
#
# REGISTER: a big register, e.g. the everyday one long_work_bench builds into
# $POLAN_BENCH_REGISTERS (everyday-300000.mdb). RUNS: per window (10). LETTERS: the
# 统计查询 menu's letters (B D Y K H: the three summaries, the payment details and the
# count analysis). PROGRAM_DIR: the built program folder (build/bin). Needs Xvfb, xdotool
# and ImageMagick's import (a screenshot of each run's end goes to $SHOTS when set).
set -uo pipefail
register=${1:?register file}
runs=${2:-10}
letters=${3:-B D Y K H}
bin=${4:-$(dirname "$0")/../build/bin}
display=:${DISPLAY_NUMBER:-77}

declare -A caption=([B]=合同收付款汇总统计 [D]=往来单位收付款汇总统计 [Y]=业务员业绩汇总
                    [K]=合同收付款明细统计 [H]=合同数量统计分析)

# A program folder of its own: the program and its libraries copied (the program folder
# is where the executable really is), the data files linked, the register copied once.
folder=$(mktemp -d /tmp/startup_race.XXXXXX)
cp "$bin"/polan "$bin"/lib*.so "$folder"/
for f in "$bin"/*; do
  name=$(basename "$f")
  [[ -e $folder/$name || $name == velmar.mdb || $name == *_tests ]] || ln -s "$(realpath "$f")" "$folder/$name"
done
cp "$register" "$folder/velmar.mdb"

Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$folder"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
sleep 1

# The first shown window whose name matches (xdotool's own matching misses Chinese names).
visible() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [[ $(xdotool getwindowname "$w" 2>/dev/null) =~ $1 ]] && { echo "$w"; return; }
  done
}

# Waits until a visible window's name matches, while the program lives; prints its id.
wait_for() {
  local pattern=$1 pid=$2 limit=$3 id
  for ((i = 0; i < limit * 20; i++)); do
    id=$(visible "$pattern")
    [[ -n $id ]] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

one_run() {
  local letter=$1 run=$2 log="$folder/run.log" started shown verdict
  "$folder/polan" >"$log" 2>&1 &
  local pid=$!
  local login
  login=$(wait_for '^操作员登陆$' "$pid" 60) || { echo "no log-in window"; return 1; }
  xdotool windowfocus --sync "$login" 2>/dev/null
  xdotool type --delay 20 857
  xdotool key Return
  local main
  main=$(wait_for '\[' "$pid" 120) || { echo "no main window"; return 1; }
  started=$(date +%s.%N)
  xdotool windowfocus --sync "$main" 2>/dev/null
  xdotool key alt+t key "${letter,,}"
  # Loaded: the statistics window shows and the progress window has gone.
  verdict=ended
  for ((i = 0; i < 1200; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    if [[ -n $(visible "^${caption[$letter]}\$") && -z $(visible '^请稍候$') ]]; then
      verdict=shown
      break
    fi
    sleep 0.1
  done
  shown=$(date +%s.%N)
  sleep 2 # the check's verdict settles after the load if it was due meanwhile
  kill -0 "$pid" 2>/dev/null || verdict=ended
  grep -q "exception" "$log" && verdict="$verdict, exception"
  # The exception dialog's caption is the program's title alone.
  [[ -n $(visible '^珀澜合同管理系统 V2\.2 单机版$') ]] && verdict="$verdict, message"
  [[ -n ${SHOTS:-} ]] && import -window root "$SHOTS/$letter-$run.png" 2>/dev/null
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  printf '%s run %2d: %s after %.1f s\n' "$letter" "$run" "$verdict" "$(echo "$shown - $started" | bc)"
  [[ $verdict == shown ]] || grep -m1 -i "exception" "$log"
  [[ $verdict == shown ]]
}

for letter in $letters; do
  passed=0
  for ((run = 1; run <= runs; run++)); do
    one_run "$letter" "$run" && ((passed++))
  done
  echo "$letter ${caption[$letter]}: $passed of $runs alive with the window loaded"
done
