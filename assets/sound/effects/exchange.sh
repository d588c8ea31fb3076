#!/usr/bin/env bash
# Gold spent: one coin and a bright two-note chime.
source "$(dirname "$0")/../lib.sh"

bell coin 2794 0.25
bell first 1046.50 0.7
bell second 1567.98 0.7
at first 0.05
at second 0.16
mix chime coin first second
finish chime "$1" -9 reverb 30 50 40
