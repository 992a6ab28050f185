#!/bin/sh
# On a machine whose apt has no deb-src entry, tools/third-party.sh stops before it touches
# anything, with one line naming the setup command of its target. apt is pointed at an empty
# set of lists, as on a fresh Debian machine; the system's own are left alone.
#   ThirdPartyNeedsSources.sh tools/third-party.sh
set -u
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/parts"
cat >"$work/apt.conf" <<CONF
Dir::State::Lists "$work/lists";
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$work/parts";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
CONF

status=0
for target in fuzz web windows; do
  APT_CONFIG="$work/apt.conf" sh "$script" "$target" "$work/prefix-$target" >"$work/out" 2>"$work/err"
  code=$?
  lines=$(wc -l <"$work/err")
  if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "run tools/setup.sh --$target\b" "$work/err" ||
    [ -s "$work/out" ] || [ -e "$work/prefix-$target" ]; then
    echo "$target: exit $code, $lines lines on stderr, prefix $(test -e "$work/prefix-$target" && echo made || echo untouched):"
    cat "$work/out" "$work/err"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "each target stops with one line and leaves its prefix unmade"
exit "$status"
