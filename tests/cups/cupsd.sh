#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private CUPS server for tests, on a socket in DIR, with a queue "hojas" whose device is
# the file DIR/printed.txt, set as the default destination.
#   cupsd.sh start DIR              prints the server's process id
#   cupsd.sh stop DIR
#   cupsd.sh admin DIR COMMAND...   runs an administration command (cupsdisable hojas) on it
set -eu
# The daemon and the administration commands live in sbin, which is not on a user's PATH.
PATH="$PATH:/usr/sbin:/sbin"
cmd=$1
DIR=$2
case "$cmd" in
start)
    mkdir -p "$DIR"/{spool,cache,state,logs,ppd,serverbin}
    # The filters and backends CUPS ships, seen through our own server folder.
    for d in /usr/lib/cups/*; do ln -sfn "$d" "$DIR/serverbin/$(basename "$d")"; done
    cat > "$DIR/cupsd.conf" <<CONF
Listen $DIR/cups.sock
LogLevel warn
Printcap $DIR/printcap
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat > "$DIR/cups-files.conf" <<CONF
ServerRoot $DIR
StateDir $DIR/state
CacheDir $DIR/cache
RequestRoot $DIR/spool
ServerBin $DIR/serverbin
TempDir $DIR/spool
AccessLog $DIR/logs/access_log
ErrorLog $DIR/logs/error_log
PageLog $DIR/logs/page_log
FileDevice Yes
SystemGroup root
CONF
    # A queue that passes text through untouched into its file.
    cat > "$DIR/ppd/hojas.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "HOJAS.PPD"
*Manufacturer: "Test"
*Product: "(Hojas)"
*ModelName: "Hojas"
*ShortNickName: "Hojas"
*NickName: "Hojas"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "text/plain 0 gziptoany"
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4: ""
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4: ""
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
PPD
    : > "$DIR/printed.txt"
    chmod 0666 "$DIR/printed.txt"  # the queue writes it as the scheduler's own user
    chmod 0755 "$DIR"
    cupsd -f -c "$DIR/cupsd.conf" -s "$DIR/cups-files.conf" >"$DIR/logs/stdout" 2>&1 &
    pid=$!
    echo "$pid" > "$DIR/cupsd.pid"
    export CUPS_SERVER="$DIR/cups.sock"
    # lpstat -r answers 0 either way: wait for its words, up to 20 s on a busy machine.
    for _ in $(seq 1 400); do
        lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
        sleep 0.05
    done
    lpadmin -p hojas -E -v "file://$DIR/printed.txt" -P "$DIR/ppd/hojas.ppd" 2>/dev/null
    lpadmin -d hojas
    echo "$pid"
    ;;
stop)
    [ -f "$DIR/cupsd.pid" ] && kill "$(cat "$DIR/cupsd.pid")" 2>/dev/null || true
    ;;
admin)
    shift 2
    CUPS_SERVER="$DIR/cups.sock" exec "$@"
    ;;
esac
