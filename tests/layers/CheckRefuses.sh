#!/bin/sh
# CheckRefuses.sh CHECK WORK: writes a small tree into WORK whose every kind of wrong arrow sits
# beside uses that are allowed, and fails unless CHECK fails naming exactly the wrong ones.
set -eu
check=$1
work=$2
rm -rf "$work"
put() { mkdir -p "$work/$(dirname "$1")"; printf '%s\n' "$2" >> "$work/$1"; }

# Allowed: along the arrows, a toolkit in its own backend, a library in its wrapper.
put app/main.cpp '#include <vector>'
put app/main.cpp '#include "animation/Tick.h"'
put app/main.cpp '#include "platform/widgets/Application.h"'
put app/Unit1.cpp '#include "Unit1.h"'
put platform/widgets/qt/QtWindow.cpp '#include <QWidget>'
put platform/widgets/qt/QtWindow.cpp '#include "platform/linux/InstanceLock.h"'
put platform/pictures/JpegDecoder.cpp '#include <jpeglib.h>'
put platform/widgets/win32/Program.rc '1 RT_MANIFEST "platform/widgets/win32/x.manifest"'
put app/Version.rc.in '#include <winver.h>'
put platform/widgets/CMakeLists.txt 'target_link_libraries(um-widgets-api INTERFACE um-pictures)'

# Against the layout.
put platform/graphics/Bitmap.h '#include "platform/widgets/Form.h"'
put platform/widgets/Image.cpp '#include "app/stored/StoredPictures.h"'
put app/main.cpp '#include "platform/widgets/qt/QtNative.h"'
put platform/widgets/web/WebWindow.cpp '#include "platform/widgets/win32/Win32Native.h"'
put animation/Tick.cpp '#include <QWidget>'
put platform/widgets/Form.cpp '#  include <windows.h>'
put platform/widgets/win32/Program.rc '1 ICON "app/stored/uniform-motion.ico"'
put platform/widgets/CMakeLists.txt 'target_link_libraries(um-widgets-api INTERFACE um-stored-pictures)'
put platform/extra/Extra.h '#pragma once'

expected="animation/Tick.cpp:1: <QWidget> belongs to a toolkit or library that animation does not wrap
app/main.cpp:4: app may not use platform/widgets/qt (\"platform/widgets/qt/QtNative.h\")
platform/extra/Extra.h: its folder has no place in the layout (tools/check-layers.sh)
platform/graphics/Bitmap.h:1: platform/graphics may not use platform/widgets (\"platform/widgets/Form.h\")
platform/widgets/Form.cpp:1: <windows.h> belongs to a toolkit or library that platform/widgets does not wrap
platform/widgets/Image.cpp:1: platform/widgets may not use app/stored (\"app/stored/StoredPictures.h\")
platform/widgets/web/WebWindow.cpp:1: platform/widgets/web may not use platform/widgets/win32 (\"platform/widgets/win32/Win32Native.h\")
platform/widgets/win32/Program.rc:2: platform/widgets/win32 may not use app/stored (\"app/stored/uniform-motion.ico\")
platform/widgets/CMakeLists.txt:2: platform/ links a library of app/ or animation/
check-layers: the uses above go against the layout (README.md, Layout)"

status=0
got=$(sh "$check" "$work") || status=$?
if [ "$status" -eq 0 ] || [ "$got" != "$expected" ]; then
  echo "check-layers gave exit code $status and:"
  echo "$got"
  echo "-- where it should fail with:"
  echo "$expected"
  exit 1
fi
echo "check-layers refuses each wrong arrow and only those"
