#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs
# from there, away from the build tree: each answers --version, vesk-cli
# renders a sample with the installed demo game, and the editor starts
# (offscreen) on it.
#   installed_layout_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
prefix=$(mktemp -d)
editor_pid=
cleanup() {
  [[ -n $editor_pid ]] && kill "$editor_pid" 2>/dev/null
  rm -rf "$prefix"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix/usr" >"$prefix/install.log" 2>&1 ||
  { cat "$prefix/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }

# Nothing of the build tree or the user's data may be found instead.
unset VESK_HOME
export XDG_DATA_HOME=$prefix/empty-data XDG_CONFIG_HOME=$prefix/config HOME=$prefix/home
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$HOME"
usr=$prefix/usr

for program in vesk-editor vesk-cli vesk-packer gpfpack vesk-demogen; do
  out=$(QT_QPA_PLATFORM=offscreen "$usr/bin/$program" --version 2>&1)
  [[ $out == "$program $version" ]] || fail "installed $program --version: '$out'"
done

for file in share/applications/vesk-editor.desktop share/icons/hicolor/scalable/apps/vesk-editor.svg \
  share/mime/packages/vesk.xml share/metainfo/vesk-editor.metainfo.xml \
  share/doc/vesk/vesk-guide.html share/doc/vesk/copyright share/doc/vesk/changelog.gz \
  share/man/man1/vesk-cli.1.gz share/man/man5/vesk-scenario.5.gz \
  share/bash-completion/completions/vesk-cli share/vesk/VESK.GPF share/vesk/samples/FOURRIV.MPR; do
  [[ -s $usr/$file ]] || fail "not installed: $file"
done
grep -qx 'Exec=vesk-editor %f' "$usr/share/applications/vesk-editor.desktop" ||
  fail "the installed desktop entry does not start vesk-editor from the PATH"
libdir=$(dirname "$(find "$usr" -name libvesk.so -print -quit)")
[[ -x $libdir/zorbex && $libdir == "$usr"/lib*/vesk ]] ||
  fail "libvesk.so and zorbex not together in <prefix>/lib.../vesk: '$libdir'"
[[ -z $(find "$usr/bin" -name 'libvesk.so' -o -name zorbex -o -name '*.MIX') ]] ||
  fail "program files or game data in bin/"

# The map is drawn with the installed graphics library and decoder.
samples=$usr/share/vesk/samples
if "$usr/bin/vesk-cli" render "$samples/FOURRIV.MPR" "$prefix/map.png" 2>"$prefix/render.err"; then
  [[ $(head -c 4 "$prefix/map.png" | tail -c 3) == PNG ]] || fail "vesk-cli render wrote no PNG"
else
  fail "installed vesk-cli render: $(cat "$prefix/render.err")"
fi

# The editor's start-up, offscreen: it names the installed data pack and
# signals that its main window is up with the sample open.
VESK_READY_FILE=$prefix/ready QT_QPA_PLATFORM=offscreen \
  "$usr/bin/vesk-editor" "$samples/SCG90EA.INI" >"$prefix/editor.log" 2>&1 &
editor_pid=$!
for _ in $(seq 1 600); do
  [[ -e $prefix/ready ]] && break
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -e $prefix/ready ]]; then
  grep -qF "Data pack: $usr/share/vesk/VESK.GPF (installed)" "$prefix/editor.log" ||
    fail "the editor did not load the installed data pack: $(cat "$prefix/editor.log")"
else
  fail "the installed editor did not start: $(cat "$prefix/editor.log")"
fi

((failures == 0)) || exit 1
echo "installed layout: every program runs from $usr"
