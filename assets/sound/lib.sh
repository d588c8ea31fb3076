# Shared pieces of the sound scripts: small synthesised voices rendered with
# sox at 44.1 kHz mono, and the final write as WAV or MP3.
# Every sox call is repeatable (-R), so a rebuild gives the same files.
set -euo pipefail

RATE=44100
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

sx() { sox -R -V1 -D "$@"; }

# calc EXPRESSION: floating-point arithmetic for the partials
calc() { awk "BEGIN { print $1 }"; }

# new NAME SECONDS EFFECTS... : a silent-based synthesis into $WORK/NAME.wav
new() {
    local name=$1 seconds=$2
    shift 2
    local voices=0 arg
    for arg in "$@"; do [[ $arg =~ ^(sine|pluck|pinknoise|whitenoise|triangle)$ ]] && voices=$((voices + 1)); done
    sx -r "$RATE" -c "$voices" -n -b 16 "$WORK/$name.wav" synth "$seconds" "$@" remix -
}

# knock NAME BODY_HZ SECONDS BRIGHT_HZ: a hardwood knock, a short band of
# noise for the contact and two damped partials for the body
knock() {
    local name=$1 body=$2 seconds=$3 bright=$4
    new "$name.c" 0.04 pinknoise band -n "$bright" 900 fade l 0.0015 0.04 0.038 lowpass 6500 gain -4
    new "$name.b" "$seconds" sine "$body" sine "$(calc "$body * 2.76")" \
        fade l 0.001 "$seconds" "$(calc "$seconds - 0.002")" gain -9
    sx -m "$WORK/$name.c.wav" "$WORK/$name.b.wav" "$WORK/$name.wav"
}

# bell NAME HZ SECONDS: a small bronze bell, inharmonic partials with a long
# decay
bell() {
    local name=$1 hz=$2 seconds=$3
    new "$name" "$seconds" sine "$hz" sine "$(calc "$hz * 2.0")" \
        sine "$(calc "$hz * 2.92")" sine "$(calc "$hz * 4.16")" \
        remix 1v0.5,2v0.25,3v0.15,4v0.1 fade l 0.002 "$seconds" "$(calc "$seconds - 0.01")"
}

# string NAME HZ SECONDS: a plucked silk string
string() {
    local name=$1 hz=$2 seconds=$3
    new "$name" "$seconds" pluck "$hz" fade 0.002 "$seconds" 0.05
}

# at NAME SECONDS: delays a voice by SECONDS
at() {
    sx "$WORK/$1.wav" "$WORK/$1.at.wav" pad "$2"
    mv "$WORK/$1.at.wav" "$WORK/$1.wav"
}

# mix OUT NAMES...: sums voices into $WORK/OUT.wav (each voice at full level)
mix() {
    local out=$1
    shift
    if [[ $# -eq 1 ]]; then
        cp "$WORK/$1.wav" "$WORK/$out.wav"
        return
    fi
    local inputs=()
    for name in "$@"; do inputs+=(-v 1 "$WORK/$name.wav"); done
    sx -m "${inputs[@]}" "$WORK/$out.wav"
}

# finish NAME OUTPUT PEAK_DB EFFECTS...: effects, normalised to the peak
# level, short fades against clicks, written as WAV or (by extension) MP3
finish() {
    local name=$1 output=$2 peak=$3
    shift 3
    # headroom first, so that reverb and filters never clip on the way
    sx "$WORK/$name.wav" "$WORK/shaped.wav" gain -10 "$@"
    sx "$WORK/shaped.wav" "$WORK/level.wav" gain -n "$peak"
    sx "$WORK/level.wav" "$WORK/final.wav" fade 0.002 "$(soxi -D "$WORK/level.wav")" 0.01
    case "$output" in
        *.mp3) lame --quiet -b 128 --resample 44.1 "$WORK/final.wav" "$output" ;;
        *) cp "$WORK/final.wav" "$output" ;;
    esac
}
