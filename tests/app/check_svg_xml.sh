#!/bin/sh
# The picture of the range is XML that a real parser accepts whatever the MP
# file's name holds (it is the title): bytes that are no UTF-8, as a name in
# Latin-1 has, control bytes, U+FFFE and U+FFFF, a character cut short,
# markup; at the ends of the doubles; and with the legend's words for edges,
# smoothing and km.
#
#   check_svg_xml.sh ZAVODUZAD_RANGE EXAMPLE_MP XMLLINT SCRATCH_FOLDER
set -eu
range=$1 example=$2 xmllint=$3 scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch"
check() {
  file=$1
  shift
  "$range" "$@" --svg "$scratch/picture.svg" "$file" 2000 >/dev/null
  if ! "$xmllint" --noout "$scratch/picture.svg"; then
    echo "xmllint refuses the picture of $(printf %s "$file" | od -An -c) $*" >&2
    exit 1
  fi
}
for name in "$(printf 'donn\351es.mp')" "$(printf 'a\001\033[2J\nb.mp')" \
  "$(printf 'x\357\277\276\357\277\277.mp')" "$(printf 'cut\342\202.mp')" 'a<b>&"c'"'"'.mp'; do
  cp "$example" "$scratch/$name"
  check "$scratch/$name"
done
printf 'a,-1.7e308,-1.7e308,1,h.KCH\nb,1.7e308,1.7e308\nc,4e-320,-1.7e308\nMigration\n' >"$scratch/huge.mp"
printf 'Pop. ALL\nt\nt\nPop. 1\n1\n2\nPop. 2\n1\n2\nPop. 3\n1\n0\n' >>"$scratch/huge.mp"
check "$scratch/huge.mp"
check "$example" --km --smooth median:3 --edge 0.1,Y,high --edge 0.5,X,low
