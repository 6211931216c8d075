#!/usr/bin/env bash
# tablerequest on a small table whose standard output refuses the end of the
# document (a full device, a file-size limit) must exit 1 with the message on
# the standard error, not 0 with a cut document. The table fits in the
# buffer of the standard output, so that only the final flush can fail; both
# roads are run.
#   usage: output_failures_test.sh <tablerequest> <work folder>
set -u
tool=$1
work=$2/output-failures
mkdir -p "$work"
request=$work/request.json
library=$work/library.json
cat >"$request" <<'JSON'
{"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
 "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
 "step": {"value": 1, "unit": "Day"}, "countStep": 30, "outputFormat": {"date": "Iso8601"},
 "table": {"content": [{"output": [{"type": "DayOfYear"}]}]}}
JSON
echo '{"library": {"use": "2022.0", "data": {}}}' >"$library"

if ! "$tool" "$request" "$library" "$work" >"$work/table.json" 2>"$work/error.txt"; then
    echo "the table itself fails: $(cat "$work/error.txt")"
    exit 1
fi
size=$(wc -c <"$work/table.json")
# Above the file-size limit of 1 KB below, within the 4 KB buffer of the standard output.
if [ "$size" -le 1024 ] || [ "$size" -ge 4096 ]; then
    echo "the table holds $size bytes, not between 1 and 4 KB"
    exit 1
fi

status=0
expect_failure() { # label, exit status
    if [ "$2" -ne 1 ] || ! grep -q "could not be written whole" "$work/error.txt"; then
        echo "FAILED: $1: exit status $2, standard error: $(cat "$work/error.txt")"
        status=1
    else
        echo "ok: $1"
    fi
}
for road in "" "--whole"; do
    if [ -w /dev/full ]; then
        "$tool" $road "$request" "$library" "$work" >/dev/full 2>"$work/error.txt"
        expect_failure "/dev/full ${road:-streamed}" $?
    fi
    # A file-size limit of 1 KB, its signal ignored as a shell or a service may do: the write fails instead.
    (
        trap '' XFSZ
        ulimit -f 1
        exec "$tool" $road "$request" "$library" "$work" >"$work/cut.json" 2>"$work/error.txt"
    )
    expect_failure "file-size limit ${road:-streamed}" $?
done
exit "$status"
