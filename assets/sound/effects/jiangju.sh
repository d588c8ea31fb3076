#!/usr/bin/env bash
# Check: a small gong struck once with a wooden mallet.
source "$(dirname "$0")/../lib.sh"

bell gong 196 1.6
knock mallet 240 0.08 1500
mix strike gong mallet
finish strike "$1" -5 reverb 35 50 50
