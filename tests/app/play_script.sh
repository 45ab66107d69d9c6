#!/usr/bin/env bash
# scripts/play keeps the build to itself: --help and --version print only the game's answer, a
# run says one line about the build before the game's own output, and a failed build shows its
# log and fails. The build is stood in for by a noisy cmake and install-deps, the built game by
# the executable under test, so the check needs no second build of the game.
# Usage: play_script.sh HALCYON PLAY_SCRIPT WORK
set -u
HALCYON=$1
PLAY=$2
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK/tree/scripts" "$WORK/tree/build/play/app" "$WORK/bin" "$WORK/elsewhere"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp "$PLAY" "$WORK/tree/scripts/play"
ln -s "$HALCYON" "$WORK/tree/build/play/app/halcyon"
cat >"$WORK/tree/scripts/install-deps" <<'EOF'
#!/usr/bin/env bash
echo "install-deps noise on stdout"
echo "install-deps noise on stderr" >&2
EOF
cat >"$WORK/bin/cmake" <<'EOF'
#!/usr/bin/env bash
echo "[1/2] cmake noise on stdout"
echo "cmake noise on stderr" >&2
[ -z "${BUILD_FAILS:-}" ]
EOF
chmod +x "$WORK/tree/scripts/install-deps" "$WORK/bin/cmake"
export PATH="$WORK/bin:$PATH" XDG_DATA_HOME="$WORK/user-data"

# case | build fails | arguments | status | first line of stdout | all of stderr (a pattern)
cases=(
  "help||--help|0|Halcyon |"
  "short help||-h|0|Halcyon |"
  "version||--version|0|Halcyon |"
  "run||--headless --frames 1 --screenshot shot.png --data-dir data|0|frames=1 |Building the game in build/play \(log: build/play-build.log\)"
  "failed build|yes|--headless --frames 1|1||Building the game.*cmake noise on stderr.*error: the build failed; the whole log is .*/build/play-build.log"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name fails args status first errors <<<"$row"
  # Relative paths in the arguments are taken from where the script is run.
  (cd "$WORK/elsewhere" && BUILD_FAILS=$fails "$WORK/tree/scripts/play" $args >"$WORK/out" 2>"$WORK/err")
  got=$?
  [ $got -eq "$status" ] || fail "$name: status $got, not $status"
  if [ -n "$first" ]; then
    head -n 1 "$WORK/out" | grep -q "^$first" || fail "$name: stdout does not start with '$first': $(head -n 3 "$WORK/out")"
  fi
  said=$(grep -v '^\[' "$WORK/err" | tr '\n' ' ')  # the game's own log lines start with [level]
  [[ ${said% } =~ ^(${errors})$ ]] || fail "$name: stderr is not '$errors': $(cat "$WORK/err")"
  if [ -z "$fails" ] && grep -q noise "$WORK/out" "$WORK/err"; then fail "$name: the build's output was shown"; fi
done
[ -f "$WORK/elsewhere/shot.png" ] || fail "run: the screenshot is not where the script was run"

[ $failures -eq 0 ] && echo "all play script checks passed"
exit $failures
