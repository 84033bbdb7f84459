#!/bin/sh
# Installs the build into a scratch folder (DESTDIR) and starts the installed program offscreen on
# a new empty folder: the program, its standard pictures, its desktop entry and its icon are where
# a freedesktop desktop finds them, and the new Album gets the pictures the program brought.
#
#   installcheck.sh <cmake> <build folder> <scratch folder>
set -eu
cmake=$1
build=$2
work=$3
prefix=/opt/kelvara
installed="$work/root$prefix"
rm -rf "$work"
mkdir -p "$work/home" "$work/album"

DESTDIR="$work/root" "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
for file in bin/kelvara share/applications/kelvara.desktop share/icons/hicolor/256x256/apps/kelvara.png \
            share/kelvara/standard/A.frv share/kelvara/standard/000_blank.jpg share/kelvara/standard/000_PIC.sph; do
    if [ ! -e "$installed/$file" ]; then
        echo "not installed: $file"
        exit 1
    fi
done
grep -q '^Exec=.*kelvara' "$installed/share/applications/kelvara.desktop"
grep -q '^Icon=kelvara$' "$installed/share/applications/kelvara.desktop"

# Every picture the program brought, as it brought it.
all_copied() {
    for picture in "$installed"/share/kelvara/standard/*; do
        cmp -s "$picture" "$work/album/___Lib/_STD_/$(basename "$picture")" || return 1
    done
}

HOME="$work/home" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$installed/bin/kelvara" "$work/album/" >"$work/run.log" 2>&1 &
program=$!
copied=no
tries=0
# The new Album's questions wait for an answer: the program is ended once the pictures are there.
while [ $tries -lt 240 ]; do
    if all_copied; then
        copied=yes
        break
    fi
    kill -0 $program 2>/dev/null || break
    sleep 0.5
    tries=$((tries + 1))
done
kill $program 2>/dev/null || true
wait $program 2>/dev/null || true
if [ $copied != yes ]; then
    echo "the installed program did not put its standard pictures into the new Album"
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "installed and started: the new Album has its standard pictures"
