#!/bin/sh
# tools/setup.sh with dpkg's lock held by someone else: it says so and apt-get waits for the
# lock instead of failing. apt-get, dpkg-query, fuser and id are stand-ins on PATH; the
# stand-in apt-get fails as the real one does on a held lock unless told to wait.
set -eu
setup="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/fuser" <<'STUB'
#!/bin/sh
exit 0
STUB
cat >"$work/id" <<'STUB'
#!/bin/sh
echo 0
STUB
cat >"$work/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/apt-get.log"
case "\$*" in
  *DPkg::Lock::Timeout=*) exit 0 ;;
esac
echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
exit 100
STUB
chmod +x "$work"/*

PATH="$work:$PATH" sh "$setup" >"$work/out" 2>&1 || { cat "$work/out"; echo "setup failed"; exit 1; }
grep -q "waiting" "$work/out" || { cat "$work/out"; echo "setup did not say that it waits"; exit 1; }
[ "$(grep -c "DPkg::Lock::Timeout=600" "$work/apt-get.log")" -eq 2 ] ||
  { cat "$work/apt-get.log"; echo "apt-get was not told to wait"; exit 1; }
