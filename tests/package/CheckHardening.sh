#!/bin/sh
# CheckHardening.sh WORK PROGRAM: the packaged program (WORK/first/*.deb) passes hardening-check,
# and every compilation unit of the unstripped PROGRAM was built with the stack protector, the
# stack-clash probes and the control-flow marks.
#
# hardening-check's "Control flow integrity" looks for the IBT and SHSTK marks on the whole
# program, which the linker gives only when every object carries them; Debian 12's C library
# start files (Scrt1.o, crti.o, crtn.o) carry none, so no program linked on Debian 12 has them,
# Debian's own neither. That item is asked of our own code instead, through the compiler's
# record of its options.
set -eu
work=$1
program=$2
unpacked="$work/hardening"
rm -rf "$unpacked"
dpkg-deb -x "$(ls "$work"/first/*.deb)" "$unpacked"
hardening-check --nocfprotection "$unpacked/usr/bin/uniform-motion"

units=$(readelf --debug-dump=info "$program" | grep -c 'DW_AT_producer')
[ "$units" -gt 0 ] || { echo "no compilation units recorded in $program"; exit 1; }
for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
  without=$(readelf --debug-dump=info "$program" | grep 'DW_AT_producer' | grep -c -e "$flag" -v || true)
  if [ "$without" -ne 0 ]; then
    echo "$without of the $units compilation units of $program were built without $flag"
    exit 1
  fi
done
echo "all $units compilation units built with the stack protector, stack-clash probes and control-flow marks"
