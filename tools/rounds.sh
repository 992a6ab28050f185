# Sourced by the measure scripts: figures kept in the file "$results", a line per measurement,
#   ROUND NAME FIGURE...
# (column 1 the round, 2 what was measured, 3 on its figures), read back over the rounds.

# The median of column COLUMN over the rounds of NAME.
median() { awk -v n="$1" -v c="$2" '$2 == n { print $c }' "$results" | sort -g |
  awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m }'; }
# Its range, "LOW to HIGH".
spread() { awk -v n="$1" -v c="$2" '$2 == n { print $c }' "$results" | sort -g | awk 'NR == 1 { a = $1 } { b = $1 } END { print a " to " b }'; }
# Column COLUMN of NAME over that of OF, round by round (each pair measured in the same round):
# the median and the range of the ratios.
ratios() { awk -v f="$1" -v n="$2" -v c="$3" '$2 == n { p[$1] = $c } $2 == f { q[$1] = $c }
  END { for (r in p) if (q[r] > 0) printf "%.2f\n", p[r] / q[r] }' "$results" | sort -g |
  awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.2fx (%s to %s)", m, v[1], v[NR] }'; }
