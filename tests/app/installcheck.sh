#!/bin/sh
# Installs the build into a scratch folder (DESTDIR) and starts the installed program offscreen on
# a new empty folder: the program, its standard pictures, its desktop entry and its icon are where
# a freedesktop desktop finds them, and the new Album gets the pictures the program brought. The
# desktop entry claims no kind of file (so desktops do not offer the program for every folder),
# started by it on a folder the program opens that folder and makes no folder of its own, and
# started by it without a folder (from the desktop's menu) it makes ~/Kelvara and opens it.
#
#   installcheck.sh <cmake> <build folder> <scratch folder>
set -eu
cmake=$1
build=$2
work=$3
prefix=/opt/kelvara
installed="$work/root$prefix"
rm -rf "$work"
mkdir -p "$work/home" "$work/album" "$work/desktop-home" "$work/menu-home" "$work/dropped"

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
if grep -q '^MimeType=' "$installed/share/applications/kelvara.desktop"; then
    echo "the desktop entry claims a kind of file"
    exit 1
fi
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$installed/share/applications/kelvara.desktop"
fi

# Every picture the program brought, as it brought it, in the Album folder given.
all_copied() {
    for picture in "$installed"/share/kelvara/standard/*; do
        cmp -s "$picture" "$1/___Lib/_STD_/$(basename "$picture")" || return 1
    done
}

# Waits until the started program has put its pictures into the folder, then ends it.
wait_for_pictures() {
    copied=no
    tries=0
    # The new Album's questions wait for an answer: the program is ended once the pictures are there.
    while [ $tries -lt 240 ]; do
        if all_copied "$1"; then
            copied=yes
            break
        fi
        kill -0 $program 2>/dev/null || break
        sleep 0.5
        tries=$((tries + 1))
    done
    kill $program 2>/dev/null || true
    wait $program 2>/dev/null || true
    [ $copied = yes ]
}

HOME="$work/home" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
    "$installed/bin/kelvara" "$work/album/" >"$work/run.log" 2>&1 &
program=$!
if ! wait_for_pictures "$work/album"; then
    echo "the installed program did not put its standard pictures into the new Album"
    cat "$work/run.log"
    exit 1
fi

# Started as a desktop starts it from the entry, with a folder (dropped on its launcher): the Exec
# line's escapes undone and its arguments quoted as the desktop entry's rules and the shell's
# double quotes both have them, %f the folder.
# Without a file or folder, %f is left out of the command altogether.
#   start_from_entry <home> <log> [folder]
start_from_entry() {
    if [ $# -gt 2 ]; then
        field='"$folder"'
        folder=$3
    else
        field=
    fi
    command=$(sed -n 's/^Exec=//p' "$installed/share/applications/kelvara.desktop" | head -n 1 \
              | sed "s/\\\\\\\\/\\\\/g; s/%f/$field/")
    (
        cd "$work"
        HOME="$1" PATH="$installed/bin:$PATH" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
        export HOME PATH QT_QPA_PLATFORM ASAN_OPTIONS
        eval "exec $command" >"$2" 2>&1
    ) &
    program=$!
}

folder="$work/dropped"
start_from_entry "$work/desktop-home" "$work/desktop-run.log" "$folder"
if ! wait_for_pictures "$folder"; then
    echo "started from its desktop entry, the program did not open the folder it was given"
    cat "$work/desktop-run.log"
    exit 1
fi
if [ -e "$work/desktop-home/Kelvara" ]; then
    echo "started from its desktop entry on a folder, the program made ~/Kelvara"
    exit 1
fi

# Started from the desktop's menu, with no folder: the Album is ~/Kelvara, made for it.
start_from_entry "$work/menu-home" "$work/menu-run.log"
if ! wait_for_pictures "$work/menu-home/Kelvara"; then
    echo "started from its desktop entry without a folder, the program did not open ~/Kelvara"
    cat "$work/menu-run.log"
    exit 1
fi
rm -rf "$work"
echo "installed and started: the new Album has its standard pictures, also when started from the desktop entry with a folder and without one"
