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
    cp -f "$TARNWELL" "$1/empty-assets/tarnwell"
    run "${offscreen[@]}" XDG_DATA_HOME="$temp/data" "$1/empty-assets/tarnwell" --frames 2
    rm -rf "$1/empty-assets"
    [[ $rc -ne 0 && $out == *"no game in the assets folder"* ]] || fail "no message or no failure"
    ;;
file-size-limit)
    # Development builds store the test user at sign-in: that write meets the limit.
    run bash -c 'ulimit -f 0; exec "$@"' -- "${offscreen[@]}" XDG_DATA_HOME="$temp/data" "$TARNWELL" --frames 5
    [[ $rc -eq 0 ]] || fail "the game did not survive the limit"
    [[ $out == *"File too large"* ]] || fail "the failed write was not reported"
    ;;
virtual-display-pace)
    # No vertical sync under Xvfb. Two runs, so that the start-up cancels out: the 90 frames more
    # of the second, at no more than 61 a second, take 89/61 s at least.
    for frames in 30 120; do
        start=$(date +%s%N)
        run xvfb-run -a env SDL_VIDEODRIVER=x11 XDG_DATA_HOME="$temp/data" "$TARNWELL" --frames $frames
        [[ $rc -eq 0 ]] || fail "did not run"
        took[$frames]=$(( ($(date +%s%N) - start) / 1000000 ))
    done
    extra=$(( took[120] - took[30] ))
    (( extra >= 1459 )) || fail "90 frames more took $extra ms"
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac
