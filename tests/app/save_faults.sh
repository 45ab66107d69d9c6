#!/usr/bin/env bash
# Whole-executable checks of how the save survives faults around it: signals, a second process,
# a FIFO where the save should be, a data directory or a save the player may not use, and the
# exit's focus loss followed by a quit.
# Usage: save_faults.sh HALCYON WORK
set -u
HALCYON=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Permissions bind root only through another user.
as_user() {
    if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi
}

# Starts a headless run that would last for hours; returns once it holds its data directory.
start_long_run() {
    local dir=$1
    "$HALCYON" --headless --frames 100000000 --data-dir "$dir" >"$dir.out" 2>"$dir.err" &
    LONG_RUN=$!
    for _ in $(seq 600); do
        [ -s "$dir/halcyon.lock" ] && return 0
        sleep 0.05
    done
    fail "the run in $dir never took its lock"
}

for signal in INT TERM; do
    dir=$WORK/signal_$signal
    mkdir -p "$dir"
    start_long_run "$dir"
    kill -s $signal $LONG_RUN
    wait $LONG_RUN
    status=$?
    [ $status -eq 0 ] || fail "SIG$signal: status $status, not a quit"
    [ -f "$dir/game_save" ] || fail "SIG$signal: no quit save"
    grep -q '^frames=' "$dir.out" || fail "SIG$signal: no summary line"
done

dir=$WORK/two_processes
mkdir -p "$dir"
start_long_run "$dir"
"$HALCYON" --headless --frames 5 --data-dir "$dir" >/dev/null 2>"$dir.second"
status=$?
[ $status -eq 6 ] || fail "a second process on one data directory: status $status, not 6"
grep -q "in use by process $LONG_RUN" "$dir.second" || fail "the second process does not name $LONG_RUN: $(cat "$dir.second")"
kill -s TERM $LONG_RUN
wait $LONG_RUN

dir=$WORK/fifo
mkdir -p "$dir"
mkfifo "$dir/game_save"
timeout 60 "$HALCYON" --dump-save "$dir/game_save" >/dev/null 2>&1
status=$?
[ $status -eq 1 ] || fail "--dump-save of a FIFO: status $status, not 1"
timeout 60 "$HALCYON" --headless --frames 5 --data-dir "$dir" >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "a start with a FIFO as the save: status $status"
[ -p "$dir/game_save.unreadable-1" ] || fail "the FIFO was not set aside"
[ -f "$dir/game_save" ] || fail "no save after the FIFO was set aside"

dir=$WORK/focus_then_quit
mkdir -p "$dir"
"$HALCYON" --headless --frames 5 --data-dir "$dir" >/dev/null 2>&1
"$HALCYON" --headless --frames 5 --data-dir "$dir" >/dev/null 2>&1
[ -f "$dir/game_save" ] || fail "no save after two runs"
[ -e "$dir/game_save.bak" ] && fail "two runs that changed nothing made a backup that is a copy of the save"

dir=$WORK/read_only_dir
mkdir -p "$dir"
"$HALCYON" --headless --frames 5 --data-dir "$dir" >/dev/null 2>&1
chmod 555 "$dir"
as_user "$HALCYON" --headless --frames 5 --data-dir "$dir" >"$dir.out" 2>"$dir.err"
status=$?
chmod 755 "$dir"
[ $status -eq 5 ] || fail "a data directory that cannot be written: status $status, not 5"
grep -q "^warning: progress will not be kept this session: the data directory '$dir' cannot be written" "$dir.err" ||
    fail "no clear warning on stderr: $(cat "$dir.err")"
grep -q 'saves_failed=2' "$dir.out" || fail "the summary does not say the saves failed: $(cat "$dir.out")"

dir=$WORK/unreadable_save
mkdir -p "$dir"
"$HALCYON" --headless --frames 5 --data-dir "$dir" >/dev/null 2>&1
cp "$dir/game_save" "$dir/original"
chmod 777 "$dir"
chmod 000 "$dir/game_save"
rm -f "$dir/halcyon.lock"
as_user "$HALCYON" --headless --frames 5 --data-dir "$dir" >/dev/null 2>"$dir.err"
status=$?
chmod 600 "$dir/game_save"
[ $status -eq 5 ] || fail "a save that may not be read: status $status, not 5"
grep -q 'Permission denied' "$dir.err" || fail "permission denied is not said: $(cat "$dir.err")"
cmp -s "$dir/game_save" "$dir/original" || fail "the save that may not be read was changed"
ls "$dir" | grep -q unreadable && fail "the save that may not be read was set aside as damaged"

[ $failures -eq 0 ] && echo "all save fault checks passed"
exit $failures
