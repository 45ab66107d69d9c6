#!/usr/bin/env bash
# What scripts/test runs the suite through on a machine without a display (xvfb-run, the
# programs it calls and Mesa's software driver) comes from packages `scripts/install-deps test`
# installs, or from essential ones: a fresh machine must not meet "xauth command not found".
# Usage: display_packages.sh INSTALL_DEPS
set -u
INSTALL_DEPS=$1
listed=$("$INSTALL_DEPS" --list test) || { echo "FAIL: $INSTALL_DEPS --list test failed"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# needed | the file that provides it
needs=(
  "xvfb-run|$(command -v xvfb-run)"
  "the X server xvfb-run starts|$(command -v Xvfb)"
  "xauth, which xvfb-run calls|$(command -v xauth)"
  "mcookie, which xvfb-run calls|$(command -v mcookie)"
  "Mesa's software OpenGL|$(find /usr/lib -name swrast_dri.so -print -quit 2>/dev/null)"
)
for row in "${needs[@]}"; do
  IFS='|' read -r what file <<<"$row"
  if [ -z "$file" ]; then
    fail "$what is not on this machine (run scripts/install-deps test)"
    continue
  fi
  package=$(dpkg -S "$(readlink -f "$file")" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -n "$package" ] || { fail "$what ($file) belongs to no Debian package"; continue; }
  grep -qx "$package" <<<"$listed" && continue
  [ "$(dpkg-query -W -f='${Essential}' "$package" 2>/dev/null)" = yes ] && continue
  fail "$what comes from $package, which scripts/install-deps test does not install"
done
[ $failures -eq 0 ] && echo "every program of the virtual display is installed by scripts/install-deps test"
exit $failures
