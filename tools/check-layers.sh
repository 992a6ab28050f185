#!/bin/sh
# tools/check-layers.sh [SOURCE_DIR]
# Fails, naming each offending line, unless the program's folders include one another only
# along the arrows of the README's layout, and the headers of a toolkit or a C library only
# inside the one folder that wraps it. The tests, tools, benchmarks and fuzz targets may use
# anything and are not read.
set -eu
cd "${1:-$(dirname "$0")/..}"

# folder : the program's folders its files may include (besides its own) : the headers beyond
# the C++ standard library it may include, as an extended regular expression ("-": none).
# A file belongs to the longest folder here that holds it.
rules='
platform/graphics         :                                                 : ft2build\.h|freetype/.*
platform/pictures         : platform/graphics                               : jpeglib\.h|jerror\.h|gif_lib\.h|png\.h
platform/linux            :                                                 : [a-z_]+\.h|(sys|arpa|netinet)/[a-z_]+\.h
platform/widgets          : platform/pictures platform/graphics             : -
platform/widgets/headless : platform/widgets platform/pictures platform/graphics : -
platform/widgets/qt       : platform/widgets platform/linux platform/pictures platform/graphics : Q[A-Za-z]*|Qt[A-Za-z]*/.*|qpa/.*|X11/.*|fontconfig/.*
platform/widgets/web      : platform/widgets platform/pictures platform/graphics : emscripten\.h|emscripten/.*
platform/widgets/win32    : platform/widgets platform/pictures platform/graphics : [a-z0-9_]+\.h
animation                 : platform/pictures platform/graphics             : -
app/stored                : platform/pictures platform/graphics             : -
app                       : app/stored animation platform/widgets platform/pictures platform/graphics : -
'

faults=0
find app animation platform -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.rc' -o -name '*.rc.in' \) | sort |
  xargs awk -v rules="$rules" '
  function trim(s) { gsub(/^ +| +$/, "", s); return s }
  function dir(path) { sub(/\/[^\/]*$/, "", path); return path }
  # The folder whose rule a path falls under: the longest one that holds it.
  function folder_of(path,   f, best) {
    best = ""
    for (f in headers) if (index(path "/", f "/") == 1 && length(f) > length(best)) best = f
    return best
  }
  function fault(text) { print text; faults++ }
  BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; i++) {
      if (split(lines[i], part, ":") < 3) continue
      f = trim(part[1]); headers[f] = trim(part[3])
      m = split(trim(part[2]), uses, / +/)
      for (j = 1; j <= m; j++) allowed[f, uses[j]] = 1
    }
  }
  FNR == 1 {
    folder = folder_of(dir(FILENAME))
    if (folder == "") fault(FILENAME ": its folder has no place in the layout (tools/check-layers.sh)")
    resource = FILENAME ~ /\.rc(\.in)?$/
  }
  folder == "" { next }
  # Every #include, and in a resource script every file it names by path.
  /^[ \t]*#[ \t]*include[ \t]*[<"]/ || (resource && /^[^\/]*"[a-z]+\/[^"]*"/) {
    match($0, /[<"][^<>"]*[>"]/)
    name = substr($0, RSTART + 1, RLENGTH - 2)
    where = FILENAME ":" FNR ": "
    if (substr($0, RSTART, 1) == "<") {
      # The C++ standard library: a lower-case name with no extension or folder; in a resource
      # script, which only the Windows edition compiles, the headers of the resource compiler.
      if (name ~ /^[a-z_]+$/ || resource) next
      if (headers[folder] != "-" && name ~ ("^(" headers[folder] ")$")) next
      fault(where "<" name "> belongs to a toolkit or library that " folder " does not wrap")
    } else {
      if (name !~ /\//) next  # beside the file itself
      target = folder_of(dir(name))
      if (target == folder || (folder, target) in allowed) next
      fault(where folder " may not use " (target == "" ? dir(name) : target) " (\"" name "\")")
    }
  }
  END { exit faults > 0 }' || faults=1

# The same arrows at link level: no library of platform/ links one of app/ or animation/.
for file in $(find platform -name CMakeLists.txt | sort); do
  grep -nE 'um-(app|stored-pictures|animation)\b' "$file" | while IFS=: read -r line _; do
    echo "$file:$line: platform/ links a library of app/ or animation/"
  done | grep . && faults=$((faults + 1))
done

if [ "$faults" -gt 0 ]; then
  echo "check-layers: the uses above go against the layout (README.md, Layout)"
  exit 1
fi
echo "check-layers: every include follows the layout"
