#!/usr/bin/env bash
# The background music: a calm tune in the C gong mode (C D E G A) for
# plucked zither over a plucked bass and a soft drone, sixteen bars of four
# one-second beats. It is meant to loop: every voice is exactly 64 s long,
# the loop point lies in the rest that closes the tune while the drone
# breathes out and in again, and the echo and reverb are rendered over two
# passes of the tune so that the tail of its end already sounds at its
# start. Both sides of the loop point are then quiet at the same level, and
# the few milliseconds of padding the MP3 encoder adds cannot click.
source "$(dirname "$0")/../lib.sh"

declare -A HZ=(
    [G2]=98.00 [A2]=110.00 [C3]=130.81 [D3]=146.83 [E3]=164.81 [G3]=196.00 [A3]=220.00
    [C4]=261.63 [D4]=293.66 [E4]=329.63 [G4]=392.00 [A4]=440.00
    [C5]=523.25 [D5]=587.33 [E5]=659.26)

# note:beats, "-" is a rest; four beats to a bar, sixteen bars. Both lines
# begin with the last beat of the closing rest, so the loop point falls
# inside it.
MELODY="
-:1 E4:1 G4:1 A4:2      G4:1 E4:0.5 D4:0.5 C4:2   D4:1 E4:1 G4:1 A4:1      G4:3 -:1
E4:1 G4:1 A4:1.5 C5:0.5   D5:1 C5:0.5 A4:0.5 G4:2   A4:1 G4:0.5 E4:0.5 D4:1 E4:1   C4:3 -:1
A4:1 C5:1 D5:2      E5:1 D5:0.5 C5:0.5 A4:2   G4:1 A4:1 C5:1 A4:1      G4:2 E4:2
E4:1 G4:1 A4:2      C5:1 A4:0.5 G4:0.5 E4:2   D4:1 E4:0.5 D4:0.5 C4:1 A3:1   C4:3
"

# a root and a fifth to each bar
BASS="
-:1 C3:2 G3:2  A2:2 E3:2  D3:2 A3:2  G2:2 D3:2
C3:2 G3:2  G2:2 D3:2  D3:2 A3:2  C3:2 G3:2
A2:2 E3:2  A2:2 E3:2  G2:2 D3:2  E3:2 A3:2
C3:2 G3:2  A2:2 E3:2  D3:2 A3:2  C3:2 -:1
"

# voice NAME SCORE: the notes of one line, one after another, each ringing
# until the next begins
voice() {
    local name=$1 score=$2 files=() i=0
    for entry in $score; do
        local note=${entry%%:*} beats=${entry##*:} file="$name.$i"
        if [[ $note == "-" ]]; then
            sx -n -r "$RATE" -c 1 -b 16 "$WORK/$file.wav" trim 0 "$beats"
        else
            new "$file" "$beats" pluck "${HZ[$note]}" fade 0.003 "$beats" 0.04
        fi
        files+=("$WORK/$file.wav")
        i=$((i + 1))
    done
    sx "${files[@]}" "$WORK/$name.wav"
}

LENGTH=64
voice melody "$MELODY"
voice bass "$BASS"
# C3 and G3 tuned to whole cycles over the loop, so the drone is periodic
new drone "$LENGTH" sine 130.8125 sine 196.0 sine 261.625 \
    remix 1v0.5,2v0.35,3v0.15 tremolo 0.125 20 fade q 3 "$LENGTH" 3
# a soft attack: the silk, not the plectrum
sx "$WORK/melody.wav" "$WORK/melody.soft.wav" gain -2 lowpass 4500
sx "$WORK/bass.wav" "$WORK/bass.soft.wav" gain -9 lowpass 900
sx "$WORK/drone.wav" "$WORK/drone.soft.wav" gain -17
mix tune melody.soft bass.soft drone.soft

# two passes through echo and reverb; the second one is the loop
sx "$WORK/tune.wav" "$WORK/tune.wav" "$WORK/twice.wav"
sx "$WORK/twice.wav" "$WORK/wet.wav" gain -10 echo 0.8 0.7 375 0.18 reverb 55 50 85 \
    trim "$LENGTH" "$LENGTH"
finish wet "$1" -3
