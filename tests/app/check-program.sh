#!/bin/bash
# One check of the desktop program ($TARNWELL), named by the first argument. Fails with the
# program's output when the program does not answer as it should.
set -u
check=$1
shift
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
offscreen=(env SDL_VIDEODRIVER=offscreen)

# Runs the program; its exit code in $rc, stdout and stderr together in $out.
run() {
    out=$("$@" 2>&1)
    rc=$?
}
fail() {
    echo "$out"
    echo "FAILED: $1 (exit code $rc)"
    exit 1
}

case $check in
help)
    run "$TARNWELL" --help
    [[ $rc -eq 0 && $out == *--frames* && $out == *--screenshot* && $out == *--help* ]] || fail "no options listed"
    ;;
bad-arguments)
    run "$TARNWELL" --bogus
    [[ $rc -eq 2 && $out == *"'--bogus'"* && $out == *usage:* ]] || fail "unknown argument not named"
    run "$TARNWELL" --frames lots
    [[ $rc -eq 2 && $out == *--frames*"'lots'"* ]] || fail "bad value not named"
    run "$TARNWELL" --frames
    [[ $rc -eq 2 && $out == *"--frames needs a value"* ]] || fail "missing value not named"
    ;;
unwritable-screenshot)
    run "${offscreen[@]}" XDG_DATA_HOME="$temp/data" "$TARNWELL" --frames 2 --screenshot "$temp/no-such-folder/shot.png"
    [[ $rc -ne 0 && $out == *"Could not write the screenshot"* ]] || fail "no message or no failure"
    ;;
no-graphics-device)
    # SDL's dummy driver has no GL at all.
    run env SDL_VIDEODRIVER=dummy XDG_DATA_HOME="$temp/data" "$TARNWELL" --frames 2
    [[ $rc -ne 0 && $out == *"no graphics device"* ]] || fail "no message or no failure"
    ;;
empty-assets)
    # The program takes the assets folder beside it: a copy of it beside an empty one.
    mkdir -p "$1/empty-assets/assets"
    ln -f "$TARNWELL" "$1/empty-assets/tarnwell" 2>/dev/null || cp -f "$TARNWELL" "$1/empty-assets/tarnwell"
    run "${offscreen[@]}" XDG_DATA_HOME="$temp/data" "$1/empty-assets/tarnwell" --frames 2
    rm -rf "$1/empty-assets"
    [[ $rc -ne 0 && $out == *"no game in the assets folder"* ]] || fail "no message or no failure"
    ;;
file-size-limit)
    # With the limit at nothing, writing the screenshot fails: the game says so and ends with a
    # failure of its own, rather than being killed by SIGXFSZ (exit code 153).
    run bash -c 'ulimit -f 0; exec "$@"' -- "${offscreen[@]}" XDG_DATA_HOME="$temp/data" "$TARNWELL" \
        --frames 2 --screenshot "$temp/shot.png"
    [[ $rc -eq 1 ]] || fail "the game did not end on its own"
    [[ $out == *"Could not write the screenshot"*"File too large"* ]] || fail "the failed write was not reported"
    ;;
unknown-scene)
    run "${offscreen[@]}" XDG_DATA_HOME="$temp/data" "$TARNWELL" --frames 2 --scene Nowhere
    [[ $rc -eq 2 && $out == *"no scene named 'Nowhere'"* ]] || fail "the unknown scene was not refused"
    [[ $out == *MapBuilder2* && $out == *MainMenu* ]] || fail "the scenes were not listed"
    ;;
map-builder)
    run "${offscreen[@]}" XDG_DATA_HOME="$temp/data" "$TARNWELL" --frames 90 --scene MapBuilder2
    [[ $rc -eq 0 ]] || fail "the map builder did not run"
    [[ $out != *Error* ]] || fail "the map builder logged an error"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
