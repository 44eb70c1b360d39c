#!/usr/bin/env bash
# Builds the Debian package from the build folder's install rules, unpacks it into a scratch root
# the way dpkg would lay it out, and checks that it holds what a user needs and that the programs
# run from there.
# Usage: DebPackageTest.sh CPACK BUILD_DIR SCRATCH_DIR
set -euo pipefail
cpack=$1
build=$2
scratch=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}

# The shared libraries' packages come from dpkg-shlibdeps, not from a hand-kept list.
depends=$(dpkg-deb --field "$deb" Depends)
names=" $(sed -E 's/ *\([^)]*\)//g; s/,//g' <<<"$depends") "
for package in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins \
    libmosquitto1; do
    [[ $names == *" $package "* ]] || fail "Depends lacks $package: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/bin/qx725 usr/bin/qx725ctl usr/bin/qx725-sim \
    usr/share/applications/qx725.desktop usr/share/mime/packages/qx725.xml \
    usr/share/icons/hicolor/48x48/apps/qx725.png usr/share/icons/hicolor/64x64/apps/qx725.png \
    usr/share/icons/hicolor/128x128/apps/qx725.png usr/share/icons/hicolor/256x256/apps/qx725.png \
    usr/share/qx725/help/index.html usr/share/qx725/help/style.css \
    usr/lib/systemd/system/qx725-publish@.service usr/share/qx725/publish-example.conf; do
    [ -s "$root/$file" ] || fail "the package lacks /$file"
done
for program in qx725 qx725ctl qx725-sim; do
    [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
done

# The installed command line gives the same catalogue as the one in the build folder.
"$root/usr/bin/qx725ctl" params >"$scratch/params-installed.txt" \
    || fail "the installed qx725ctl params failed"
"$build/qx725ctl" params >"$scratch/params-built.txt"
[ "$(wc -l <"$scratch/params-installed.txt")" -gt 100 ] || fail "qx725ctl params printed too little"
cmp -s "$scratch/params-installed.txt" "$scratch/params-built.txt" \
    || fail "the installed qx725ctl params differs from the built one"
"$root/usr/bin/qx725-sim" --help >/dev/null || fail "the installed qx725-sim --help failed"

# The service template, as systemd reads it for a line L1, pointed at the unpacked program: any
# word from systemd-analyze (an unknown key, a program it cannot run) fails it.
if command -v systemd-analyze >/dev/null; then
    units=$scratch/units
    mkdir -p "$units"
    sed "s|/usr/bin/qx725ctl|$root/usr/bin/qx725ctl|" \
        "$root/usr/lib/systemd/system/qx725-publish@.service" >"$units/qx725-publish@L1.service"
    said=$(systemd-analyze verify "$units/qx725-publish@L1.service" 2>&1) \
        || fail "systemd-analyze verify: $said"
    [ -z "$said" ] || fail "systemd-analyze verify: $said"
fi
# The example options file is what the installed qx725ctl publish reads.
"$root/usr/bin/qx725ctl" publish --config "$root/usr/share/qx725/publish-example.conf" \
    --broker nonsense 2>"$scratch/publish.txt" && fail "publish took a broker named nonsense"
grep -q -- "--broker nonsense: takes mqtt" "$scratch/publish.txt" \
    || fail "publish --config: $(cat "$scratch/publish.txt")"

# The maintainer scripts rebuild the desktop's caches of the installed folders: run them with
# stand-ins for the two tools that record how they were called.
control=$scratch/control
dpkg-deb --control "$deb" "$control"
tools=$scratch/tools
mkdir -p "$tools"
for tool in update-mime-database update-desktop-database; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$scratch" >"$tools/$tool"
    chmod +x "$tools/$tool"
done
expected="update-mime-database /usr/share/mime
update-desktop-database -q /usr/share/applications"
check_script() {
    local script=$1 action=$2 want=$3
    rm -f "$scratch/calls"
    [ -x "$control/$script" ] || fail "the package has no executable $script"
    PATH="$tools:$PATH" "$control/$script" "$action" || fail "$script $action failed"
    [ "$(cat "$scratch/calls" 2>/dev/null)" = "$want" ] \
        || fail "$script $action ran: $(cat "$scratch/calls" 2>/dev/null)"
}
check_script postinst configure "$expected"
check_script postinst abort-upgrade ""
check_script postrm remove "$expected"
check_script postrm purge "$expected"
check_script postrm upgrade ""

echo "package ok: $(basename "$deb")"
