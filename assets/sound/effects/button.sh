#!/usr/bin/env bash
# A button press: a short, soft wooden click.
source "$(dirname "$0")/../lib.sh"

knock click 720 0.05 3600
finish click "$1" -12 pad 0 0.04 reverb 15 50 15
