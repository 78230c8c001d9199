#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sunrise-cli --position against a real gpsd replaying a recorded NMEA log
# (gpsfake, from Debian's gpsd packages), on the loopback at a port of its
# own: the one-day form and year take today's date and the fix; a log whose
# fix is lost gives "Нет данных о месте от GPS" and exit status 2.
# usage: check_gpsfake.sh SUNRISE_CLI
set -u
cli=$1
case $cli in /*) ;; *) cli=$PWD/$cli ;; esac
work=$(mktemp -d)
chmod 755 "$work"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
groups=()
cleanup() {
  for g in "${groups[@]}"; do kill -TERM -- "-$g" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

command -v gpsfake >/dev/null || {
  echo "gpsfake is missing: tools/setup.sh lists gpsd and gpsd-clients"
  exit 1
}

# A port nobody uses now.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# log FILE STATUS QUALITY: a minute of RMC and GGA at 59°57.3' N 30°18.1' E,
# one pair a second from a few seconds ahead, as a receiver writes them.
log() {
  python3 - "$1" "$2" "$3" <<'EOF'
import datetime, sys
def sentence(body):
    sum = 0
    for c in body:
        sum ^= ord(c)
    return "$%s*%02X" % (body, sum)
start = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=3)
with open(sys.argv[1], "w") as out:
    for i in range(60):
        t = start + datetime.timedelta(seconds=i)
        hms, dmy = t.strftime("%H%M%S.00"), t.strftime("%d%m%y")
        out.write(sentence("GPRMC,%s,%s,5957.300,N,03018.100,E,0.0,0.0,%s,,,A" % (hms, sys.argv[2], dmy)) + "\r\n")
        out.write(sentence("GPGGA,%s,5957.300,N,03018.100,E,%s,08,0.9,10.0,M,0.0,M,," % (hms, sys.argv[3])) + "\r\n")
EOF
}

# gpsd on PORT replaying FILE, two sentences a second once a client comes;
# returns when it listens.
start_gpsd() {
  local port=$1 file=$2 hex
  hex=$(printf '%04X' "$port")
  setsid gpsfake -q -1 -c 0.5 -P "$port" "$file" >"$work/gpsfake-$port.log" 2>&1 &
  groups+=("$!")
  for _ in $(seq 100); do
    if grep -qE ":$hex [0-9A-F:]+ 0A" /proc/net/tcp /proc/net/tcp6 2>/dev/null; then return 0; fi
    sleep 0.1
  done
  fail "gpsfake does not listen on port $port: $(cat "$work/gpsfake-$port.log")"
  return 1
}

# The fix: the one-day form's lines for today at the fix, after the line
# naming it, as the same form gives them typed. The log's times are the
# clock's when it is written: a machine so loaded that gpsfake starts late
# makes them old, and the run is tried again with a new log.
fix_taken() {
  local port
  port=$(free_port)
  log "$work/fix.nmea" A 1
  start_gpsd "$port" "$work/fix.nmea" || return 1
  "$cli" --position "gpsd:127.0.0.1:$port" --zone 3 --decimal-separator , >"$work/out" 2>"$work/err" ||
    return 1
  "$cli" year --position "gpsd:127.0.0.1:$port" --zone 3 --format csv >"$work/year" 2>>"$work/err"
}
for attempt in 1 2 3; do
  fix_taken && break
  echo "attempt $attempt: $(cat "$work/err")"
done
if [ -s "$work/err" ]; then
  fail "no fix from gpsfake: $(cat "$work/err")"
else
  head -n 1 "$work/out" | grep -qE '^Место по GPS [0-9]{2}\.[0-9]{2}\.20[0-9]{2} [0-9]{2}:[0-9]{2} UTC: 59°57,3′ N 030°18,1′ E$' ||
    fail "the fix's line: $(head -n 1 "$work/out")"
  today=$(TZ=UTC-3 date +%d.%m.%Y)
  "$cli" "$today" "59 57 N" "30 18 E" --zone 3 --decimal-separator , >"$work/typed"
  tail -n +2 "$work/out" | cmp -s - "$work/typed" || fail "the fix's day differs from $today typed"
  sed -n 2p "$work/year" | grep -q "^$(TZ=UTC-3 date +%Y-%m-%d),3," ||
    fail "year's first record: $(sed -n 2p "$work/year")"
fi

# The fix lost: void RMC and GGA of quality 0 only.
port=$(free_port)
log "$work/void.nmea" V 0
if start_gpsd "$port" "$work/void.nmea"; then
  "$cli" --position "gpsd:127.0.0.1:$port" --zone 3 --gps-timeout 3 >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "the lost fix: exit status $status"
  [ -s "$work/out" ] && fail "the lost fix printed: $(cat "$work/out")"
  grep -qE "^sunrise-cli: Нет данных о месте от GPS \(no fix from 127\.0\.0\.1:$port within 3 s( \([0-9]+ without a fix\))?\)$" "$work/err" ||
    fail "the lost fix's message: $(cat "$work/err")"
fi

[ "$failed" -eq 0 ] && echo "gpsd's fix taken, its loss told"
exit "$failed"
