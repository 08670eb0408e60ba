#!/bin/bash
# Checks the Debian package built into OUT: its file list, its dependencies from the shared
# libraries, its desktop entry, and the unpacked programs: the CLI answers --version and the
# desktop program keeps its workspace per user, never beside its program file.
set -u
out=$1 source=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

shopt -s nullglob
debs=("$out"/cx4410_*.deb)
((${#debs[@]} == 1)) || { echo "FAIL: expected one package in $out, found ${#debs[@]}"; exit 1; }
deb=${debs[0]}
echo "package: $deb"

mapfile -t files < <(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$')
has() { printf '%s\n' "${files[@]}" | grep -qxF -- "$1"; }
expect() { has "$1" || fail "the package lacks $1"; }

expect /usr/bin/cx4410
expect /usr/bin/cx4410-cli
expect /usr/lib/cx4410/libcx4410-http.so
expect /usr/share/applications/cx4410.desktop
expect /usr/share/icons/hicolor/scalable/apps/cx4410.svg
for size in 16 22 24 32 48 64 128 256; do expect "/usr/share/icons/hicolor/${size}x${size}/apps/cx4410.png"; done
expect /usr/share/man/man1/cx4410-cli.1.gz
expect /usr/share/man/man1/cx4410.1.gz
expect /usr/share/bash-completion/completions/cx4410-cli
expect /usr/share/cx4410/languages
# Whatever the source tree ships in data/languages, and nothing else there.
shipped=0
for f in "$source"/data/languages/*.lng "$source"/data/languages/*.bmp; do
    expect "/usr/share/cx4410/languages/$(basename "$f")"
    shipped=$((shipped + 1))
done
in_package=$(printf '%s\n' "${files[@]}" | grep -c '^/usr/share/cx4410/languages/.')
((in_package == shipped)) || fail "the package has $in_package language files, the source tree $shipped"

# Nothing of the build beyond the program and its network module: no tests, benchmarks, other
# libraries or headers.
for f in "${files[@]}"; do
    case $f in
        /usr | /usr/bin | /usr/share | /usr/bin/cx4410 | /usr/bin/cx4410-cli) ;;
        /usr/lib | /usr/lib/cx4410 | /usr/lib/cx4410/libcx4410-http.so) ;;
        /usr/share/applications* | /usr/share/icons* | /usr/share/man* | /usr/share/bash-completion*) ;;
        /usr/share/cx4410* | /usr/share/doc | /usr/share/doc/cx4410*) ;;
        *) fail "unexpected file in the package: $f" ;;
    esac
done

# Dependencies come from the shared libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libpugixml1v5; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

# The network library is loaded with the module on the first version check, not at start.
ldd "$root/usr/bin/cx4410" | grep -q libQt6Network && fail "cx4410 loads Qt Network at start"
nm -D --defined-only "$root/usr/lib/cx4410/libcx4410-http.so" | grep -qw cx_make_http_get ||
    fail "the network module does not export cx_make_http_get"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/usr/share/applications/cx4410.desktop" || fail "desktop entry not valid"
fi

version=$(dpkg-deb -f "$deb" Version)
"$root/usr/bin/cx4410-cli" --version | grep -q "^cx4410-cli $version " ||
    fail "cx4410-cli --version does not say $version"
"$root/usr/bin/cx4410" --version | grep -q "^cx4410 $version " || fail "cx4410 --version does not say $version"
"$root/usr/bin/cx4410" --help | grep -qF "$root/usr/share/cx4410/languages" ||
    fail "cx4410 --help does not name the shipped language folder"

# Started unpacked as an installed program (even as root, whose bin folder is writable).
# Started in the background and asked to end as a desktop session does (SIGTERM) once its
# workspace folder (argument 1) is made; it closes its window as the user would, which saves the
# settings.
start() {
    local workspace=$1
    shift
    env "$@" QT_QPA_PLATFORM=offscreen "$root/usr/bin/cx4410" >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 300); do
        [[ -d $workspace/LANGUAGE ]] && break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" || fail "cx4410 did not start and close: $*"
}
workspace_made() {
    for entry in MASTER PROJECTS LANGUAGE; do [[ -d $1/$entry ]] || fail "no $1/$entry"; done
    [[ -f $1/Trelmar.xml ]] || fail "no settings file in $1"
}
mkdir -p "$root/home"
start "$root/home/.local/share/cx4410" -u XDG_DATA_HOME HOME="$root/home"
workspace_made "$root/home/.local/share/cx4410"
start "$root/xdg/cx4410" XDG_DATA_HOME="$root/xdg" HOME="$root/home"
workspace_made "$root/xdg/cx4410"
[[ $(ls "$root/usr/bin" | tr '\n' ' ') == "cx4410 cx4410-cli " ]] ||
    fail "the program wrote beside itself: $(ls "$root/usr/bin" | tr '\n' ' ')"

exit $failed
