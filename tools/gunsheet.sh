#!/usr/bin/env bash
# Pictures of every weapon a player can hold, firing: the soldier on the test map "fight" (a
# crate, a zombie behind it) holds each weapon (the driver's --weapon), fires for half a second
# and the stage is saved as OUT/<weapon>.png; OUT/<weapon>-shot.png is taken three frames after
# the first shot, while the one-shot effects of a ray or a strike (a few frames long) still play.
# With ImageMagick's montage, OUT/sheet-N.png puts both side by side with their names.
#
#   tools/gunsheet.sh OUT [BUILD] [WEAPON...]     # BUILD defaults to build/debug
set -euo pipefail

out=${1:?usage: tools/gunsheet.sh OUT [BUILD] [WEAPON...]}
build=${2:-build/debug}
shift $(( $# >= 2 ? 2 : 1 ))
here=$(cd "$(dirname "$0")/.." && pwd)
driver="$build/blastmire-headless"
[ -x "$driver" ] || { echo "gunsheet: no $driver (build it first)" >&2; exit 2; }

# The heroes' weapons, the custom heroes' extra ones and the bonus weapons of the pick-ups.
weapons=("$@")
if [ ${#weapons[@]} -eq 0 ]; then
  weapons=(ak desertrifle brickgun heavymg sniperrifle smgsilent glitchgun kungfu revolver ballgun sword
           glitter crossbow rpk oldrifle laserpistol goldgun katana cwwvorn rifle teslagun flamer doubleshot
           fistwave pumpgun cwwclove bazooka rocketLauncher doomlaser zeusgun roundgun firegun grenade dragon
           zeus roundfireball chikengun blastmiregun)
fi

mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/docs/tamsu/Blastmire/MyMaps"
sed 's/name="preheroes" value="null"/name="preheroes" value="solder"/' \
  "$here/tests/game/fixtures/maps/fight.xml" >"$work/docs/tamsu/Blastmire/MyMaps/fight.xml"

for w in "${weapons[@]}"; do
  printf '40 key-down 70\n43 screenshot %s\n70 screenshot %s\n' "$out/$w-shot.png" "$out/$w.png" >"$work/script.txt"
  if ! "$driver" --documents "$work/docs" --resolution 960x540 --game MyMaps 1 --weapon "$w" \
      --frames 72 --script "$work/script.txt" >"$work/log.txt" 2>&1; then
    echo "gunsheet: $w failed:" >&2
    tail -5 "$work/log.txt" >&2
    continue
  fi
  grep -h "DNE\|MISSING\|NOT SET\]" "$work/log.txt" | grep -v "scoreField\|healthBar\|weaponField\|heroStrip\|jetBar\|behaviour" \
    | sed "s/^/$w: /" || true
  echo "$out/$w.png"
done

command -v montage >/dev/null || exit 0
font=$(fc-match -f '%{file}' monospace 2>/dev/null || true)
mkdir -p "$work/crop"
for w in "${weapons[@]}"; do
  for f in "$w-shot" "$w"; do
    [ -f "$out/$f.png" ] && convert "$out/$f.png" -crop 420x100+120+235 +repage -scale 200% "$work/crop/$f.png"
  done
done
n=0
for ((i = 0; i < ${#weapons[@]}; i += 6)); do
  n=$((n + 1))
  files=()
  for w in "${weapons[@]:i:6}"; do
    for f in "$w-shot" "$w"; do [ -f "$work/crop/$f.png" ] && files+=("$work/crop/$f.png"); done
  done
  montage ${font:+-font "$font"} -label '%t' "${files[@]}" -tile 2x -geometry +3+3 -pointsize 16 "$out/sheet-$n.png"
  echo "$out/sheet-$n.png"
done
