#!/usr/bin/env bash
# The smiley's icons are compared with the committed ones exactly, which holds
# on every machine only while the generator asks libm for nothing that another
# libm may round otherwise (its geometry is integer arithmetic): no call of
# exp, log, pow, cbrt, hypot, the trigonometric or the hyperbolic functions.
#   rounding_free_test.sh NM GENERATOR
set -euo pipefail
nm=$1 generator=$2
calls=$("$nm" --undefined-only "$generator" | awk '{ sub(/@.*/, "", $NF); print $NF }' |
    grep -xE '(_ZGV[[:alnum:]]*_|__)?(exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot|a?(sin|cos|tan)h?|sincos|atan2|erfc?|[lt]gamma)[fl]?(_finite)?' ||
    true)
if [ -n "$calls" ]; then
    echo "FAIL: $generator calls libm's ${calls//$'\n'/ }" >&2
    exit 1
fi
echo "PASS: $generator calls none of libm's rounding functions"
